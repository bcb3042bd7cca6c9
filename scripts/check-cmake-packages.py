#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every CMake package the build finds is complete on a fresh machine.

A CMake package's targets file checks that each file its imported targets name exists, and stops
the configure step when one is missing. Such a file may belong to a Debian package that the -dev
package does not depend on (libzip-dev names the zipcmp program, which is a package of its own):
a machine where it was installed by hand configures, a fresh one does not. This check reads every
file the found packages name and fails unless it belongs to a package of scripts/setup.sh's list
or to one of their dependencies (or to the essential base every Debian has).

usage: check-cmake-packages.py SOURCE_DIR BUILD_DIR
The files are those that the targets files of the packages CMake found (BUILD_DIR's cache)
require for the imported targets the configure step made (BUILD_DIR/imported-targets.txt). Exit 0: complete; 1: a file outside the list; 77: not Debian.
"""
import glob
import os
import re
import subprocess
import sys

def setup_packages(source_dir):
    text = open(os.path.join(source_dir, "scripts", "setup.sh"), encoding="utf-8").read()
    block = re.search(r"^PACKAGES=\((.*?)^\)", text, re.S | re.M)
    if not block:
        sys.exit("check-cmake-packages: no PACKAGES=( ... ) list in scripts/setup.sh")
    names = []
    for line in block.group(1).splitlines():
        names += line.split("#", 1)[0].split()
    return names


def installed_packages():
    """Name -> (depends, provides, essential) of every installed package."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f",
         "${Package}\t${Status}\t${Essential}\t${Priority}\t${Depends}, ${Pre-Depends}\t"
         "${Provides}\n"],
        check=True, capture_output=True, text=True).stdout
    packages = {}
    for line in out.splitlines():
        name, status, essential, priority, depends, provides = line.split("\t")
        if not status.endswith(" installed"):
            continue
        alternatives = []
        for group in depends.split(","):
            choice = [re.sub(r"[:\s(].*", "", a.strip()) for a in group.split("|")]
            choice = [c for c in choice if c]
            if choice:
                alternatives.append(choice)
        provided = [re.sub(r"[:\s(].*", "", p.strip()) for p in provides.split(",") if p.strip()]
        base = essential == "yes" or priority == "required"
        packages[name] = (alternatives, provided, base)
    return packages


def closure(wanted, packages):
    providers = {}
    for name, (_, provided, _) in packages.items():
        for p in provided:
            providers.setdefault(p, []).append(name)
    found = set()
    todo = [n for n in wanted if n in packages]
    todo += [n for n, (_, _, base) in packages.items() if base]
    while todo:
        name = todo.pop()
        if name in found:
            continue
        found.add(name)
        for choice in packages[name][0]:
            for alt in choice:
                for real in ([alt] if alt in packages else []) + providers.get(alt, []):
                    todo.append(real)
    return found


def owned_files(names):
    files = set()
    for name in names:
        for lst in glob.glob(f"/var/lib/dpkg/info/{name}.list") + \
                glob.glob(f"/var/lib/dpkg/info/{name}:*.list"):
            with open(lst, encoding="utf-8", errors="surrogateescape") as f:
                files.update(line.rstrip("\n") for line in f)
    return files


def imported_targets(build_dir):
    manifest = os.path.join(build_dir, "imported-targets.txt")
    if not os.path.exists(manifest):
        sys.exit(f"check-cmake-packages: {manifest} is missing; configure the build first")
    return {line.strip() for line in open(manifest, encoding="utf-8") if line.strip()}


def package_dirs(build_dir):
    """The folders of the packages CMake found (the *_DIR entries of the cache)."""
    dirs = set()
    for line in open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8",
                     errors="replace"):
        m = re.match(r"[A-Za-z0-9_.+-]+_DIR:PATH=(/.+)$", line.strip())
        if m and os.path.isdir(m.group(1)):
            dirs.add(os.path.realpath(m.group(1)))
    return sorted(dirs)


CHECK = re.compile(r"list\(APPEND\s+_(?:cmake_import_check_files_for_|IMPORT_CHECK_FILES_FOR_)"
                   r"(\S+)\s+([^)]*)\)")


def checked_files(directory):
    """Target -> the files the targets files of a package folder require to exist."""
    texts = {cmake: open(cmake, encoding="utf-8", errors="replace").read()
             for cmake in glob.glob(os.path.join(directory, "*.cmake"))}
    prefix = None
    for cmake, text in texts.items():
        if 'get_filename_component(_IMPORT_PREFIX "${CMAKE_CURRENT_LIST_FILE}" PATH)' in text:
            prefix = os.path.dirname(cmake)
            for _ in range(text.count(
                    'get_filename_component(_IMPORT_PREFIX "${_IMPORT_PREFIX}" PATH)')):
                prefix = os.path.dirname(prefix)
            break
    result = {}
    for text in texts.values():
        for m in CHECK.finditer(text):
            for path in re.findall(r'"([^"]+)"', m.group(2)):
                if "${_IMPORT_PREFIX}" in path and prefix:
                    path = path.replace("${_IMPORT_PREFIX}", prefix)
                result.setdefault(m.group(1), []).append(path)
    return result


def aliases(path):
    """The names dpkg may have recorded a file under (merged /usr, symlinked folders)."""
    names = {path, os.path.normpath(path)}
    for p in list(names):
        if p.startswith("/usr/"):
            names.add(p[4:])
        else:
            names.add("/usr" + p)
    if os.path.exists(path):
        names.add(os.path.realpath(path))
    return names


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    if not os.path.isdir("/var/lib/dpkg/info"):
        print("check-cmake-packages: skipped (not a Debian system)")
        return 77
    source_dir, build_dir = (os.path.abspath(a) for a in sys.argv[1:])
    have = owned_files(closure(setup_packages(source_dir), installed_packages()))
    targets = imported_targets(build_dir)
    checked = faults = 0
    for directory in package_dirs(build_dir):
        for target, paths in checked_files(directory).items():
            if target not in targets:
                continue
            for path in paths:
                checked += 1
                if not aliases(path) & have:
                    faults += 1
                    print(f"{target} requires {path}, which no package of scripts/setup.sh "
                          f"or their dependencies installs")
    print(f"check-cmake-packages: {len(targets)} imported targets, {checked} files they require, "
          f"{faults} outside the package list")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
