#!/usr/bin/env bash
# Runs one course of the screenshot tour headless against the loopback tour sites and prints the
# time it took. The captures (PNG and PDF) and nothing else go into OUT.
#
#   scripts/tour.sh COURSE OUT
#
# COURSE: live (the full tour), updates, brand, switch, finishing, site (the demo shop), saved, speed,
#   walk (a first session with rendering on: crawls, every screen, every export and sheet).
#   saved and speed take the crawl database to copy from TALVIX_TOUR_COPY.
# Every other TALVIX_TOUR_* variable set by the caller is passed on (THEME, KEEP, SIZE, ...).
# BUILD_DIR names the build folder (default build); TOUR_NO_BUILD=1 skips the build step;
# TOUR_SPEED_HOST names a host the speed site stands in for (by default the speed course times the
# speed site at its own loopback address, which suits a kept crawl of any tour site).
set -euo pipefail

if [ $# -ne 2 ]; then
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
course=$1
out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
case "$build" in /*) ;; *) build=$root/$build ;; esac

if [ "${TOUR_NO_BUILD:-}" != 1 ]; then
  ninja -C "$build" -j4 kelmar kelmar-speedlab kelmar-tour-sites >&2
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/kelmar-tour-sites-XXXXXX")
sites_pid=
cleanup() {
  if [ -n "$sites_pid" ]; then kill "$sites_pid" 2>/dev/null || true; wait "$sites_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$build/Tools/TourSites/kelmar-tour-sites" live slow speed shop scripted >"$work/sites" &
sites_pid=$!
for _ in $(seq 100); do
  [ "$(wc -l <"$work/sites")" -ge 5 ] && break
  sleep 0.1
done
site() { awk -v name="$1" '$1 == name { print $2 }' "$work/sites"; }
live=$(site live)
speed=$(site speed)
slow=$(site slow)
shop=$(site shop)
scripted=$(site scripted)
if [ -z "$live" ] || [ -z "$speed" ] || [ -z "$slow" ] || [ -z "$shop" ] || [ -z "$scripted" ]; then
  echo "tour.sh: the tour sites did not start" >&2
  exit 1
fi

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The web engine's sandbox cannot start as root; only then is it turned off.
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
export TALVIX_TOUR_DIR=$out

needs_copy() {
  if [ -z "${TALVIX_TOUR_COPY:-}" ]; then
    echo "tour.sh: the $course course needs TALVIX_TOUR_COPY (a crawl database)" >&2
    exit 2
  fi
  unset TALVIX_TOUR_URL
}
case "$course" in
  live | 8) export TALVIX_TOUR_URL=$live/ ;;
  updates | 4) export TALVIX_TOUR_URL=$live/ TALVIX_TOUR_UPDATES=1 ;;
  brand | 5) export TALVIX_TOUR_URL=$live/ TALVIX_TOUR_BRAND_ONLY=1 ;;
  switch | 6) export TALVIX_TOUR_URL=$live/ TALVIX_TOUR_SWITCH=${TALVIX_TOUR_SWITCH-$live/guides} ;;
  finishing | 7) export TALVIX_TOUR_URL=$live/ TALVIX_TOUR_FINISHING=1 ;;
  site) export TALVIX_TOUR_URL=$shop/ TALVIX_TOUR_SITE=1 ;;
  walk) export TALVIX_TOUR_URL=$scripted/ TALVIX_TOUR_WALK=1 ;;
  saved) needs_copy ;;
  speed)
    needs_copy
    # The check only times pages of the copied crawl's project. A crawl of any loopback tour site is
    # the project 127.0.0.1 whatever its port, so by default the pages are the speed site's own; with
    # TOUR_SPEED_HOST they are that host's, which the speed site stands in for.
    if [ -n "${TOUR_SPEED_HOST:-}" ]; then
      export TALVIX_TOUR_SPEED=${TALVIX_TOUR_SPEED-https://$TOUR_SPEED_HOST/ https://$TOUR_SPEED_HOST/product}
      export TALVIX_TOUR_SPEED_SITE=$TOUR_SPEED_HOST=$speed
    else
      export TALVIX_TOUR_SPEED=${TALVIX_TOUR_SPEED-$speed/ $speed/product}
    fi
    ;;
  *)
    echo "tour.sh: no course named $course" >&2
    exit 2
    ;;
esac
export TALVIX_TOUR_SLOW=${TALVIX_TOUR_SLOW-$slow}

started=$(date +%s.%N)
status=0
# The update course reads the release notes from CHANGELOG.md in the working folder.
(cd "$root" && "$build/Sources/TalvixApp/kelmar") || status=$?
ended=$(date +%s.%N)
awk -v course="$course" -v a="$started" -v b="$ended" -v status="$status" \
  'BEGIN { printf "tour %s took %.1f s (exit status %d)\n", course, b - a, status }' >&2
exit "$status"
