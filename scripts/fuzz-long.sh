#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for SECONDS (default 600), one
# after another, from the seeds in fuzz/ and the corpus that earlier runs
# kept in build/fuzz/corpora. Prints each run's closing figures; a crash
# stops the script with the fuzzer's report and leaves the input in
# build/fuzz/artifacts.
#     scripts/fuzz-long.sh [SECONDS [TARGET...]]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_import fuzz_workbook fuzz_options fuzz_reports fuzz_commands fuzz_render fuzz_link)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/artifacts
# The render target saves a figure per input: on a tmpfs where there is one.
scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for target in "${targets[@]}"; do
    case $target in
        fuzz_options) seeds=fuzz/options-corpus ;;
        fuzz_commands) seeds=fuzz/commands-corpus ;;
        fuzz_link) seeds=fuzz/link-corpus ;;
        fuzz_workbook) seeds=fuzz/workbook-corpus ;;
        *) seeds=fuzz/corpus ;;
    esac
    corpus=build/fuzz/corpora/$target
    mkdir -p "$corpus"
    echo "== $target ($seconds s)"
    # New inputs go to the kept corpus; the seeds in the repository stay as they are.
    # Workbooks state their own sizes and counts: an expansion made before
    # it is charged shows as an allocation or an input beyond these bounds.
    bounds=()
    [ "$target" != fuzz_workbook ] || bounds=(-malloc_limit_mb=64 -rss_limit_mb=1024 -timeout=5 -dict=fuzz/workbook.dict)
    if ! TMPDIR=$scratch build/fuzz/fuzz/$target -max_total_time="$seconds" "${bounds[@]}" \
        -artifact_prefix="build/fuzz/artifacts/$target-" "$corpus" "$seeds" >"$scratch/$target.log" 2>&1; then
        cat "$scratch/$target.log"
        exit 1
    fi
    grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)' "$scratch/$target.log" | tail -n 1 || true
    grep -E '^Done [0-9]+ runs' "$scratch/$target.log" || true
done
