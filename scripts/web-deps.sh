#!/usr/bin/env bash
# Builds zlib and FreeType for WebAssembly from Debian's source packages of
# the versions Debian 12 runs (checked against their .dsc), once: into
# build/web-deps/prefix, which web builds find; anew when this script
# changes. Run by web.sh and test.sh after the packages of WEB_PACKAGES are
# installed.
set -euo pipefail
stamp=$(sha256sum "$0" | cut -d' ' -f1)
cd "$(dirname "$0")/.."

deps=build/web-deps
pool=http://deb.debian.org/debian/pool/main
# name, .dsc path in the pool
sources=(
    "zlib z/zlib/zlib_1.2.13.dfsg-1.dsc"
    "freetype f/freetype/freetype_2.12.1+dfsg-5+deb12u4.dsc"
)
[ "$(cat "$deps/prefix/.complete" 2>/dev/null)" = "$stamp" ] && exit 0
rm -rf "$deps/prefix" "$deps/build"

export NODE_PATH=/usr/share/nodejs # emcc's own scripts need Debian's node modules
mkdir -p "$deps/download" "$deps/src"
for entry in "${sources[@]}"; do
    read -r name dsc <<<"$entry"
    dir="$deps/download"
    curl -sSf -o "$dir/$(basename "$dsc")" "$pool/$dsc"
    # The files the .dsc lists, by the names it gives them; dpkg-source
    # checks each against the .dsc's checksums.
    for file in $(sed -n '/^Files:/,/^[^ ]/p' "$dir/$(basename "$dsc")" | awk '/^ / && NF == 3 {print $3}'); do
        [ -f "$dir/$file" ] || curl -sSf -o "$dir/$file" "$pool/$(dirname "$dsc")/$file"
    done
    rm -rf "${deps:?}/src/$name"
    dpkg-source --no-check -x "$dir/$(basename "$dsc")" "$deps/src/$name" >/dev/null
done

prefix=$PWD/$deps/prefix
# zlib's own configure: its CMake build wants files that Debian's source
# leaves out.
(cd "$deps/src/zlib" && emconfigure ./configure --static >/dev/null && emmake make -s libz.a)
mkdir -p "$prefix/include" "$prefix/lib"
cp "$deps/src/zlib/zlib.h" "$deps/src/zlib/zconf.h" "$prefix/include/"
cp "$deps/src/zlib/libz.a" "$prefix/lib/"

# FreeType with the modules the figure's TrueType font and its one-bit
# glyphs need, and no others: the page's code is smaller and starts sooner.
cat >"$deps/src/freetype/include/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
EOF
emcmake cmake -S "$deps/src/freetype" -B "$deps/build/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
cmake --build "$deps/build/freetype" >/dev/null
cmake --install "$deps/build/freetype" >/dev/null
echo "$stamp" >"$prefix/.complete"
