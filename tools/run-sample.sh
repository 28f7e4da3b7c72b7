#!/bin/sh
# Builds everything and runs the main job: the bundled sample of four numbered pages
# through the layout and pattern filters, in the pipeline host, with a job ticket that
# asks for two pages on each sheet, into build/sample-out.xps.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build
cmake --build build -j"$(nproc)"
build/bin/xpspipe --progress -f layout -f pattern \
  --job-ticket examples/tickets/layout-2in1.xml examples/sample.xps build/sample-out.xps
echo "wrote build/sample-out.xps"
