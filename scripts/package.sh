#!/usr/bin/env bash
# Builds the Debian package (dpkg-buildpackage -us -uc -b) and puts the .deb
# files into build/package, or into the folder given. It builds from a scratch
# copy of the tree, because dpkg-buildpackage writes its results into the
# parent folder of the tree it builds and leaves build files inside it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${PACKAGE_PACKAGES[@]}"

out=$(realpath -m "${1:-build/package}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # What git has or would add: the working copy without build folders.
    git ls-files -z --cached --others --exclude-standard |
        tar --null --files-from=- --ignore-failed-read -cf - | tar -xf - -C "$scratch/src"
else
    tar --exclude=./build --exclude='./obj-*' -cf - . | tar -xf - -C "$scratch/src"
fi

mkdir -p "$out"
rm -f "$out"/quartaplot*.deb
log="$out/build.log"
echo "Building the package (log: $log)"
if ! (cd "$scratch/src" &&
    DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b) >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "dpkg-buildpackage failed; the whole log is in $log" >&2
    exit 1
fi
mv "$scratch"/*.deb "$out"/
ls "$out"/*.deb
