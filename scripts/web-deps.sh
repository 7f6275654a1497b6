#!/usr/bin/env bash
# Builds zlib (with its minizip), expat, FreeType and libqrencode for WebAssembly from
# Debian's source packages,
# of the versions the machine's apt sources hold now, once: into
# build/web-deps/prefix, which web builds find; anew when this script
# changes or apt's sources hold other versions. Run by web.sh and test.sh
# after the packages of WEB_PACKAGES are installed.
#
# apt fetches the sources as it fetches every package: from where the
# machine's sources name (their deb entries, read as deb-src), checked
# against the signed Release files, the Sources indexes and the .dsc; then
# dpkg-source checks every file against the .dsc. Nothing of the system's
# apt changes: the entries and their indexes live in build/web-deps/apt.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
for tool in emconfigure emmake emcmake emcc emar; do
    need_tool "$tool" "$tool" emscripten
done
need_tool dpkg_source dpkg-source dpkg-dev

deps=build/web-deps
apt=$PWD/$deps/apt
packages=(zlib expat freetype qrencode)

# The system's sources, every deb entry also a deb-src one: one-line entries
# ("deb [options] URI suite components") and deb822 stanzas ("Types: deb").
rm -rf "$apt/sources.list.d"
mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
eval "$(apt-config shell system_list Dir::Etc::SourceList/f system_parts Dir::Etc::SourceParts/d)"
one_line() { sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$1"; }
: >"$apt/sources.list"
[ -f "$system_list" ] && one_line "$system_list" >>"$apt/sources.list"
for file in "$system_parts"*.list; do
    [ -f "$file" ] && one_line "$file" >"$apt/sources.list.d/$(basename "$file")"
done
for file in "$system_parts"*.sources; do
    [ -f "$file" ] && sed -E 's/^Types:.*\bdeb\b.*$/Types: deb-src/I' "$file" >"$apt/sources.list.d/$(basename "$file")"
done
apt_options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/sources.list.d"
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User="$(id -un)"
    -o APT::Get::Only-Source=true)
if ! apt-get "${apt_options[@]}" -qq update; then
    echo "web-deps.sh: apt cannot fetch the source indexes of the machine's apt sources" >&2
    exit 1
fi

# The versions of each that apt's sources list, newest first: the build is
# done anew when they change (a point release, a security update).
declare -A listed
for package in "${packages[@]}"; do
    versions=$(apt-cache "${apt_options[@]}" showsrc "$package" 2>/dev/null |
        awk -v name="$package" '/^Package:/ {p = $2} /^Version:/ && p == name {print $2}' | sort -u)
    if [ -z "$versions" ]; then
        echo "web-deps.sh: apt's sources hold no source package '$package' (a deb-src entry of Debian's archive" \
            "is needed)" >&2
        exit 1
    fi
    ordered=
    while [ -n "$versions" ]; do
        newest=
        for version in $versions; do
            if [ -z "$newest" ] || dpkg --compare-versions "$version" gt "$newest"; then
                newest=$version
            fi
        done
        ordered+="$newest "
        versions=$(grep -vxF "$newest" <<<"$versions" || true)
    done
    listed[$package]=$ordered
done
stamp=$( (sha256sum "$0"; for package in "${packages[@]}"; do echo "$package ${listed[$package]}"; done) |
    sha256sum | cut -d' ' -f1)
[ "$(cat "$deps/prefix/.complete" 2>/dev/null)" = "$stamp" ] && exit 0
rm -rf "$deps/prefix" "$deps/build" "$deps/src" "$deps/download"
mkdir -p "$deps/download" "$deps/src" "$deps/prefix"

# The newest that can be fetched: apt checks what it fetches against the
# signed indexes, and dpkg-source each file against the .dsc. A version
# whose files the archive does not serve (an index can list what its mirror
# no longer holds) is said, and the next newest tried; any other failure, a
# file that does not match, stops the build.
built_from=()
for package in "${packages[@]}"; do
    fetched=
    for version in ${listed[$package]}; do
        log=$deps/download/$package.log
        if (cd "$deps/download" && apt-get "${apt_options[@]}" -qq source --download-only "$package=$version") \
            >"$log" 2>&1; then
            fetched=$version
            break
        fi
        sed 's/^/    /' "$log" >&2
        if grep '^E:' "$log" | grep -v -e ' 404 ' -e '^E: Failed to fetch some archives' | grep -q .; then
            echo "web-deps.sh: the source of $package $version cannot be fetched as apt's sources list it" >&2
            exit 1
        fi
        echo "web-deps.sh: warning: the archive does not serve the source of $package $version, which apt's" \
            "sources list" >&2
    done
    if [ -n "$fetched" ]; then
        version=$fetched
        built_from+=("$package $version, built from Debian's source package")
        if ! "$dpkg_source" -x "$deps/download/${package}_${version#*:}.dsc" "$deps/src/$package" \
            >"$deps/download/$package.log" 2>&1; then
            cat "$deps/download/$package.log" >&2
            echo "web-deps.sh: the source of $package $version does not match its .dsc" >&2
            exit 1
        fi
        echo "web-deps.sh: $package $version, from Debian's source package"
        continue
    fi
    # The newest version's upstream tarball alone, where the archive serves
    # it but not Debian's part (its packaging; qrencode's 4.1.1-1 on this
    # archive): checked against the signed Sources index as apt checks it,
    # built without Debian's patches, with upstream's licence.
    version=${listed[$package]%% *}
    upstream=$(apt-cache "${apt_options[@]}" showsrc "$package" 2>/dev/null |
        awk -v name="$package" -v version="$version" '/^Package:/ {p = $2} /^Version:/ {v = $2}
            /^Checksums-Sha256:/ {c = p == name && v == version; next} /^[^ ]/ {c = 0}
            c && $3 ~ /\.orig\.tar\.[a-z0-9]+$/ {print $1 "  " $3}' | head -n 1)
    if [ -z "$upstream" ] || ! (cd "$deps/download" && sha256sum --quiet -c - <<<"$upstream") >/dev/null 2>&1; then
        echo "web-deps.sh: no version of the source of $package can be had from apt's sources" >&2
        exit 1
    fi
    mkdir -p "$deps/src/$package/debian"
    tar -xf "$deps/download/${upstream##* }" -C "$deps/src/$package" --strip-components=1
    cp "$deps/src/$package/COPYING" "$deps/src/$package/debian/copyright"
    built_from+=("$package ${version%-*}, built from the upstream source of Debian's source package $version")
    echo "web-deps.sh: warning: $package ${version%-*}, the upstream source of Debian's $version, without" \
        "Debian's part, which the archive does not serve" >&2
done

prefix=$PWD/$deps/prefix
export NODE_PATH=/usr/share/nodejs # emcc's own scripts need Debian's node modules
# zlib's own configure: its CMake build wants files that Debian's source
# leaves out.
(cd "$deps/src/zlib" && "$emconfigure" ./configure --static >/dev/null && "$emmake" make -s libz.a)
mkdir -p "$prefix/include" "$prefix/lib"
cp "$deps/src/zlib/zlib.h" "$deps/src/zlib/zconf.h" "$prefix/include/"
cp "$deps/src/zlib/libz.a" "$prefix/lib/"

# minizip, from zlib's source as Debian builds libminizip: the reading of
# zip archives only.
minizip=$deps/src/zlib/contrib/minizip
mkdir -p "$deps/build/minizip"
for part in unzip ioapi; do
    "$emcc" -O2 -c -I"$prefix/include" "$minizip/$part.c" -o "$deps/build/minizip/$part.o"
done
"$emar" rcs "$prefix/lib/libminizip.a" "$deps/build/minizip/unzip.o" "$deps/build/minizip/ioapi.o"
cp "$minizip/unzip.h" "$minizip/ioapi.h" "$prefix/include/"

# expat, the parser alone: without DTDs, which no workbook needs (with them,
# Debian's patched source does not build for WebAssembly).
"$emcmake" cmake -S "$deps/src/expat/expat" -B "$deps/build/expat" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
    -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF -DEXPAT_DTD=OFF >/dev/null
cmake --build "$deps/build/expat" >/dev/null
cmake --install "$deps/build/expat" >/dev/null

# FreeType with the modules the figure's TrueType font and its one-bit
# glyphs need, and no others: the page's code is smaller and starts sooner.
cat >"$deps/src/freetype/include/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
EOF
"$emcmake" cmake -S "$deps/src/freetype" -B "$deps/build/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
cmake --build "$deps/build/freetype" >/dev/null
cmake --install "$deps/build/freetype" >/dev/null

# libqrencode, the library alone: its tool needs libpng, which the page
# does without.
"$emcmake" cmake -S "$deps/src/qrencode" -B "$deps/build/qrencode" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DWITH_TOOLS=OFF -DWITH_TESTS=OFF \
    -DWITHOUT_PNG=ON >/dev/null
cmake --build "$deps/build/qrencode" >/dev/null
cmake --install "$deps/build/qrencode" >/dev/null

# What the page is built from, for its licences: each library, its version
# and source on a line, and its Debian copyright file.
for package in "${packages[@]}"; do
    cp "$deps/src/$package/debian/copyright" "$prefix/$package.copyright"
done
printf '%s\n' "${built_from[@]}" >"$prefix/versions"
echo "$stamp" >"$prefix/.complete"
