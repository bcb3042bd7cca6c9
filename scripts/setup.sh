#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Calquor needs (only the missing ones) and builds it.
# Sourced by run.sh and test.sh; BUILD_DIR and BUILD_TYPE may be set by the caller.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev libgl-dev qt6-image-formats-plugins qt6-svg-dev
  qt6-webengine-dev qt6-pdf-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-libav
  libreoffice-impress-nogui
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
  qt6-translations-l10n
  fonts-wqy-microhei fonts-arphic-uming fonts-arphic-ukai
  xvfb xauth xdotool
  at-spi2-core python3-pyatspi dbus-daemon
  python3 ffmpeg
  libsodium-dev
  libzip-dev libqt6svg6 desktop-file-utils shared-mime-info appstream
  clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# Ruffle comes through npm: Debian's npm only where no Node.js is installed already (a Node.js
# from elsewhere brings its own npm, and Debian's would conflict with it).
if ! command -v npm >/dev/null && ! command -v node >/dev/null; then
  missing+=(npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The Flash player for animations (checked against its pinned SHA-512); without it, Flash
# animations show a message page and everything else works.
bash scripts/fetch_ruffle.sh || echo "setup: Ruffle not installed; Flash animations will not play" >&2

BUILD_DIR="${BUILD_DIR:-build}"
BUILD_TYPE="${BUILD_TYPE:-Release}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" ${CMAKE_EXTRA_ARGS:-}
cmake --build "$BUILD_DIR" -j "$(nproc)"
