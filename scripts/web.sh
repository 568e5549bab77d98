#!/usr/bin/env bash
# Builds the game for the browser and serves it, or writes the package to a folder.
#   scripts/web.sh [--port N]        build, then serve the package on http://127.0.0.1:N/
#                                    (default 8765) until interrupted
#   scripts/web.sh --build-only DIR  build and write the package into DIR
#   scripts/web.sh --report          build, then print what the package weighs, its first
#                                    frame and its frame rate in headless Chromium
# The package: chibiroad.js, chibiroad.wasm, chibiroad.data (content, fonts, painted art) and
# the page's files from web/. Installs the Debian packages it needs when they are missing
# (with sudo only when not root); the four libraries are built once into a cache
# (scripts/web_libs.sh). CHIBI_JOBS limits parallel build jobs (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

port=8765
package=""
build_only=false
report=false
while [ $# -gt 0 ]; do
    case $1 in
        --port) [ $# -ge 2 ] || usage; port=$2; shift 2 ;;
        --build-only) [ $# -ge 2 ] || usage; package=$2; build_only=true; shift 2 ;;
        --report) report=true; shift ;;
        -h | --help) usage ;;
        *) echo "web.sh: unknown argument $1" >&2; usage ;;
    esac
done
[[ $port =~ ^[0-9]+$ ]] || { echo "web.sh: --port needs a number, not \"$port\"" >&2; exit 2; }

install_missing() {
    local packages=(emscripten node-acorn cmake ninja-build python3 dpkg-dev fonttools fonts-dejavu-core
        nlohmann-json3-dev zstd) missing=() p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Writes the game's files and the page's into the folder $1.
write_package() {
    local out=$1 file
    mkdir -p "$out"
    cp build/web/app/chibiroad.js build/web/app/chibiroad.wasm build/web/app/chibiroad.data "$out/"
    for file in web/*; do
        [ "$(basename "$file")" = emscripten-pre.js ] && continue
        cp -R "$file" "$out/"
    done
    scripts/web/finish-package.sh "$out"
}

install_missing
# emcc's node reads Debian's acorn from here.
export NODE_PATH=/usr/share/nodejs
CHIBI_WEB_LIBS=$(CHIBI_JOBS=${CHIBI_JOBS:-4} scripts/web_libs.sh)
export CHIBI_WEB_LIBS
cmake --preset web -DCHIBI_WEB_LIBS="$CHIBI_WEB_LIBS" >/dev/null
cmake --build --preset web -j "${CHIBI_JOBS:-4}"

if $build_only; then
    write_package "$package"
    echo "web package in $package"
    exit 0
fi

package=build/web/package
rm -rf "$package"
write_package "$package"
if $report; then
    source scripts/web/report.sh
    web_report "$package"
    exit 0
fi
echo "Chibi Road at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$package"
