#!/usr/bin/env bash
# Completes a web package folder once the game's files (chibiroad.js, .wasm, .data) and the
# page's files from web/ are in it: draws the home-screen icons with the game itself (the web
# build's chibiroad_painter.js, the same game linked for node, playing icon.chibi headless)
# and writes the package's version into the service worker.
#   scripts/web/finish-package.sh PACKAGE_DIR [PAINTER_JS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
package=$(cd "$1" && pwd)
painter=${2:-$root/build/web/app/chibiroad_painter.js}
build=$(cd "$(dirname "$painter")/.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The painter (run beside its .data) sees the host's files under /host; it reads the art it
# painted for the package.
(cd "$(dirname "$painter")" && node --no-experimental-fetch "$painter" --headless --script "/host$here/icon.chibi" \
    --content "/host$root/content" --art-cache "/host$build/web-art" --save-dir "/host$work/save" \
    --screenshot-dir "/host$work" > "$work/icon.log" 2>&1) || { cat "$work/icon.log"; exit 1; }
node "$here/make-icons.js" "$work/icon-source.png" "$package"
node "$here/stamp-worker.js" "$package"
