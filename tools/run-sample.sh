#!/bin/sh
# Builds everything and runs the main job: the bundled sample with tiled image brushes
# through the layout and pattern filters, in the pipeline host, with a job ticket that
# asks for the "Fine" pattern, into build/sample-out.xps.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build
cmake --build build -j"$(nproc)"
build/bin/xpspipe --progress -f layout -f pattern \
  --job-ticket examples/tickets/pattern-fine.xml examples/tiled-brushes.xps build/sample-out.xps
echo "wrote build/sample-out.xps"
