#!/bin/sh
# Builds everything and runs the main job: the bundled sample through the layout filter,
# in the pipeline host, into build/sample-out.xps.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build
cmake --build build -j"$(nproc)"
build/bin/xpspipe --progress -f layout examples/sample.xps build/sample-out.xps
echo "wrote build/sample-out.xps"
