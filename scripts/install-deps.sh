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
  # the locales the files-in-every-locale test writes its exports under
  locales
)

# Generated from /etc/locale.gen, which the locales package brings.
generated_locales=(fr_FR.UTF-8 de_DE.UTF-8)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# `locale -a` names them in lower case without the dash ("fr_FR.utf8").
absent=()
for name in "${generated_locales[@]}"; do
  locale -a 2>/dev/null | grep -qx "${name%.UTF-8}.utf8" || absent+=("$name")
done
if [ ${#absent[@]} -gt 0 ]; then
  for name in "${absent[@]}"; do
    # Uncomments the locale's line, or adds it where the file has none.
    if grep -qE "^# *$name UTF-8\$" /etc/locale.gen; then
      "${sudo_cmd[@]}" sed -i -E "s/^# *($name UTF-8)\$/\1/" /etc/locale.gen
    elif ! grep -qE "^$name UTF-8\$" /etc/locale.gen; then
      echo "$name UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    fi
  done
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
