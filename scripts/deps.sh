# Sourced by run.sh, test.sh and package.sh: installs the Debian packages the project
# needs, or says how to.

# Everything the program needs to build and run.
RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-l10n-tools libgl-dev libfontconfig-dev libfreetype-dev
    zlib1g-dev libpng-dev libcairo2-dev fonts-ipafont-gothic fonts-ipaexfont-mincho qt6-translations-l10n)
# What building the Debian package needs (debian/control's Build-Depends).
PACKAGE_PACKAGES=("${RUN_PACKAGES[@]}" build-essential dpkg-dev debhelper qt6-base-private-dev
    desktop-file-utils appstream poppler-utils librsvg2-bin)
# What the page needs: its WebAssembly compiler, the tools that fetch and
# unpack zlib's and FreeType's Debian sources, the figure's font and the
# tool that cuts it, and a server for scripts/web.sh.
WEB_PACKAGES=(cmake ninja-build emscripten curl dpkg-dev fonts-ipafont-gothic python3 python3-fonttools)
# And what the tests, sanitizer builds, fuzzer, benchmarks, the package's
# check and the layout check need (locales: the definitions from which a test
# makes a decimal-comma locale).
TEST_PACKAGES=("${PACKAGE_PACKAGES[@]}" "${WEB_PACKAGES[@]}" clang libclang-rt-14-dev libbenchmark-dev
    lintian clang-format locales chromium chromium-driver python3-selenium)

need_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
