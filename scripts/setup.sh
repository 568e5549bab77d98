#!/usr/bin/env bash
# Installs the Debian packages Chibi Road needs to build, test and play, if any is
# missing, and any further packages named as arguments (a test stage's own tools).
# Uses sudo only when not running as root.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config python3 clang-format clang-tidy
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev
  clang libclang-rt-14-dev
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
