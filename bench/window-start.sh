#!/usr/bin/env bash
# The window from start to its first painted figure beside the least Qt
# Widgets program that shows a 704 x 614 image, in one run, under Xvfb with
# a window manager (a display of their own unless DISPLAY is set). Needs
# hyperfine, xvfb and openbox (apt-get install hyperfine xvfb openbox).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/dev/bench
if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:77
    Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp &
    xvfb=$!
    trap 'kill $xvfb $wm 2>/dev/null' EXIT
    sleep 1
    openbox &
    wm=$!
    sleep 1
fi
hyperfine -N --warmup 3 --runs 30 "$bench/bare_window" "$bench/window_start"
