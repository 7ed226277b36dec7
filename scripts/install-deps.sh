#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the application need.
# This is the one place that lists them; safe to run again.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang
  # clang's sanitizer and fuzzer runtimes, only a recommendation of clang's, for the fuzz targets
  libclang-rt-14-dev
  # core library
  libsqlite3-dev libcurl4-openssl-dev libgumbo-dev libexpat1-dev zlib1g-dev
  libssl-dev nlohmann-json3-dev libicu-dev libbrotli-dev libarchive-dev libsimdjson-dev
  # speed analysis: the throttling proxy's sockets and the re-check's image decoding
  libasio-dev libvips-dev
  # text metrics, generated at build time from these fonts
  libharfbuzz-dev libfreetype-dev fonts-liberation2
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  # the speed benchmark's reference decode
  libjpeg-dev
  # application
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-webengine-dev qt6-webengine-dev-tools
  libqt6opengl6-dev libgl-dev libqpdf-dev fonts-inter fonts-jetbrains-mono
  # reading back the PDF report in its tests
  qpdf poppler-utils
  # the demo-site tour reads its rendered reports back page by page
  qt6-pdf-dev
  # report logos given as PDF are read by the image plugin
  qt6-image-formats-plugin-pdf
  # headless display for UI tests and for launching without a desktop session
  xvfb xauth dbus-x11
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
