#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test; then builds the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs it there too (the seeded
# random use of the program among it). CALQUOR_SANITIZERS=0 leaves that second pass out.
set -euo pipefail
cd "$(dirname "$0")"

# ccache makes rebuilds cheap where it is installed; it is not required.
LAUNCHER=""
if command -v ccache >/dev/null 2>&1; then
  LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
CMAKE_EXTRA_ARGS="${CMAKE_EXTRA_ARGS:-} $LAUNCHER"
source scripts/setup.sh
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600

if [ "${CALQUOR_SANITIZERS:-1}" = 0 ]; then
  exit 0
fi
ASAN_DIR="${ASAN_BUILD_DIR:-build-asan}"
# Leak reports are left out: Qt keeps its caches (fonts, plugins) to the end of the process. Set
# for the build too, where the test lists are read from the test programs.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
started=$(date +%s)
cmake -S . -B "$ASAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCALQUOR_SANITIZE=ON $LAUNCHER
cmake --build "$ASAN_DIR" -j "$(nproc)"
echo "sanitizer build: $(($(date +%s) - started)) s"
# The web engine does not run under the sanitizers: its tests carry the label "webengine". The
# screen-reader walk ("atspi") starts a display and an accessibility bus of its own and waits on
# them with fixed limits, which the sanitizers' slowness does not fit; it checks names, which the
# sanitizers do not change, and runs in the normal pass.
CALQUOR_NO_WEBENGINE=1 \
  ctest --test-dir "$ASAN_DIR" --output-on-failure -j "$(nproc)" --timeout 1200 -LE 'webengine|atspi'
echo "sanitizer build and run: $(($(date +%s) - started)) s"
