#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the core again
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs the core's tests there; then builds
# the fuzz targets with clang, as scripts/fuzz.sh does, and runs each for a minute on its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVIX_SANITIZE=ON \
  -DTALVIX_BUILD_APP=OFF -DTALVIX_BUILD_BENCHMARKS=OFF
cmake --build build-sanitize -j"$jobs"
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -L core

# The command the README gives for fuzzing, so that it keeps building with clang.
for target in AnalyzerFuzzer SelectorFuzzer; do
  JOBS=$jobs scripts/fuzz.sh "$target" 60
done
