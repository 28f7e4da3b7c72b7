#!/bin/sh
# Builds everything and runs every test. Extra arguments go to cmake's configure step
# (for example -DXPS_SANITIZE=ON); BUILD_DIR names the build folder (default build).
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" "$@"
cmake --build "$build_dir" -j"$(nproc)"
cd "$build_dir"
ctest --output-on-failure -j"$(nproc)"
