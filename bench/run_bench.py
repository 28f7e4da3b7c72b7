#!/usr/bin/env python3
"""Benchmark of the pipeline host and the filters against a plain copy of the package.

Generates jobs of 100, 1,000 and 10,000 pages (50 lines of text per page in one shared
embedded font, an image on every tenth page) and measures, side by side, wall time and peak
memory (/usr/bin/time -v) of:
  - copy:             unzip everything and re-zip it with deflate, the floor;
  - xpspipe:          no filter, and each filter in its pass-through case (no ticket);
  - pattern Fine:     xpspipe -f pattern with the job ticket examples/tickets/pattern-fine.xml;
  - layout work:      xpspipe -f layout with the example job tickets for 2in1, 4in1 with
                      borders, a poster of 2 x 2 sheets and a booklet;
  - pdftopdf 2-up:    CUPS's pdftopdf with number-up=2 on the same job converted to PDF with
                      `mutool convert` (the conversion is not timed): the peer of layout work.
Prints pages per second, each run's ratio to the copy and peak memory at each size, then
the targets: pass-through within 1.2x of the copy, pattern Fine within 1.5x, 2in1 and 4in1
within 1.4x and no slower than pdftopdf, the booklet (read whole by design) within 2x; peak
memory at the largest size no more than 1.2x the peak at 1,000 pages for every streaming
run (1.3x for the layout's sheets and posters); and whether each xpspipe run gave the same
output in every repeat (apart from part names that carry the time).

Then the hostile jobs of hostile_jobs.py, each with its wall time and peak memory against
its target: the tile check of 200 brushes over a 2^29-pixel image well under a second, and
a 500 MB zero image and four pages of 100 MB each through two filters under 256 MiB; one
page of 50,000 images at 2in1 within 3x the same job with no filter, and 10,000 documents
of one page at 2in1 within 4x the same 10,000 pages in one document; an element of 200,000
attributes or 500,000 declarations in a page, or of 1,000,000 in a job ticket, refused in
under a second; a first page whose one Path has a Data value of 100 MB made into a form
within three times the value (and the process's own few MiB), with the same job through no
filter, pattern Fine and layout 2in1 for comparison.

Run by `cmake --build build --target bench`, or by hand:
  python3 bench/run_bench.py --xpspipe build/bin/xpspipe --lib-dir build/lib
"""

import argparse
import hashlib
import os
import re
import shutil
import statistics
import subprocess
import sys
import time
import zipfile

FILTER_LIBRARIES = {"layout": "xpslayout.so", "formcreate": "xpsformcreate.so", "pattern": "xpspattern.so"}
PDFTOPDF = "/usr/lib/cups/filter/pdftopdf"
PASS_THROUGH_TARGET = 1.2
FINE_TARGET = 1.5
NUP_TARGET = 1.4
READ_WHOLE_TARGET = 2.0
MEMORY_GROWTH_TARGET = 1.2
LAYOUT_MEMORY_GROWTH_TARGET = 1.3
# The layout runs: name, example job ticket, time target (x copy), whether it must be no
# slower than the peer, whether it streams.
LAYOUT_RUNS = (
    ("2in1", "layout-2in1.xml", NUP_TARGET, True, True),
    ("4in1", "layout-4in1-borders.xml", NUP_TARGET, True, True),
    ("poster 2x2", "layout-poster-2x2.xml", None, False, True),
    ("booklet", "layout-booklet.xml", READ_WHOLE_TARGET, False, False),
)
SUITES = ("ordinary", "hostile")
# The example form-create ticket stores its form in /tmp; the benchmark's copy of it stores
# the form in its work folder.
FORM_TICKET = "formcreate.xml"
EXAMPLE_FORM_PATH = "/tmp/Letterhead.zfo"


def measure(args, workdir, label, stdout_path=None, exits=(0,)):
    """Wall time in seconds and peak resident memory in KiB of one command, which must end
    with one of the exit codes given."""
    report = os.path.join(workdir, "time-%s.txt" % label)
    out = open(stdout_path, "wb") if stdout_path else subprocess.DEVNULL
    start = time.perf_counter()
    try:
        proc = subprocess.run(["/usr/bin/time", "-v", "-o", report] + args, stdout=out,
                              stderr=subprocess.PIPE)
    finally:
        if stdout_path:
            out.close()
    wall = time.perf_counter() - start
    if proc.returncode not in exits:
        raise RuntimeError("%s failed (exit %d):\n%s" % (" ".join(args), proc.returncode,
                                                        proc.stderr.decode("utf-8", "replace")[-3000:]))
    peak = None
    with open(report) as f:
        for line in f:
            if "Maximum resident set size" in line:
                peak = int(line.rsplit(":", 1)[1])
    return wall, peak


# Part names that the filters make carry the time: "ZO<filter>_<kind>_<seconds>_<ticks>_<n>".
TIMED_PART_NAME = re.compile(rb"(ZO[A-Za-z]+_[A-Z]+)_(\d+)_(\d+)_(\d+)")


def output_digest(path):
    """A digest of an output that ignores only the time in part names: the whole file when
    no name carries the time, else every entry's name, metadata and content."""
    with open(path, "rb") as f:
        whole = f.read()
    if not TIMED_PART_NAME.search(whole):
        return hashlib.sha256(whole).hexdigest()
    digest = hashlib.sha256()
    with zipfile.ZipFile(path) as z:
        for info in z.infolist():
            digest.update(TIMED_PART_NAME.sub(rb"\1_T_T_\4", info.filename.encode()))
            digest.update(repr((info.date_time, info.compress_type, info.external_attr)).encode())
            digest.update(TIMED_PART_NAME.sub(rb"\1_T_T_\4", z.read(info)))
    return digest.hexdigest()


def plain_copy_command(job, workdir):
    unpacked = os.path.join(workdir, "unpacked")
    copy = os.path.join(workdir, "copy.xps")
    # The floor: every part read and written again with deflate, by the usual C tools.
    script = 'rm -rf "$1" "$2" && unzip -q "$0" -d "$1" && cd "$1" && zip -q -r -X -D "$2" .'
    return ["sh", "-c", script, job, unpacked, copy]


class Case:
    def __init__(self, name, kind, command, streaming=True, stdout=None, time_target=None,
                 beats_peer=False, memory_target=MEMORY_GROWTH_TARGET):
        self.name = name
        self.kind = kind  # copy, pass, fine, layout, peer
        self.command = command  # function(job, workdir) -> argv
        self.streaming = streaming
        self.stdout = stdout
        self.time_target = time_target  # wall time against the copy's
        self.beats_peer = beats_peer  # no slower than the peer
        self.memory_target = memory_target


def cases(opts):
    out = [Case("copy (unzip + zip)", "copy", plain_copy_command)]

    def pipe(filters, ticket=None):
        def command(job, workdir):
            args = [opts.xpspipe]
            for f in filters:
                args += ["-f", os.path.join(opts.lib_dir, FILTER_LIBRARIES[f])]
            if ticket:
                args += ["--job-ticket", ticket]
            return args + [job, os.path.join(workdir, "out.xps")]
        return command

    out.append(Case("xpspipe, no filter", "pass", pipe([]), time_target=PASS_THROUGH_TARGET))
    for f in opts.filters:
        out.append(Case("xpspipe -f %s" % f, "pass", pipe([f]), time_target=PASS_THROUGH_TARGET))
    if "pattern" in opts.filters:
        out.append(Case("xpspipe -f pattern, Fine", "fine", pipe(["pattern"], opts.fine_ticket),
                        time_target=FINE_TARGET))
    if "layout" in opts.filters:
        for name, ticket, target, beats_peer, streaming in LAYOUT_RUNS:
            path = os.path.join(opts.source_dir, "examples", "tickets", ticket)
            out.append(Case("xpspipe -f layout, %s" % name, "layout", pipe(["layout"], path),
                            streaming=streaming, time_target=target, beats_peer=beats_peer,
                            memory_target=LAYOUT_MEMORY_GROWTH_TARGET))
    if os.path.exists(PDFTOPDF):
        out.append(Case("pdftopdf number-up=2 (PDF)", "peer",
                        lambda job, workdir: [PDFTOPDF, "1", "user", "title", "1", "number-up=2",
                                              os.path.splitext(job)[0] + ".pdf"],
                        streaming=False, stdout="out.pdf"))
    return out


def make_job(opts, pages):
    job = os.path.join(opts.work_dir, "job-%d.xps" % pages)
    if not os.path.exists(job):
        subprocess.run([sys.executable, os.path.join(opts.source_dir, "tools", "make_sample_xps.py"), job,
                        "--pages", str(pages), "--lines", "50", "--image-every", "10"], check=True)
    pdf = os.path.splitext(job)[0] + ".pdf"
    if os.path.exists(PDFTOPDF) and not os.path.exists(pdf):
        subprocess.run(["mutool", "convert", "-o", pdf, job], check=True, capture_output=True)
    return job


def fine_ticket(opts):
    ticket = os.path.join(opts.source_dir, "examples", "tickets", "pattern-fine.xml")
    if os.path.exists(ticket):
        return ticket
    # Until the example ticket exists: the same request, made by the generator.
    sys.path.insert(0, os.path.join(opts.source_dir, "tools"))
    import make_sample_xps
    ticket = os.path.join(opts.work_dir, "pattern-fine.xml")
    with open(ticket, "wb") as f:
        f.write(make_sample_xps.print_ticket([("zodm:JobZOdmPrintQualityPattern", "zodm:Fine")]))
    return ticket


class HostileCase:
    def __init__(self, name, job, filters, wall_target=None, peak_target_mib=None, ticket=None,
                 measure_against=None, ratio_target=None, exits=(0,), job_is_ticket=False):
        self.name = name
        self.job = job  # a job of hostile_jobs.JOBS
        self.filters = filters
        self.wall_target = wall_target  # seconds
        self.peak_target_mib = peak_target_mib
        self.ticket = ticket  # an example job ticket; None: pattern Fine
        self.measure_against = measure_against  # the case whose wall time is the measure
        self.ratio_target = ratio_target  # wall time at most this many times the measure's
        self.exits = exits  # the exit codes of the expected end: a refusal is one
        self.job_is_ticket = job_is_ticket  # the job is a ticket, given with -j to a small package


HOSTILE_CASES = [
    HostileCase("tile check: 200 brushes over one 2^29-pixel image, pattern Fine", "tile-check",
                ["pattern"], wall_target=1.0),
    HostileCase("zero image: 500 MB of zeros behind a PNG signature, pattern Fine", "zero-image",
                ["pattern"], peak_target_mib=256),
    HostileCase("four 100 MB pages, pattern Fine then layout", "big-pages", ["pattern", "layout"],
                peak_target_mib=256),
    HostileCase("one page of 50,000 images, no filter", "many-images", []),
    HostileCase("one page of 50,000 images, layout 2in1", "many-images", ["layout"],
                ticket="layout-2in1.xml", measure_against="one page of 50,000 images, no filter",
                ratio_target=3.0),
    HostileCase("10,000 pages in one document, layout 2in1", "one-document", ["layout"],
                ticket="layout-2in1.xml"),
    HostileCase("10,000 documents of one page, layout 2in1", "many-documents", ["layout"],
                ticket="layout-2in1.xml",
                measure_against="10,000 pages in one document, layout 2in1", ratio_target=4.0),
    HostileCase("one Path of 200,000 attributes, no filter", "attributes", [], wall_target=1.0,
                exits=(1,)),
    HostileCase("one Path of 200,000 attributes, layout 2in1", "attributes", ["layout"],
                ticket="layout-2in1.xml", wall_target=1.0, exits=(1,)),
    HostileCase("one Path of 500,000 namespace declarations, no filter", "declarations", [],
                wall_target=1.0, exits=(1,)),
    # Three times the value: its UTF-8 in libxml2's input and its UTF-16 for the handler.
    HostileCase("one Path of a 100 MB value, form create", "long-value", ["formcreate"],
                ticket=FORM_TICKET, peak_target_mib=300, exits=(3,)),
    HostileCase("one Path of a 100 MB value, no filter", "long-value", []),
    HostileCase("one Path of a 100 MB value, pattern Fine", "long-value", ["pattern"]),
    HostileCase("one Path of a 100 MB value, layout 2in1", "long-value", ["layout"],
                ticket="layout-2in1.xml"),
    HostileCase("a job ticket of 1,000,000 attributes, no filter", "ticket-attributes", [],
                wall_target=1.0, exits=(2,), job_is_ticket=True),
    HostileCase("a job ticket of 1,000,000 attributes, every filter", "ticket-attributes",
                ["pattern", "layout", "formcreate"], wall_target=1.0, exits=(2,),
                job_is_ticket=True),
]


def form_ticket(opts):
    """The example form-create ticket, storing its form in the work folder."""
    with open(os.path.join(opts.source_dir, "examples", "tickets", FORM_TICKET)) as f:
        text = f.read()
    ticket = os.path.join(opts.work_dir, "hostile-" + FORM_TICKET)
    with open(ticket, "w") as f:
        f.write(text.replace(EXAMPLE_FORM_PATH, os.path.join(opts.work_dir, "hostile-form.zfo")))
    return ticket


def hostile_ticket(opts, case):
    if case.ticket is None:
        return opts.fine_ticket
    if case.ticket == FORM_TICKET:
        return form_ticket(opts)
    return os.path.join(opts.source_dir, "examples", "tickets", case.ticket)


def run_hostile(opts):
    """Wall time and peak memory of each hostile case, by name; None for a failed run."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import hostile_jobs
    results = {}
    for case in HOSTILE_CASES:
        if any(f not in opts.filters for f in case.filters):
            continue
        job = os.path.join(opts.work_dir,
                           "hostile-%s.%s" % (case.job, "xml" if case.job_is_ticket else "xps"))
        if not os.path.exists(job):
            hostile_jobs.JOBS[case.job](job)
        ticket = hostile_ticket(opts, case)
        if case.job_is_ticket:
            ticket, job = job, os.path.join(opts.work_dir, "hostile-small.xps")
            hostile_jobs.sample.write_package(job, hostile_jobs.sample.Options(pages=2))
        args = [opts.xpspipe]
        for f in case.filters:
            args += ["-f", os.path.join(opts.lib_dir, FILTER_LIBRARIES[f])]
        walls, peaks = [], []
        try:
            for r in range(opts.repeat):
                workdir = os.path.join(opts.work_dir, "run")
                shutil.rmtree(workdir, ignore_errors=True)
                os.makedirs(workdir)
                wall, peak = measure(args + ["--job-ticket", ticket, job,
                                             os.path.join(workdir, "out.xps")], workdir, "r%d" % r,
                                     exits=case.exits)
                walls.append(wall)
                peaks.append(peak)
        except RuntimeError as e:
            print("  %-30s  FAILED: %s" % (case.name, str(e).strip().splitlines()[-1]), file=sys.stderr)
            results[case.name] = None
            continue
        results[case.name] = (statistics.median(walls), max(peaks))
        print("  %s  %8.3f s  %8.1f MiB" % (case.name, results[case.name][0], max(peaks) / 1024.0),
              file=sys.stderr)
    return results


def report_hostile(results):
    lines = ["Hostile jobs", "", "| job | wall s | peak MiB |", "|---|---:|---:|"]
    for case in HOSTILE_CASES:
        if case.name not in results:
            continue
        entry = results[case.name]
        lines.append("| %s | %s |" % (case.name, "failed | |" if entry is None
                                      else "%.3f | %.1f" % (entry[0], entry[1] / 1024.0)))
    lines.append("")
    for case in HOSTILE_CASES:
        if case.name not in results:
            continue
        entry = results[case.name]
        if entry is None:
            lines.append("FAILED: %s did not run" % case.name)
            continue
        if case.wall_target:
            lines.append("%s: %s took %.3f s (target under %.1f s)" % (
                "ok" if entry[0] < case.wall_target else "MISSED", case.name, entry[0], case.wall_target))
        if case.peak_target_mib:
            lines.append("%s: %s peaked at %.1f MiB (target under %d MiB)" % (
                "ok" if entry[1] / 1024.0 < case.peak_target_mib else "MISSED", case.name,
                entry[1] / 1024.0, case.peak_target_mib))
        if case.ratio_target:
            measure_entry = results.get(case.measure_against)
            if measure_entry is None:
                lines.append("FAILED: %s has no measure (%s did not run)" % (case.name,
                                                                            case.measure_against))
            else:
                ratio = entry[0] / measure_entry[0]
                lines.append("%s: %s took %.2fx %s (target %.1fx)" % (
                    "ok" if ratio <= case.ratio_target else "MISSED", case.name, ratio,
                    case.measure_against, case.ratio_target))
    return "\n".join(lines) + "\n"


def run(opts):
    os.makedirs(opts.work_dir, exist_ok=True)
    opts.fine_ticket = fine_ticket(opts)
    table = {}  # (case name, pages) -> (wall, peak)
    unstable = opts.unstable = []  # runs whose repeats gave different outputs
    all_cases = cases(opts)
    for pages in opts.sizes:
        job = make_job(opts, pages)
        for case in all_cases:
            walls, peaks, digests = [], [], []
            try:
                for r in range(opts.repeat):
                    workdir = os.path.join(opts.work_dir, "run")
                    shutil.rmtree(workdir, ignore_errors=True)
                    os.makedirs(workdir)
                    stdout = os.path.join(workdir, case.stdout) if case.stdout else None
                    wall, peak = measure(case.command(job, workdir), workdir, "r%d" % r, stdout)
                    walls.append(wall)
                    peaks.append(peak)
                    output = os.path.join(workdir, "out.xps")
                    if case.kind in ("pass", "fine", "layout") and os.path.exists(output):
                        digests.append(output_digest(output))
            except RuntimeError as e:
                # A run that fails is reported in the table, and the others still run.
                print("  %-30s %6d pages  FAILED: %s" % (case.name, pages, str(e).strip().splitlines()[-1]),
                      file=sys.stderr)
                table[(case.name, pages)] = None
                continue
            table[(case.name, pages)] = (statistics.median(walls), max(peaks))
            if len(set(digests)) > 1:
                unstable.append("%s at %d pages" % (case.name, pages))
            print("  %-30s %6d pages  %8.3f s  %8.1f MiB" % (case.name, pages, table[(case.name, pages)][0],
                                                             max(peaks) / 1024.0), file=sys.stderr)
    return all_cases, table


def report(opts, all_cases, table):
    sizes = opts.sizes
    copy = all_cases[0].name
    lines = []

    def ratio(name, n, column):
        mine, base = table.get((name, n)), table.get((copy, n))
        return mine[column] / base[column] if mine and base else None

    for n in sizes:
        lines += ["%d pages" % n, "", "| run | wall s | pages/s | x copy | peak MiB |", "|---|---:|---:|---:|---:|"]
        for case in all_cases:
            entry = table[(case.name, n)]
            if entry is None:
                lines.append("| %s | failed | | | |" % case.name)
                continue
            wall, peak = entry
            r = ratio(case.name, n, 0)
            lines.append("| %s | %.3f | %.0f | %s | %.1f |" % (case.name, wall, n / wall,
                                                               "%.2f" % r if r else "-", peak / 1024.0))
        lines.append("")
    largest = max(sizes)

    def growth(name):
        big, base = table.get((name, largest)), table.get((name, 1000))
        return big[1] / base[1] if big and base and largest > 1000 else None

    lines += ["Peak memory (MiB)", "",
              "| run |" + "".join(" %d |" % n for n in sizes) + " largest / 1000 |",
              "|---|" + "---:|" * (len(sizes) + 1)]
    for case in all_cases:
        cells = [("%.1f" % (table[(case.name, n)][1] / 1024.0)) if table[(case.name, n)] else "failed"
                 for n in sizes]
        g = growth(case.name)
        lines.append("| %s | %s | %s |" % (case.name, " | ".join(cells), "%.2f" % g if g else "-"))
    lines.append("")
    peer = next((c.name for c in all_cases if c.kind == "peer"), None)
    for case in all_cases:
        target = case.time_target
        if target:
            ratios = [(ratio(case.name, n, 0), n) for n in sizes if ratio(case.name, n, 0)]
            if len(ratios) < len(sizes):
                lines.append("FAILED: %s did not run at every size" % case.name)
            if ratios:
                worst, n = max(ratios)
                lines.append("%s: %s at worst %.2fx the copy (%d pages; target %.1fx)" % (
                    "ok" if worst <= target else "MISSED", case.name, worst, n, target))
        if case.beats_peer and peer:
            for n in sizes:
                mine, theirs = table.get((case.name, n)), table.get((peer, n))
                if mine and theirs:
                    lines.append("%s: %s %.3f s against %s %.3f s at %d pages (target: no slower)" % (
                        "ok" if mine[0] <= theirs[0] else "MISSED", case.name, mine[0], peer, theirs[0], n))
        g = growth(case.name)
        if case.streaming and case.kind not in ("copy", "peer") and g:
            lines.append("%s: %s peak memory at %d pages is %.2fx the peak at 1000 (target %.1fx)" % (
                "ok" if g <= case.memory_target else "MISSED", case.name, largest, g, case.memory_target))
        elif not case.streaming and case.kind == "layout" and g:
            lines.append("note: %s reads the job whole: peak memory at %d pages is %.2fx the peak at 1000" % (
                case.name, largest, g))
    if opts.repeat > 1:
        lines.append("MISSED: outputs differ between runs: " + ", ".join(opts.unstable) if opts.unstable
                     else "ok: every xpspipe run gave the same output in each of its %d repeats" % opts.repeat)
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--xpspipe", required=True)
    parser.add_argument("--lib-dir", required=True)
    parser.add_argument("--source-dir", default=os.path.normpath(os.path.join(os.path.dirname(__file__), "..")))
    parser.add_argument("--work-dir", default="bench-work")
    parser.add_argument("--sizes", default="100,1000,10000", help="page counts, comma-separated")
    parser.add_argument("--repeat", type=int, default=3, help="runs per case; the median time is reported")
    parser.add_argument("--filters", default=",".join(FILTER_LIBRARIES),
                        help="filters the build makes, comma-separated")
    parser.add_argument("--suites", default=",".join(SUITES),
                        help="what to run, comma-separated: ordinary (the jobs of 100 to 10,000 "
                             "pages), hostile (the jobs of hostile_jobs.py)")
    parser.add_argument("--output", help="also write the table to this file")
    opts = parser.parse_args()
    opts.sizes = [int(s) for s in opts.sizes.split(",") if s]
    opts.filters = [f for f in opts.filters.split(",") if f]
    opts.suites = [s for s in opts.suites.split(",") if s]
    unknown = [s for s in opts.suites if s not in SUITES]
    if unknown:
        parser.error("unknown suite: " + ", ".join(unknown))
    opts.work_dir = os.path.abspath(opts.work_dir)
    text = ""
    if "ordinary" in opts.suites:
        all_cases, table = run(opts)
        text += report(opts, all_cases, table)
    if "hostile" in opts.suites:
        os.makedirs(opts.work_dir, exist_ok=True)
        opts.fine_ticket = fine_ticket(opts)
        text += ("\n" if text else "") + report_hostile(run_hostile(opts))
    print(text)
    if opts.output:
        with open(opts.output, "w") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
