#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Beside those tests it builds the
# core and the application again with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# there the core's, the model's and the application's tests and the walk tour (a first session:
# rendered crawls, every screen, every export and sheet). Beside both it builds the fuzz targets
# with clang, as scripts/fuzz.sh does, and runs each for a minute from its seeds.
# Each phase prints the time it took; a failing phase fails the script once the others are done.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
# The two trees build beside each other with two thirds of the machine each, so that neither's
# last steps (the links) leave cores idle. The plain tests then take half the machine; the slower
# sanitized ones take what the load leaves. (The plain run has no load limit: ctest starts nothing
# more while its running tests are long ones, such as the tours, however idle the machine is.)
build_jobs=$(( jobs > 2 ? jobs * 2 / 3 : 1 ))
half=$(( jobs > 3 ? jobs / 2 : 1 ))
# A phase whose label selects no test fails rather than passes: a renamed label would otherwise
# drop its tests without a word.
test_jobs=(-j"$half" --no-tests=error)
sanitized_test_jobs=(-j"$jobs" --test-load "$jobs" --no-tests=error)
logs=$(mktemp -d "${TMPDIR:-/tmp}/kelmar-test-XXXXXX")
trap 'rm -rf "$logs"' EXIT

phase() {
  local name=$1
  shift
  local started=$SECONDS status=0
  "$@" || status=$?
  echo "phase $name: $(( SECONDS - started )) s (exit status $status)" >&2
  return "$status"
}

normal() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo || return 1
  phase build cmake --build build -j"$build_jobs" || return 1
  phase ctest ctest --test-dir build --output-on-failure "${test_jobs[@]}"
}

# The web engine frees one of its own objects with a sized delete of the wrong size each time a
# page is torn down (WebContentsAdapter's destructor, in the engine's library, not in our code).
# The system allocator ignores the size, so the mismatch is harmless here and is not reported;
# every other report stops the run. No narrower switch exists, so new_delete_type_mismatch=0 would
# hide such a mismatch in our own code too: it is given only to the programs that load the engine.
# The core's tests never load it and run with the size check on, and with leak checks: the engine
# and the desktop libraries keep process-lifetime allocations of their own at exit.
# (set -e does not reach into a function that `phase` runs under ||, so each step says so itself.)
sanitized() {
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVIX_SANITIZE=ON \
    -DTALVIX_BUILD_BENCHMARKS=OFF || return 1
  phase "sanitized build" cmake --build build-sanitize -j"$build_jobs" || return 1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # The walk is one program that takes minutes: it runs beside the tests rather than after them.
  # scripts/walk.sh fails it unless every step did its work (each crawl completed with the site's
  # pages, each export wrote a file, each logo was chosen) and no sanitizer reported anything.
  ASAN_OPTIONS=new_delete_type_mismatch=0:detect_leaks=0 BUILD_DIR=build-sanitize TOUR_NO_BUILD=1 \
    phase "sanitized walk" scripts/walk.sh "$logs/walk" 2>"$logs/walk.log" &
  local walk_pid=$! walked=0 tested=0
  # The model's and the application's tests share one run; each label must still select its own
  # (a listing does not fail on an empty selection, so its total is read).
  local label
  for label in model app; do
    ctest --test-dir build-sanitize -N -L "$label" | grep '^Total Tests: [1-9]' >/dev/null ||
      { echo "test.sh: the label $label selects no test" >&2; tested=1; }
  done
  phase "sanitized core tests" ctest --test-dir build-sanitize --output-on-failure "${sanitized_test_jobs[@]}" -L core || tested=1
  ASAN_OPTIONS=new_delete_type_mismatch=0:detect_leaks=0 phase "sanitized model and app tests" \
    ctest --test-dir build-sanitize --output-on-failure "${sanitized_test_jobs[@]}" -L 'model|app' || tested=1
  wait "$walk_pid" || walked=$?
  # Each step's line with its outcome, and the verdict's reasons when it failed.
  grep -E '^(walk |tour walk|walk\.sh: |phase sanitized walk)' "$logs/walk.log" >&2
  [ "$tested" -eq 0 ] || return 1
  if [ "$walked" -ne 0 ]; then
    cat "$logs/walk.log" >&2
    return 1
  fi
}

# The command the README gives for fuzzing, so that it keeps building with clang. It runs beside
# the two trees at a lower priority, filling the cores they leave idle.
fuzzing() {
  local target
  for target in AnalyzerFuzzer SelectorFuzzer; do
    JOBS=$build_jobs phase "fuzz $target" nice -n 10 scripts/fuzz.sh "$target" 60 || return 1
  done
}

phase normal normal >"$logs/tests.log" 2>&1 &
tests_pid=$!
phase sanitized sanitized >"$logs/sanitized.log" 2>&1 &
sanitized_pid=$!
phase fuzzing fuzzing >"$logs/fuzz.log" 2>&1 &
fuzz_pid=$!
status=0
wait "$tests_pid" || status=1
cat "$logs/tests.log"
wait "$sanitized_pid" || status=1
cat "$logs/sanitized.log"
wait "$fuzz_pid" || status=1
cat "$logs/fuzz.log"
exit "$status"
