#!/bin/sh
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) and runs each for a given time
# on seeds made by make-seeds.py, keeping what it learns in BUILD/fuzz-corpus/TARGET.
#
# usage: fuzz/run-fuzz.sh [-t SECONDS] [-s SEED] [-j JOBS] [-b BUILD_DIR] [-p] [TARGET...]
#   -t SECONDS   time per target (default 60)
#   -s SEED      libFuzzer's random seed (default: a new one each run); CI fixes it so that
#                its short run walks the same inputs every time
#   -j JOBS      processes per target, in libFuzzer's fork mode (default 1)
#   -b DIR       build folder (default build-fuzz)
#   -p           run the targets at the same time rather than one after another
#   TARGET       pattern_page, ticket_merge, package_reader (default: all three)
# A crash, leak or sanitizer report leaves its input in BUILD/fuzz-artifacts/TARGET/ and
# makes the script fail. Logs are in BUILD/fuzz-logs/.
set -eu
cd "$(dirname "$0")/.."

seconds=60
seed=""
jobs=1
build=build-fuzz
parallel=no
while getopts t:s:j:b:p option; do
  case $option in
    t) seconds=$OPTARG ;;
    s) seed="-seed=$OPTARG" ;;
    j) jobs=$OPTARG ;;
    b) build=$OPTARG ;;
    p) parallel=yes ;;
    *) sed -n '4,13p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=${*:-pattern_page ticket_merge package_reader}

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DXPS_FUZZ=ON -DXPS_SANITIZE=ON
fi
names=""
for target in $targets; do names="$names fuzz_$target"; done
# shellcheck disable=SC2086 # one word per target
cmake --build "$build" -j"$(nproc)" --target $names

seeds=$build/seeds
if [ ! -d "$seeds" ]; then
  python3 fuzz/make-seeds.py "$seeds"
fi

# Symbolized reports; a leak fails the run like any other report.
if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
  ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
  export ASAN_SYMBOLIZER_PATH
fi
ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export ASAN_OPTIONS UBSAN_OPTIONS

run_target() {
  target=$1
  corpus=$build/fuzz-corpus/$target
  artifacts=$build/fuzz-artifacts/$target
  log=$build/fuzz-logs/$target.log
  mkdir -p "$corpus" "$artifacts" "$build/fuzz-logs"
  case $target in
    package_reader) dict=fuzz/zip.dict ;;
    *) dict=fuzz/xml.dict ;;
  esac
  fork=""
  [ "$jobs" -gt 1 ] && fork="-fork=$jobs"
  echo "run-fuzz: $target for ${seconds}s ($jobs process(es)), log $log"
  # shellcheck disable=SC2086 # fork and seed are one word or none
  if "$build/fuzz/fuzz_$target" $fork $seed -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
      -dict="$dict" -artifact_prefix="$artifacts/" -print_final_stats=1 \
      "$corpus" "$seeds/$target" >"$log" 2>&1; then
    echo "run-fuzz: $target: $(grep -E '^(#[0-9]+|stat::number_of_executed_units)' "$log" | tail -n 2 | tr '\n' ' ')"
  else
    echo "run-fuzz: $target FAILED; the end of $log:" >&2
    tail -n 40 "$log" >&2
    return 1
  fi
}

status=0
if [ "$parallel" = yes ]; then
  pids=""
  for target in $targets; do
    run_target "$target" &
    pids="$pids $!"
  done
  for pid in $pids; do
    wait "$pid" || status=1
  done
else
  for target in $targets; do
    run_target "$target" || status=1
  done
fi
exit $status
