#!/usr/bin/env bash
# The verdict the walk and the fuzz lane give a sanitized run from its log: the first report line
# of any sanitizer when there is one, a failure (and nothing printed) for a clean log.
# Usage: SanitizerReportTests.sh <scripts/reports.sh>
set -uo pipefail
# shellcheck source=scripts/reports.sh
. "${1:?usage: SanitizerReportTests.sh <reports.sh>}"
logs=$(mktemp -d "${TMPDIR:-/tmp}/kelmar-reports-XXXXXX")
trap 'rm -rf "$logs"' EXIT
failures=0

expect_report() {
  local name=$1 expected=$2 found
  shift 2
  printf '%s\n' "$@" >"$logs/$name"
  if ! found=$(sanitizer_report "$logs/$name"); then
    echo "FAIL $name: no report found" >&2
    failures=$((failures + 1))
  elif [ "$found" != "$expected" ]; then
    echo "FAIL $name: reported '$found', expected '$expected'" >&2
    failures=$((failures + 1))
  fi
}

expect_clean() {
  local name=$1 found
  shift
  printf '%s\n' "$@" >"$logs/$name"
  if found=$(sanitizer_report "$logs/$name") || [ -n "$found" ]; then
    echo "FAIL $name: a clean log reported '$found'" >&2
    failures=$((failures + 1))
  fi
}

expect_report address "==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010" \
  "walk crawl shop: 12 pages" "==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010" \
  "SUMMARY: AddressSanitizer: heap-use-after-free" "==4242==ERROR: AddressSanitizer: second report"
expect_report leak "==7==ERROR: LeakSanitizer: detected memory leaks" "==7==ERROR: LeakSanitizer: detected memory leaks"
expect_report undefined "Analyzer.cpp:120:9: runtime error: signed integer overflow" \
  "#123 NEW cov: 4100 ft: 9000" "Analyzer.cpp:120:9: runtime error: signed integer overflow"
expect_report signal "UndefinedBehaviorSanitizer:DEADLYSIGNAL" "INFO: seed corpus: files: 40" \
  "UndefinedBehaviorSanitizer:DEADLYSIGNAL"
expect_clean clean "walk crawl shop: 12 pages" "phase sanitized walk: 310 s (exit status 0)" \
  "INFO: a runtime of 60 s, no error" "Done 120000 runs in 61 second(s)"
expect_clean empty

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed" >&2
  exit 1
fi
echo "every case passed"
