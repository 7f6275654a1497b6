#!/usr/bin/env bash
# The window from start to its first painted figure beside the least Qt
# Widgets program that shows a 704 x 614 image, run in turns, under Xvfb
# with a window manager (a display of their own unless DISPLAY is set). Each
# program writes its time to its first paint (bench/FirstPaint.h). Needs
# xvfb and openbox (apt-get install xvfb openbox). RUNS runs each (30).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/dev/bench
runs=${RUNS:-30}
if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:77
    Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp 2>/dev/null &
    xvfb=$!
    sleep 1
    openbox 2>/dev/null &
    wm=$!
    trap 'kill $xvfb $wm 2>/dev/null' EXIT
    sleep 1
fi
times=$(mktemp -d)
trap 'rm -rf "$times"; kill ${xvfb:-} ${wm:-} 2>/dev/null || true' EXIT
for ((run = 0; run < runs + 3; run++)); do # the first three warm the caches
    for program in bare_window window_start; do
        time=$(QUARTAPLOT_BENCH_START=$(date +%s%N) "$bench/$program" 2>/dev/null)
        [ "$run" -ge 3 ] && echo "$time" >>"$times/$program"
    done
done
for program in bare_window window_start; do
    sort -n "$times/$program" | awk -v name="$program" '
        { t[NR] = $1; sum += $1 }
        END { printf "%-13s mean %.1f ms, median %.1f ms, min %.1f ms (%d runs)\n", name, sum / NR, t[int((NR + 1) / 2)], t[1], NR }'
done
awk 'FNR == 1 { file++ } { sum[file] += $1; n[file]++ }
     END { printf "window / bare: %.2f (means)\n", (sum[2] / n[2]) / (sum[1] / n[1]) }' \
    "$times/bare_window" "$times/window_start"
