#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fetches Ruffle, the Flash player that runs inside the web view, through the npm client into
# third_party/ruffle/<version>/ (kept out of git). The package's tarball must match the SHA-512
# pinned here; a mismatch leaves nothing installed. Run from the repository root (setup.sh does).
set -euo pipefail

RUFFLE_VERSION=0.6.0
RUFFLE_SHA512=3f65f5cc310d06888bb766633dcb14cda0f1a11edf545d9ed54fdb8bb85b2004048e4ca4c658d2a06f0081bcb01ef9555732fd639b4864c46a0f0226df58e03c

DEST="third_party/ruffle/$RUFFLE_VERSION"
if [ -f "$DEST/.verified" ] && [ -f "$DEST/ruffle.js" ]; then
    exit 0
fi
if ! command -v npm >/dev/null; then
    echo "fetch_ruffle: npm is missing; Flash animations will not play" >&2
    exit 1
fi

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
echo "Fetching Ruffle $RUFFLE_VERSION"
(cd "$WORK" && npm pack --silent "@ruffle-rs/ruffle@$RUFFLE_VERSION" >/dev/null)
TARBALL="$(ls "$WORK"/*.tgz)"
GOT="$(sha512sum "$TARBALL" | cut -d' ' -f1)"
if [ "$GOT" != "$RUFFLE_SHA512" ]; then
    echo "fetch_ruffle: the Ruffle package does not match its pinned SHA-512; not installed" >&2
    exit 1
fi
mkdir -p "$WORK/unpacked"
tar -xzf "$TARBALL" -C "$WORK/unpacked" --no-same-owner
rm -rf "$DEST"
mkdir -p "$(dirname "$DEST")"
mv "$WORK/unpacked/package" "$DEST"
touch "$DEST/.verified"
echo "Ruffle $RUFFLE_VERSION installed in $DEST"
