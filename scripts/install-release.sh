#!/usr/bin/env bash
# Installs a release archive made by scripts/build-release.sh into the per-user layout that
# updates itself, and a launcher entry that starts whichever build is current:
#
#   <root>/versions/<build>/bin/kelmar, <root>/current -> versions/<build>
#
#   scripts/install-release.sh dist/kelmar-212.tar.gz [--root ~/.local/lib/kelmar]
set -euo pipefail

archive="" root="$HOME/.local/lib/kelmar"
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root="$2"; shift 2 ;;
    -*) echo "Unknown option: $1" >&2; exit 2 ;;
    *) archive="$1"; shift ;;
  esac
done
[ -r "$archive" ] || { echo "Usage: $0 kelmar-<build>.tar.gz [--root DIR]" >&2; exit 2; }
build=$(basename "$archive" | sed -n 's/^kelmar-\([0-9][0-9.]*\)\.tar\.gz$/\1/p')
[ -n "$build" ] || { echo "The archive's name must be kelmar-<build>.tar.gz." >&2; exit 1; }

# Updates are offered only from a root that is the user's alone.
mkdir -p "$root/versions"
chmod 700 "$root"
partial="$root/versions/$build.partial"
rm -rf "$partial"
mkdir -m 700 "$partial"
tar -C "$partial" --no-same-owner --no-same-permissions -xzf "$archive"
if [ -n "$(find "$partial" ! -type f ! -type d)" ] || [ ! -x "$partial/bin/kelmar" ]; then
  rm -rf "$partial"
  echo "The archive is not a Kelmar release folder." >&2; exit 1
fi
rm -rf "$root/versions/$build"
mv "$partial" "$root/versions/$build"
ln -sfn "versions/$build" "$root/current.next"
mv -T "$root/current.next" "$root/current"

data="${XDG_DATA_HOME:-$HOME/.local/share}"
mkdir -p "$data/applications" "$data/icons"
if [ -d "$root/current/share/icons/hicolor" ]; then cp -r "$root/current/share/icons/hicolor" "$data/icons/"; fi
sed -e "s|^TryExec=.*|TryExec=$root/current/bin/kelmar|" -e "s|^Exec=.*|Exec=$root/current/bin/kelmar|" \
  "$root/current/share/applications/org.kelmar.Kelmar.desktop" > "$data/applications/org.kelmar.Kelmar.desktop"
echo "Installed build $build in $root; the launcher entry starts $root/current/bin/kelmar."
