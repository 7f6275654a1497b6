#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${RUN_PACKAGES[@]}"

cmake --preset dev >/dev/null
cmake --build --preset dev --target quartaplot-cli
build/dev/quartaplot-cli summary resources/builtin-samples.txt
