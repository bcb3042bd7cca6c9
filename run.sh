#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts Calquor with the bundled content.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
BIN="$(cd "$BUILD_DIR" && pwd)/shell/calquor"
# The program opens its data folders from the directory it starts in.
cd content
exec "$BIN" "$@"
