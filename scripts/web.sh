#!/usr/bin/env bash
# Installs what is missing, builds the page (WebAssembly) and serves it on
# http://127.0.0.1:PORT/ (8000 unless given) until stopped. The page is the
# static files of build/web/site: any web server can serve them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${WEB_PACKAGES[@]}"
port=${1:-8000}

scripts/web-deps.sh
need_tool emcmake emcmake emscripten
need_tool python python3 python3
"$emcmake" cmake --preset web >/dev/null
cmake --build --preset web
echo "Quartaplot: http://127.0.0.1:$port/"
exec "$python" -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
