#!/usr/bin/env python3
"""Makes the seed folders of the fuzz targets (run by run-fuzz.sh; the folders are not
committed, and neither is any copy of the shared corpus):

  OUT/package_reader/  packages from tools/make_sample_xps.py (with a small stand-in font,
                       one with a page in interleaved pieces), and the packages of the
                       corpus with their large fonts and images cut short
  OUT/pattern_page/    every page and resource dictionary in those packages, pages of the
                       generator followed by one of their images, and fuzz/seeds/pattern_page
  OUT/ticket_merge/    every print ticket in those packages, alone and as base and delta
                       pairs, the example tickets and fuzz/seeds/ticket_merge

usage: make-seeds.py [--corpus DIR] OUT
"""

import argparse
import hashlib
import io
import os
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(SOURCE, "tools"))
import make_sample_xps as gen  # noqa: E402

IMAGE_SEPARATOR = b"\n--image--\n"
DELTA_SEPARATOR = b"\n--delta--\n"
# Seeds larger than this make every mutation slow; larger parts are cut to CUT_BYTES.
MAX_SEED_BYTES = 256 * 1024
CUT_BYTES = 1024
MARKUP_SUFFIXES = (".fpage", ".dict", ".xaml")


class Seeds:
    def __init__(self, folder):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        self.count = 0

    def add(self, data):
        if not data or len(data) > MAX_SEED_BYTES:
            return
        path = os.path.join(self.folder, hashlib.sha1(data).hexdigest())
        if not os.path.exists(path):
            with open(path, "wb") as f:
                f.write(data)
            self.count += 1


def generated_packages(folder):
    """(name, bytes) of sample packages in several shapes, with a small stand-in font."""
    font = os.path.join(folder, "font.ttf")
    with open(font, "wb") as f:
        f.write(b"\x00\x01\x00\x00" + bytes(range(60)))
    ticket = gen.print_ticket([("zodm:JobZOdmPrintQualityPattern", "zodm:Fine"),
                               ("psk:JobNUpAllDocumentsContiguously", "psk:TwoPages")])
    shapes = {
        "plain": dict(pages=2),
        "tiles": dict(pages=1, tiles=True),
        "relative": dict(pages=2, relative=True, tiles=True),
        "obfuscated": dict(pages=1, obfuscate_font=True, dictionary=False, image_every=0),
        "documents": dict(pages=3, documents=2, lines=2),
        "tickets": dict(pages=2, job_ticket=ticket, document_ticket=ticket, page_ticket=ticket,
                        page_ticket_pages=(2,)),
        "empty": dict(pages=0),
    }
    for name, options in shapes.items():
        path = os.path.join(folder, name + ".xps")
        gen.write_package(path, gen.Options(font_path=font, **options))
        with open(path, "rb") as f:
            yield name, f.read()


def items(package):
    """(name, bytes) of the ZIP items, or nothing when it is no readable ZIP archive."""
    try:
        with zipfile.ZipFile(io.BytesIO(package)) as z:
            out = []
            for info in z.infolist():
                try:
                    out.append((info.filename, z.read(info)))
                except Exception:
                    pass
            return out
    except Exception:
        return []


def rezip(entries):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(zipfile.ZipInfo(name, (1980, 1, 1, 0, 0, 0)), data,
                       compress_type=zipfile.ZIP_DEFLATED)
    return buffer.getvalue()


def slimmed(package):
    """The package with every large part that is not markup cut short."""
    entries = items(package)
    if not entries:
        return None
    cut = [(n, d if len(d) <= CUT_BYTES or d.lstrip()[:1] == b"<" else d[:CUT_BYTES])
           for n, d in entries]
    return rezip(cut)


def interleaved(package):
    """The package with its first page stored as three interleaved pieces."""
    entries = items(package)
    page = next((i for i, (n, _) in enumerate(entries) if n.endswith(".fpage")), None)
    if page is None:
        return None
    name, data = entries[page]
    third = max(1, len(data) // 3)
    pieces = [(name + "/[0].piece", data[:third]), (name + "/[1].piece", data[third:2 * third]),
              (name + "/[2].last.piece", data[2 * third:])]
    return rezip(entries[:page] + pieces + entries[page + 1:])


def is_ticket(name, data):
    return name.lower().endswith(".xml") and b"PrintTicket" in data[:2048]


def corpus_packages(corpus):
    for dirpath, _, files in sorted(os.walk(corpus)):
        for f in sorted(files):
            if f.lower().endswith(".xps"):
                with open(os.path.join(dirpath, f), "rb") as handle:
                    yield f, handle.read()


def add_folder(seeds, folder):
    if os.path.isdir(folder):
        for f in sorted(os.listdir(folder)):
            with open(os.path.join(folder, f), "rb") as handle:
                seeds.add(handle.read())


def default_corpus():
    """XPS_CORPUS_DIR, or ../shared/corpus beside the checkout (for a git worktree: beside
    the checkout that owns the repository)."""
    if os.environ.get("XPS_CORPUS_DIR"):
        return os.environ["XPS_CORPUS_DIR"]
    beside = os.path.join(SOURCE, "..", "shared", "corpus")
    if os.path.isdir(beside):
        return beside
    try:
        common = subprocess.run(["git", "rev-parse", "--path-format=absolute", "--git-common-dir"],
                                cwd=SOURCE, capture_output=True, text=True, check=True).stdout.strip()
        return os.path.join(common, "..", "..", "shared", "corpus")
    except (OSError, subprocess.CalledProcessError):
        return beside


def main():
    parser = argparse.ArgumentParser(description="Make the seed folders of the fuzz targets.")
    parser.add_argument("--corpus", default=default_corpus())
    parser.add_argument("out")
    args = parser.parse_args()

    packages = Seeds(os.path.join(args.out, "package_reader"))
    pages = Seeds(os.path.join(args.out, "pattern_page"))
    tickets = Seeds(os.path.join(args.out, "ticket_merge"))

    with tempfile.TemporaryDirectory() as work:
        generated = list(generated_packages(work))
    corpus = list(corpus_packages(args.corpus)) if os.path.isdir(args.corpus) else []
    if not corpus:
        print("make-seeds: no corpus at %s; generated seeds only" % args.corpus, file=sys.stderr)

    for name, package in generated + corpus:
        packages.add(package)
        packages.add(slimmed(package))
        entries = items(package)
        markup = [d for n, d in entries if n.lower().endswith(MARKUP_SUFFIXES)]
        for m in markup:
            pages.add(m)
        found = [d for n, d in entries if is_ticket(n, d)]
        for t in found:
            tickets.add(t)
        for base, delta in zip(found, found[1:]):
            tickets.add(base + DELTA_SEPARATOR + delta)
    for name, package in generated:
        packages.add(interleaved(package))
        entries = items(package)
        images = [d for n, d in entries if n.lower().endswith((".png", ".tif", ".tiff"))]
        page = next((d for n, d in entries if n.endswith(".fpage")), None)
        for image in images if page else []:
            pages.add(page + IMAGE_SEPARATOR + image)

    add_folder(pages, os.path.join(HERE, "seeds", "pattern_page"))
    add_folder(tickets, os.path.join(HERE, "seeds", "ticket_merge"))
    add_folder(tickets, os.path.join(SOURCE, "examples", "tickets"))
    for seeds in (packages, pages, tickets):
        print("%s: %d seeds" % (seeds.folder, len(os.listdir(seeds.folder))))


if __name__ == "__main__":
    main()
