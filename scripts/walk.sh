#!/usr/bin/env bash
# Runs the walk course (scripts/tour.sh walk) and passes only when the walk did all it is there
# for: the program ended with status 0 after "walk done", no step failed, each crawl found every
# page of the tour's scripted site, no capture failed and no sanitizer reported anything. The whole
# log goes to standard error as it comes; each reason for failing ends it as a line "walk.sh: …".
#
#   scripts/walk.sh OUT
#
# OUT and every variable are passed on to scripts/tour.sh (BUILD_DIR, TOUR_NO_BUILD, TALVIX_TOUR_*;
# TALVIX_TOUR_WALK_WAIT sets how long a crawl or an export may take, in seconds).
set -euo pipefail

if [ $# -ne 1 ]; then
  sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/reports.sh
. "$root/scripts/reports.sh"
log=$(mktemp "${TMPDIR:-/tmp}/kelmar-walk-XXXXXX")
trap 'rm -f "$log"' EXIT

status=0
"$root/scripts/tour.sh" walk "$1" 2>&1 | tee "$log" >&2 || status=$?

# The scripted site's home page writes two of its six addresses by script: a rendered crawl finds
# all six, one without rendering the home page and the page its markup links to.
pages=6
[ "${TALVIX_TOUR_RENDER:-1}" != 0 ] || pages=2

failed=0
fail() {
  echo "walk.sh: $*" >&2
  failed=1
}
[ "$status" -eq 0 ] || fail "the program ended with exit status $status"
if report=$(sanitizer_report "$log"); then fail "a sanitizer reported: $report"; fi
while IFS= read -r line; do fail "$line"; done < <(grep -E '^(walk failed|tour failed|tour: no window)' "$log" || true)
crawls=0
while IFS= read -r line; do
  crawls=$(( crawls + 1 ))
  [[ "$line" =~ ^walk\ crawl\ [0-9]+\ completed\ with\ $pages\ pages$ ]] || fail "$line, not $pages pages"
done < <(grep -E '^walk crawl ' "$log" || true)
[ "$crawls" -gt 0 ] || fail "no crawl completed"
last=$(grep -E '^walk ' "$log" | tail -n 1 || true)
[ "$last" = "walk done" ] || fail "the walk did not reach its end; its last step line: ${last:-none}"
exit "$failed"
