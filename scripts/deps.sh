# Sourced by run.sh, test.sh and package.sh: installs the Debian packages the project
# needs, or says how to.

# Everything the program needs to build and run.
RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-l10n-tools libgl-dev libfontconfig-dev libfreetype-dev
    zlib1g-dev libpng-dev libcairo2-dev libminizip-dev libexpat1-dev libqrencode-dev fonts-ipafont-gothic
    fonts-ipaexfont-mincho qt6-translations-l10n)
# What building the Debian package needs (debian/control's Build-Depends).
PACKAGE_PACKAGES=("${RUN_PACKAGES[@]}" build-essential dpkg-dev debhelper qt6-base-private-dev
    desktop-file-utils appstream poppler-utils librsvg2-bin zbar-tools)
# What the page needs: its WebAssembly compiler, the tool that unpacks
# zlib's and FreeType's Debian sources (apt fetches them), the figure's
# font and the tool that cuts it, and a server for scripts/web.sh.
WEB_PACKAGES=(cmake ninja-build emscripten dpkg-dev fonts-ipafont-gothic python3 python3-fonttools)
# And what the tests, sanitizer builds, fuzzer, benchmarks, the package's
# check and the layout check need (locales: the definitions from which a test
# makes a decimal-comma locale).
TEST_PACKAGES=("${PACKAGE_PACKAGES[@]}" "${WEB_PACKAGES[@]}" clang libclang-rt-14-dev libbenchmark-dev
    lintian clang-format locales chromium chromium-driver python3-selenium firefox-esr webkit2gtk-driver xvfb xauth)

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

# The path of COMMAND on PATH into the variable VARIABLE, or an error that
# names the Debian package that has it.
#     need_tool VARIABLE COMMAND PACKAGE
need_tool() {
    local found_tool
    if ! found_tool=$(command -v "$2"); then
        echo "$2 is not on PATH: it comes with Debian's package $3" >&2
        exit 1
    fi
    printf -v "$1" '%s' "$found_tool"
}

# The first python3 on PATH that imports MODULE (Debian's modules are for
# Debian's python3, which another one on PATH may hide), or an error.
#     need_python VARIABLE MODULE PACKAGE
need_python() {
    local found_python
    for found_python in $(type -ap python3); do
        if "$found_python" -c "import $2" 2>/dev/null; then
            printf -v "$1" '%s' "$found_python"
            return 0
        fi
    done
    echo "no python3 on PATH imports $2: it comes with Debian's package $3" >&2
    exit 1
}
