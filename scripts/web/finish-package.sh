#!/usr/bin/env bash
# Completes a web package folder once the game's files (chibiroad.js, .wasm, .data) and the
# page's files from web/ are in it: draws the home-screen icons with the native game and
# writes the package's version into the service worker.
#   scripts/web/finish-package.sh NATIVE_CHIBIROAD CONTENT_DIR PACKAGE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$1
content=$2
package=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$game" --headless --script "$here/icon.chibi" --content "$content" --save-dir "$work/save" \
    --screenshot-dir "$work" > "$work/icon.log" || { cat "$work/icon.log"; exit 1; }
node "$here/make-icons.js" "$work/icon-source.png" "$package"
node "$here/stamp-worker.js" "$package"
