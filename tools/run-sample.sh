#!/bin/sh
# Builds the filter libraries and runs the main job: each library is loaded and its filter
# created by class ID, as the print filter pipeline does.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build
cmake --build build -j"$(nproc)"
build/tools/filter_check build/lib
