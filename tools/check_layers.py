#!/usr/bin/env python3
"""Checks that no source file includes from a layer above its own.

The layers, lowest first: xps/platform, xps/filter/framework, xps/filter/printticket,
xps/filter/base, then each filter in xps/filter/filters/ (which never include one
another). The host, xps/host, stands beside the filters and sees only the platform: it
talks to a filter through its entry points and the pipeline interfaces alone.

A filter whose code lies in folders by concern has an order of its own (FILTER_FOLDERS,
lowest first), with the files of the filter's own folder (its flow) above them all; a
file in a folder the order does not name is a fault, so that a new folder takes its
place in the order when it is made.

Usage: check_layers.py SOURCE_DIR. Prints each upward include and exits 1 when any.
"""
import pathlib
import re
import sys

RANKS = [
    ("xps/platform/", 0),
    ("xps/filter/framework/", 1),
    ("xps/filter/printticket/", 2),
    ("xps/filter/base/", 3),
    ("xps/filter/filters/", 4),
    ("xps/host/", 4),
]
# The folders of a filter, lowest first.
FILTER_FOLDERS = {
    "xps/filter/filters/layout/": ["geometry", "settings", "markup", "sheets"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"(xps/[^"]+)"', re.MULTILINE)


def layer_of(path):
    for prefix, rank in RANKS:
        if path.startswith(prefix):
            if prefix == "xps/filter/filters/":
                # Each filter is its own unit at the top.
                return rank, prefix + path[len(prefix):].split("/", 1)[0]
            return rank, prefix
    return None


def folder_rank(path):
    """The rank of a file among the folders of its filter (the filter's own folder above
    them all), None for a file of a filter without folders, and -1 for a folder the
    order does not name."""
    for prefix, folders in FILTER_FOLDERS.items():
        if path.startswith(prefix):
            rest = path[len(prefix):]
            if "/" not in rest:
                return len(folders)
            folder = rest.split("/", 1)[0]
            return folders.index(folder) if folder in folders else -1
    return None


def allowed(source, target):
    rank, unit = source
    target_rank, target_unit = target
    if unit == "xps/host/":
        return target_rank == 0 or target_unit == unit
    if target_rank == 4:
        return target_unit == unit
    return target_rank <= rank


def main():
    root = pathlib.Path(sys.argv[1])
    faults = []
    for file in sorted((root / "xps").rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        rel = file.relative_to(root).as_posix()
        source = layer_of(rel)
        if source is None:
            continue
        rank = folder_rank(rel)
        if rank == -1:
            faults.append(f"{rel}: lies in a folder that FILTER_FOLDERS does not order")
        for include in INCLUDE.findall(file.read_text(encoding="utf-8", errors="replace")):
            target = layer_of(include)
            if target is not None and not allowed(source, target):
                faults.append(f"{rel}: includes {include}, a layer above or beside its own")
            elif rank is not None and rank >= 0 and (folder_rank(include) or 0) > rank:
                faults.append(f"{rel}: includes {include}, a folder above its own")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
