#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal
# build, once under AddressSanitizer + UndefinedBehaviorSanitizer, then the
# fuzzer for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${TEST_PACKAGES[@]}"

for preset in dev asan; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

echo "== fuzzing the file reading and the import (30 s)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus" "$corpus.log"' EXIT
# New inputs go to the scratch folder; the seeds in the repository stay as they are.
if ! build/fuzz/fuzz/fuzz_import -max_total_time=30 "$corpus" fuzz/corpus >"$corpus.log" 2>&1; then
    cat "$corpus.log"
    exit 1
fi
tail -n 1 "$corpus.log"
