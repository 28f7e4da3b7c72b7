#!/usr/bin/env python3
"""Benchmark of the print-ticket merge, alone and through the layout filter.

- One merge of two tickets of 2,000 elements (ticket_merge_bench; goal: under 20 ms), and,
  to show how the cost grows, of two tickets of 4 and 8 times that size.
- A job of 20 documents, one page each, whose job ticket and document tickets hold 1,000
  features each (the same features, other options), through `xpspipe -f layout`, which
  merges the tickets of every level (goal: under a second); beside it the same job through
  xpspipe with no filter.

Run by `cmake --build build --target bench_merge`, or by hand:
  python3 bench/run_merge_bench.py --merge-bench build/bench/ticket_merge_bench \\
      --xpspipe build/bin/xpspipe --lib-dir build/lib
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

MERGE_ELEMENTS = 2000
MERGE_GOAL_MS = 20.0
JOB_DOCUMENTS = 20
JOB_FEATURES = 1000
JOB_GOAL_S = 1.0


def merge_times(opts):
    lines = []
    for elements in (MERGE_ELEMENTS, 4 * MERGE_ELEMENTS, 8 * MERGE_ELEMENTS):
        proc = subprocess.run([opts.merge_bench, str(elements), str(opts.repeat * 3)],
                              capture_output=True, text=True)
        if proc.returncode != 0:
            lines.append("merge of two %d-element tickets: FAILED (%s)" % (elements, proc.stderr.strip()))
            continue
        text = proc.stdout.strip()
        lines.append(text)
        if elements == MERGE_ELEMENTS:
            median = float(re.search(r"median ([0-9.]+) ms", text).group(1))
            lines.append("%s: one merge of two %d-element tickets takes %.2f ms (goal under %.0f ms)"
                         % ("ok" if median < MERGE_GOAL_MS else "MISSED", elements, median, MERGE_GOAL_MS))
    return lines


def feature_ticket(path, option):
    features = [("zodm:JobZOdmBenchFeature%04d" % i, "zodm:Option%s" % option) for i in range(JOB_FEATURES)]
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<psf:PrintTicket xmlns:psf="http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework"'
           ' xmlns:psk="http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords"'
           ' xmlns:zodm="urn:xps-print-filters:printschema:device-settings" version="1">']
    out += ['<psf:Feature name="%s"><psf:Option name="%s"/></psf:Feature>' % f for f in features]
    out.append("</psf:PrintTicket>\n")
    with open(path, "w") as f:
        f.write("\n".join(out))


def make_job(opts):
    os.makedirs(opts.work_dir, exist_ok=True)
    job = os.path.join(opts.work_dir, "job-%d-documents.xps" % JOB_DOCUMENTS)
    job_ticket = os.path.join(opts.work_dir, "job-ticket.xml")
    document_ticket = os.path.join(opts.work_dir, "document-ticket.xml")
    feature_ticket(job_ticket, "A")
    feature_ticket(document_ticket, "B")
    subprocess.run([sys.executable, os.path.join(opts.source_dir, "tools", "make_sample_xps.py"), job,
                    "--pages", str(JOB_DOCUMENTS), "--documents", str(JOB_DOCUMENTS), "--image-every", "0",
                    "--job-ticket", job_ticket, "--document-ticket", document_ticket], check=True)
    return job


def job_time(opts, job, filters):
    output = os.path.join(opts.work_dir, "out.xps")
    args = [opts.xpspipe]
    for f in filters:
        args += ["-f", os.path.join(opts.lib_dir, f)]
    walls = []
    for _ in range(opts.repeat):
        start = time.perf_counter()
        proc = subprocess.run(args + [job, output], capture_output=True, text=True)
        walls.append(time.perf_counter() - start)
        if proc.returncode != 0:
            raise RuntimeError("%s failed (exit %d): %s" % (" ".join(args), proc.returncode, proc.stderr.strip()))
    return statistics.median(walls)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--merge-bench", required=True)
    parser.add_argument("--xpspipe", required=True)
    parser.add_argument("--lib-dir", required=True)
    parser.add_argument("--source-dir", default=os.path.normpath(os.path.join(os.path.dirname(__file__), "..")))
    parser.add_argument("--work-dir", default="merge-bench-work")
    parser.add_argument("--repeat", type=int, default=3, help="runs per job; the median time is reported")
    opts = parser.parse_args()
    opts.work_dir = os.path.abspath(opts.work_dir)

    lines = merge_times(opts)
    job = make_job(opts)
    label = "%d documents, job and document tickets of %d features" % (JOB_DOCUMENTS, JOB_FEATURES)
    try:
        plain = job_time(opts, job, [])
        layout = job_time(opts, job, ["xpslayout.so"])
        lines.append("xpspipe, no filter, %s: %.3f s" % (label, plain))
        lines.append("xpspipe -f layout, %s: %.3f s" % (label, layout))
        lines.append("%s: the job through the layout filter takes %.3f s (goal under %.0f s)"
                     % ("ok" if layout < JOB_GOAL_S else "MISSED", layout, JOB_GOAL_S))
    except RuntimeError as e:
        lines.append("FAILED: %s" % e)
    print("\n".join(lines))
    return 0 if not any(l.startswith(("MISSED", "FAILED")) for l in lines) else 1


if __name__ == "__main__":
    sys.exit(main())
