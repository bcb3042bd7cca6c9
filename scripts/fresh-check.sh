#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tries Calquor on a truly fresh Debian 12: a minimal root (made once with mmdebstrap and kept as
# a tarball) is unpacked anew for every run, so nothing installed by an earlier run or by hand on
# this machine can hide a missing install step.
#
#   scripts/fresh-check.sh [--no-sanitizers] [COMMIT]     clone COMMIT (default HEAD) into the
#                                                          root and run ./test.sh there
#   scripts/fresh-check.sh --package FILE.deb              install the package with apt in the
#                                                          root, use it, and remove it
#
# Needs root and the Debian archive (about 1 GB is downloaded per run). Not part of the test suite.
# FRESH_DIR (default /var/tmp/calquor-fresh) keeps the tarball and the roots.
set -euo pipefail

usage() {
  sed -n '7,11p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
}

SANITIZERS=1
PACKAGE=""
COMMIT=HEAD
while [ $# -gt 0 ]; do
  case "$1" in
    --no-sanitizers) SANITIZERS=0 ;;
    --package) PACKAGE="$(realpath "${2:?--package needs a .deb file}")"; shift ;;
    -h|--help) usage ;;
    -*) echo "fresh-check: unknown option $1" >&2; usage ;;
    *) COMMIT="$1" ;;
  esac
  shift
done
if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-check: run as root (it builds and enters a chroot)" >&2
  exit 2
fi

REPO="$(cd "$(dirname "$0")/.." && pwd)"
FRESH_DIR="${FRESH_DIR:-/var/tmp/calquor-fresh}"
TARBALL="$FRESH_DIR/bookworm-minimal.tar"
mkdir -p "$FRESH_DIR"

if [ ! -s "$TARBALL" ]; then
  command -v mmdebstrap >/dev/null ||
    { apt-get update -q && apt-get install -y -q --no-install-recommends mmdebstrap; }
  echo "fresh-check: making the minimal Debian 12 root (once)"
  mmdebstrap --variant=apt --format=tar --include=ca-certificates,git bookworm "$TARBALL.part" \
    "deb http://deb.debian.org/debian bookworm main" \
    "deb http://deb.debian.org/debian bookworm-updates main" \
    "deb http://deb.debian.org/debian-security bookworm-security main"
  mv "$TARBALL.part" "$TARBALL"
fi

ROOT="$(mktemp -d "$FRESH_DIR/root.XXXXXX")"
cleanup() {
  for m in dev sys proc; do
    umount -R "$ROOT/$m" 2>/dev/null || umount -lR "$ROOT/$m" 2>/dev/null || true
  done
  if [ -z "${FRESH_KEEP:-}" ]; then rm -rf --one-file-system "$ROOT"; else echo "kept $ROOT"; fi
}
trap cleanup EXIT
tar -xf "$TARBALL" -C "$ROOT"
mount -t proc proc "$ROOT/proc"
mount --rbind /sys "$ROOT/sys" && mount --make-rslave "$ROOT/sys"
mount --rbind /dev "$ROOT/dev" && mount --make-rslave "$ROOT/dev"
cp -L /etc/resolv.conf "$ROOT/etc/resolv.conf"
# The root trusts what this machine trusts (a proxy's certificate, for apt and npm alike).
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  cp /usr/local/share/ca-certificates/*.crt "$ROOT/usr/local/share/ca-certificates/"
fi
chroot "$ROOT" update-ca-certificates >/dev/null
ENV=(env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
     LANG=C.UTF-8 NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
     CALQUOR_SANITIZERS="$SANITIZERS")

started=$(date +%s)
if [ -n "$PACKAGE" ]; then
  cp "$PACKAGE" "$ROOT/tmp/"
  deb="/tmp/$(basename "$PACKAGE")"
  set +e
  chroot "$ROOT" "${ENV[@]}" bash -euxc '
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q '"$deb"'
    cd /tmp
    calquor --version
    calquor-calc --help | grep -q "^usage: calquor-calc"
    calquor --export x.png --formula "x*x-2"
    head -c 8 x.png | od -An -c | grep -q "P   N   G"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xdg-utils
    test "$(xdg-mime query default application/x-calquor-lesson)" = calquor.desktop
    grep -q "^application/x-calquor-lesson" /usr/share/mime/types
    grep -q "^Exec=calquor" /usr/share/applications/calquor.desktop
    test -f /usr/share/metainfo/io.calquor.calquor.metainfo.xml
    test -f /usr/share/man/man1/calquor.1.gz
    test -f /usr/share/man/man1/calquor-calc.1.gz
    test -f /usr/share/calquor/ruffle/ruffle.js
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -q calquor
    DEBIAN_FRONTEND=noninteractive apt-get autoremove -y -q >/dev/null
    for gone in /usr/bin/calquor /usr/bin/calquor-calc /usr/share/calquor \
                /usr/share/applications/calquor.desktop /usr/share/man/man1/calquor.1.gz; do
      test ! -e "$gone"
    done
  '
  status=$?
  set -e
else
  git clone -q --no-local "$REPO" "$ROOT/opt/calquor"
  git -C "$ROOT/opt/calquor" checkout -q "$(git -C "$REPO" rev-parse "$COMMIT")"
  echo "fresh-check: ./test.sh of $(git -C "$ROOT/opt/calquor" log --oneline -1) in a fresh root"
  set +e
  chroot "$ROOT" "${ENV[@]}" bash -c 'cd /opt/calquor && ./test.sh'
  status=$?
  set -e
fi
echo "fresh-check: $([ $status = 0 ] && echo PASSED || echo "FAILED (status $status)") in $(($(date +%s) - started)) s"
exit $status
