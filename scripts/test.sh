#!/usr/bin/env bash
# Installs what is missing, checks the layout of the C++ files, builds, and
# runs every test: once in the normal build, once under AddressSanitizer +
# UndefinedBehaviorSanitizer, the page built for WebAssembly in Chromium,
# Firefox ESR and WebKitGTK against quartaplot-cli and measured with
# axe-core, once more in the Debian package's build (with its hardening
# flags), which lintian then checks; then each fuzz target for a bounded
# time (scripts/fuzz-long.sh runs them longer).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${TEST_PACKAGES[@]}"

echo "== layout of the C++ files"
scripts/check-format.sh

for preset in dev asan; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

echo "== the page: WebAssembly, in Chromium, Firefox ESR and WebKitGTK"
scripts/web-deps.sh
need_tool emcmake emcmake emscripten
need_python python selenium python3-selenium
# axe-core, which the tests load into the page, as tests/web/package-lock.json pins it.
command -v npm >/dev/null || need_packages npm
npm ci --prefix tests/web --no-audit --no-fund
"$emcmake" cmake --preset web >/dev/null
cmake --build --preset web
for engine in chromium firefox; do
    echo "-- $engine"
    "$python" tests/web/test_page.py build/web/site build/dev/quartaplot-cli "$engine"
done
# WebKitGTK draws on a display: Xvfb's.
echo "-- webkit"
xvfb-run --auto-servernum --server-args="-screen 0 1280x900x24" \
    "$python" tests/web/test_page.py build/web/site build/dev/quartaplot-cli webkit

echo "== the Debian package"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
package_start=$SECONDS
scripts/package.sh "$scratch/package"
deb=$(ls "$scratch"/package/quartaplot_*.deb)
# Informational tags are shown too; errors and warnings fail the run.
lintian --display-info --fail-on error,warning "$deb"
dpkg-deb --field "$deb" Depends Recommends
dpkg-deb --contents "$deb"
dpkg-deb -x "$deb" "$scratch/root"
"$scratch/root/usr/bin/quartaplot-cli" summary --json resources/builtin-samples.txt >/dev/null
"$scratch/root/usr/bin/quartaplot-cli" explain --method=all resources/builtin-samples.txt >/dev/null
"$scratch/root/usr/bin/quartaplot-cli" render -o "$scratch/figure.png" resources/builtin-samples.txt
"$scratch/root/usr/bin/quartaplot-cli" render -o "$scratch/figure.pdf" resources/builtin-samples.txt
"$scratch/root/usr/bin/quartaplot-cli" link --base=https://school.example.jp/quartaplot/ --qr="$scratch/link.png" \
    resources/builtin-samples.txt >/dev/null
echo "the unpacked quartaplot-cli summarises, explains, draws and links the built-in data set"
echo "the package step took $((SECONDS - package_start)) s"

echo "== fuzzing: every target for 20 s"
scripts/fuzz-long.sh 20
