#!/usr/bin/env bash
# Builds the libFuzzer targets of Tests/Fuzz with clang (the core instrumented for coverage,
# AddressSanitizer and UndefinedBehaviorSanitizer on) and runs one of them. Undefined behaviour
# stops the fuzzer as a crash does, with the input kept; the run fails on any sanitizer report in
# its output, whatever its exit status.
# Usage: scripts/fuzz.sh <AnalyzerFuzzer|SelectorFuzzer> [seconds, default 300] [libFuzzer options...]
# JOBS sets the build's parallel jobs (default 4). scripts/test.sh runs both targets for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh <target> [seconds] [options...]}
seconds=${2:-300}
shift $(( $# >= 2 ? 2 : 1 ))
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVIX_FUZZ=ON \
  -DTALVIX_BUILD_APP=OFF -DTALVIX_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" >/dev/null
cmake --build build-fuzz --target "$target" -j"${JOBS:-4}"
corpus=build-fuzz/corpus/$target
mkdir -p "$corpus"
# New finds go into the build's corpus; the kept seeds are read, never written, so a clean clone
# starts from real pages and selectors rather than from nothing.
seeds=Tests/Fuzz/Seeds/$target
# shellcheck source=scripts/reports.sh
. scripts/reports.sh
log=$(mktemp "${TMPDIR:-/tmp}/kelmar-fuzz-XXXXXX")
trap 'rm -f "$log"' EXIT
status=0
"build-fuzz/Tests/$target" "$corpus" "$seeds" -artifact_prefix=build-fuzz/ -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=4096 "$@" 2>&1 | tee "$log" >&2 || status=$?
if report=$(sanitizer_report "$log"); then
  echo "fuzz.sh: $target: a sanitizer reported: $report" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
