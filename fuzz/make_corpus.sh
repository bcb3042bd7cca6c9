#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the seed corpus into the folder given (default: corpus/ beside this script): every line
# of seeds.txt once in degrees and once in radians, with x = 2 and pi added.
set -e
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/corpus}
mkdir -p "$out"
n=0
while IFS= read -r line; do
    n=$((n + 1))
    printf '\003\003%s' "$line" > "$out/seed_deg_$n"
    printf '\007\003%s' "$line" > "$out/seed_rad_$n"
done < "$here/seeds.txt"
printf '\003\003%s' "2	+3" > "$out/seed_tab"
echo "$((n * 2 + 1)) seeds in $out"
