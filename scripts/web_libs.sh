#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_ttf, SDL2_image and zstd as static WebAssembly libraries from
# Debian's source packages, once, and prints the folder they are installed in.
#
# Emscripten's own ports download their sources, which this machine cannot do, so the
# sources come from Debian (the versions of the native -dev packages). They are fetched
# through temporary deb-src entries in an apt configuration of our own (same mirrors, suites
# and keyring as the system's sources): the system's sources and lists are never touched, and
# the entry goes with the temporary folder when the script ends, however it ends.
#
# The libraries land in ${XDG_CACHE_HOME:-~/.cache}/chibiroad-web/<versions>/ (installed
# there directly, since their CMake files keep the paths they were installed to). The file
# `built` is written as the very last step: a folder without it is what a killed run left,
# and is built again from scratch. A lock keeps two runs from building at once.
#
# Usage: scripts/web_libs.sh   (needs emscripten, cmake, ninja, dpkg-dev installed)
set -euo pipefail

JOBS=${CHIBI_JOBS:-4}
log() { echo "web-libs: $*" >&2; }

version_of() {
    apt-cache show --no-all-versions "$1" | sed -n 's/^Version: //p' | head -n 1
}

emcc_version() {
    emcc --version | head -n 1 | grep -oE '[0-9]+\.[0-9]+\.[0-9]+' | head -n 1
}

# The four source packages and the binary package whose version names each.
SOURCES=(libsdl2 freetype libsdl2-ttf libsdl2-image libzstd)
declare -A VERSION_PACKAGE=(
    [libsdl2]=libsdl2-dev [freetype]=libfreetype-dev
    [libsdl2-ttf]=libsdl2-ttf-dev [libsdl2-image]=libsdl2-image-dev [libzstd]=libzstd-dev
)

cache_key() {
    local key="emcc-$(emcc_version)" src
    for src in "${SOURCES[@]}"; do
        key+="_${src}-$(version_of "${VERSION_PACKAGE[$src]}")"
    done
    echo "${key//[^A-Za-z0-9._+-]/_}"
}

CACHE_ROOT=${XDG_CACHE_HOME:-$HOME/.cache}/chibiroad-web
KEY=$(cache_key)
PREFIX=$CACHE_ROOT/$KEY

mkdir -p "$CACHE_ROOT"
exec 9>"$CACHE_ROOT/.lock-$KEY"
flock 9
if [ -f "$PREFIX/built" ]; then
    echo "$PREFIX"
    exit 0
fi

rm -rf "$PREFIX"
WORK=$(mktemp -d "$CACHE_ROOT/.building-$KEY.XXXXXX")
keep_logs_on_failure() {
    local status=$?
    if [ "$status" -eq 0 ]; then
        rm -rf "$WORK"
    else
        rm -rf "$WORK/src" "$WORK/apt"
        log "failed (exit $status); build logs kept in $WORK"
    fi
}
trap keep_logs_on_failure EXIT
STAGE=$PREFIX
mkdir -p "$STAGE"

# The mirror of the system's Debian sources whose address ends in $1 ("debian",
# "debian-security"), else Debian's own.
debian_mirror() {
    local uri
    uri=$(grep -hE "^URIs:.*/$1/?\$" /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1 |
        awk '{print $2}')
    echo "${uri:-http://deb.debian.org/$1}"
}

fetch_sources() {
    local apt_dir=$WORK/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
    # The suites the installed -dev packages come from: a fix may have reached only updates
    # or security.
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    {
        echo "deb-src [signed-by=$keyring] $(debian_mirror debian) bookworm main"
        echo "deb-src [signed-by=$keyring] $(debian_mirror debian) bookworm-updates main"
        echo "deb-src [signed-by=$keyring] $(debian_mirror debian-security) bookworm-security main"
    } >"$apt_dir/sources.list"
    local opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root"
        -o "Debug::NoLocking=1")
    log "fetching sources: ${SOURCES[*]}"
    apt-get "${opts[@]}" -qq update
    local src
    mkdir -p "$WORK/src"
    for src in "${SOURCES[@]}"; do
        (cd "$WORK/src" && apt-get "${opts[@]}" -qq source --download-only \
            "$src=$(version_of "${VERSION_PACKAGE[$src]}")")
    done
    local dsc
    for dsc in "$WORK"/src/*.dsc; do
        (cd "$WORK/src" && dpkg-source --no-check -x "$dsc" >/dev/null)
    done
}

source_dir() {
    find "$WORK/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1
}

# Configures, builds and installs one CMake project into the staging prefix.
build_cmake() {
    local name=$1 dir=$2
    shift 2
    log "building $name"
    emcmake cmake -S "$dir" -B "$WORK/build-$name" -G Ninja -Wno-dev \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$STAGE" \
        -DCMAKE_PREFIX_PATH="$STAGE" -DCMAKE_FIND_ROOT_PATH="$STAGE" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$WORK/$name.log" 2>&1 ||
        { tail -n 40 "$WORK/$name.log" >&2; return 1; }
    cmake --build "$WORK/build-$name" -j "$JOBS" >>"$WORK/$name.log" 2>&1 &&
        cmake --install "$WORK/build-$name" >>"$WORK/$name.log" 2>&1 ||
        { tail -n 40 "$WORK/$name.log" >&2; return 1; }
}

fetch_sources

# Threads stay off: a page without cross-origin isolation headers has none.
build_cmake sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF &
sdl_pid=$!
build_cmake freetype "$(source_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
wait "$sdl_pid"
build_cmake sdl2_ttf "$(source_dir libsdl2-ttf)" -DSDL2_DIR="$STAGE/lib/cmake/SDL2" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# PNG read by the bundled stb_image and written by the bundled miniz: no libpng or zlib.
build_cmake sdl2_image "$(source_dir libsdl2-image)" -DSDL2_DIR="$STAGE/lib/cmake/SDL2" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

# zstd unpacks the painted art the package carries packed (its longer window finds what
# repeats between sprites, which gzip misses); no threads, no legacy formats.
build_cmake zstd "$(source_dir libzstd)/build/cmake" -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_SHARED=OFF \
    -DZSTD_BUILD_STATIC=ON -DZSTD_BUILD_TESTS=OFF -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF

touch "$PREFIX/built"
log "libraries in $PREFIX"
echo "$PREFIX"
