#!/usr/bin/env python3
"""Checks that no source file includes from a layer above its own.

The layers, lowest first: xps/platform, xps/filter/framework, xps/filter/printticket,
xps/filter/base, then each filter in xps/filter/filters/ (which never include one
another). The host, xps/host, stands beside the filters and sees only the platform: it
talks to a filter through its entry points and the pipeline interfaces alone.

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
INCLUDE = re.compile(r'^\s*#\s*include\s+"(xps/[^"]+)"', re.MULTILINE)


def layer_of(path):
    for prefix, rank in RANKS:
        if path.startswith(prefix):
            if prefix == "xps/filter/filters/":
                # Each filter is its own unit at the top.
                return rank, prefix + path[len(prefix):].split("/", 1)[0]
            return rank, prefix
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
        for include in INCLUDE.findall(file.read_text(encoding="utf-8", errors="replace")):
            target = layer_of(include)
            if target is not None and not allowed(source, target):
                faults.append(f"{rel}: includes {include}, a layer above or beside its own")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
