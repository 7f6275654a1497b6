#!/usr/bin/env bash
# The window opening the largest texts a file may hold (1 MiB) through
# データを読む: 1 MiB of line breaks, 512 Ki lines of "x", one line of 512 Ki
# fields, and 1 MiB of U+2028 (each a line break to the memo), beside the
# built-in data set. For each, build/dev/bench/window_open runs RUNS times
# (5) on the offscreen platform; printed are the medians of the open
# command (to the memo filled), of the paint after it and of the table's
# fields found at the pause in typing, and the largest peak of memory.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-5}
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
python3 - "$files" <<'PY'
import sys
folder = sys.argv[1]
texts = {
    "line-breaks": b"1\n" + b"\n" * ((1 << 20) - 2),
    "lines-of-x": b"x\n" * (512 * 1024),
    "one-line-of-fields": b"x," * (512 * 1024 - 1) + b"x\n",
    "line-separators": "\u2028".encode() * ((1 << 20) // 3),
}
for name, text in texts.items():
    open(f"{folder}/{name}.txt", "wb").write(text)
PY
cp resources/builtin-samples.txt "$files/built-in.txt"
for name in built-in line-breaks lines-of-x one-line-of-fields line-separators; do
    for ((run = 0; run < runs; run++)); do
        QT_QPA_PLATFORM=offscreen build/dev/bench/window_open "$files/$name.txt" 2>/dev/null
    done | awk -v name="$name" '
        { open[NR] = $2; paint[NR] = $5; fields[NR] = $8; if ($11 > peak) peak = $11 }
        function median(a,   n, i, j, t) {
            n = NR
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
            return a[int((n + 1) / 2)]
        }
        END { printf "%-19s open %4d ms, paint %3d ms, fields %3d ms, peak %3d MB (%d runs)\n",
                     name, median(open), median(paint), median(fields), peak, NR }'
done
