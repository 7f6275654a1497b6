#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${RUN_PACKAGES[@]}"

cmake --preset dev >/dev/null
cmake --build --preset dev --target quartaplot
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the window on (DISPLAY is not set)." >&2
    exit 1
fi
exec build/dev/quartaplot
