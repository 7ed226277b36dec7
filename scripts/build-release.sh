#!/usr/bin/env bash
# Builds a release for the per-user install: the program stamped with its build number (the commit
# count), its commit, the update feed and the public key that update archives are checked against;
# one version's folder packed as a gzip-compressed tar archive, signed with an Ed25519 key that is
# kept outside the repository, and the feed item that offers it.
#
#   scripts/build-release.sh --new-key ~/kelmar-keys/updates.pem
#       makes a key pair once (keep the file private and out of the repository)
#   scripts/build-release.sh --key ~/kelmar-keys/updates.pem --feed https://…/feed.xml \
#       --base-url https://…/releases [--notes notes.md] [--out dist]
#       writes dist/kelmar-<build>.tar.gz and dist/kelmar-<build>.item.xml
#
# Without --key it builds the same stamped program with no key, which never offers updates.
set -euo pipefail
cd "$(dirname "$0")/.."
repository=$(pwd -P)

key="" feed="" base_url="" notes="" out="dist" new_key=""
while [ $# -gt 0 ]; do
  case "$1" in
    --key) key="$2"; shift 2 ;;
    --feed) feed="$2"; shift 2 ;;
    --base-url) base_url="${2%/}"; shift 2 ;;
    --notes) notes="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --new-key) new_key="$2"; shift 2 ;;
    *) echo "Unknown option: $1" >&2; exit 2 ;;
  esac
done

inside_repository() {
  local path
  path=$(realpath -m "$1")
  [ "$path" = "$repository" ] || [ "${path#"$repository"/}" != "$path" ]
}

public_key() { openssl pkey -in "$1" -pubout -outform DER | tail -c 32 | base64 -w0; }

if [ -n "$new_key" ]; then
  if inside_repository "$new_key"; then echo "Keep the key outside the repository." >&2; exit 1; fi
  if [ -e "$new_key" ]; then echo "$new_key exists already." >&2; exit 1; fi
  mkdir -p "$(dirname "$new_key")"
  (umask 077 && openssl genpkey -algorithm ed25519 -out "$new_key")
  echo "Made $new_key. Its public key: $(public_key "$new_key")"
  exit 0
fi

public=""
if [ -n "$key" ]; then
  if inside_repository "$key"; then echo "The signing key must live outside the repository." >&2; exit 1; fi
  [ -r "$key" ] || { echo "Cannot read the key $key." >&2; exit 1; }
  case "$feed" in https://*) ;; *) echo "--feed must be an https address." >&2; exit 1 ;; esac
  case "$base_url" in https://*) ;; *) echo "--base-url must be an https address." >&2; exit 1 ;; esac
  public=$(public_key "$key")
fi

build=$(git rev-list --count HEAD)
commit=$(git rev-parse --short HEAD)
[ -n "$(git status --porcelain)" ] && commit="$commit, dirty"
version=$(sed -n 's/^project(Kelmar VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVIX_BUILD_TESTS=OFF \
  -DTALVIX_BUILD_BENCHMARKS=OFF -DKELMAR_BUILD_NUMBER="$build" -DKELMAR_COMMIT="$commit" \
  -DKELMAR_UPDATE_FEED_URL="$feed" -DKELMAR_UPDATE_PUBLIC_KEY="$public"
cmake --build build-release

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install build-release --prefix "$stage/$build" >/dev/null
# The installer refuses links, devices and paths outside the folder; so does this.
if [ -n "$(find "$stage/$build" ! -type f ! -type d)" ]; then
  echo "The release folder holds something other than files and folders." >&2; exit 1
fi
mkdir -p "$out"
archive="$out/kelmar-$build.tar.gz"
tar -C "$stage/$build" --owner=0 --group=0 --numeric-owner --sort=name -czf "$archive" .
echo "Built $archive (Kelmar $version, build $build, $commit)."
[ -n "$key" ] || exit 0

signature=$(openssl pkeyutl -sign -inkey "$key" -rawin -in "$archive" | base64 -w0)
# Checked here with the public half, as the installed program will check it.
openssl pkey -in "$key" -pubout -out "$stage/public.pem"
printf '%s' "$signature" | base64 -d > "$stage/signature"
openssl pkeyutl -verify -pubin -inkey "$stage/public.pem" -rawin -in "$archive" -sigfile "$stage/signature" >/dev/null

length=$(stat -c %s "$archive")
item="$out/kelmar-$build.item.xml"
{
  echo "<item>"
  echo "  <title>Kelmar $version</title>"
  echo "  <pubDate>$(LC_ALL=C date -u -R)</pubDate>"
  echo "  <kelmar:version>$build</kelmar:version>"
  echo "  <kelmar:displayVersion>$version</kelmar:displayVersion>"
  if [ -n "$notes" ]; then
    # CDATA cannot hold its own end marker; split it where the notes contain one.
    printf '  <description kelmar:format="markdown"><![CDATA[%s]]></description>\n' \
      "$(sed 's/]]>/]]]]><![CDATA[>/g' "$notes")"
  fi
  echo "  <enclosure url=\"$base_url/kelmar-$build.tar.gz\" length=\"$length\" type=\"application/gzip\""
  echo "             kelmar:signature=\"$signature\"/>"
  echo "</item>"
} > "$item"
echo "Wrote $item: add it to the feed's channel (xmlns:kelmar=\"https://kelmar.example/xml/update-feed\")."
