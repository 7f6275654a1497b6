#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says
# (scripts/test.sh runs it); with --fix, lays them out so. After a merge,
# one run brings the tree back in line:
#     scripts/check-format.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
# Other versions lay some lines out otherwise.
version=$(clang-format --version | grep -o 'version [0-9]*' | grep -o '[0-9]*$')
[ "$version" = 14 ] || echo "check-format.sh: clang-format $version, not 14: differences may be the version's" >&2
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
elif ! clang-format --dry-run -Werror "${files[@]}" 2>/dev/null; then
    echo "C++ files not laid out as .clang-format says; scripts/check-format.sh --fix lays them out:" >&2
    for file in "${files[@]}"; do
        clang-format --dry-run -Werror "$file" 2>/dev/null || echo "  $file" >&2
    done
    exit 1
fi
