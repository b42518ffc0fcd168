#!/usr/bin/env bash
# Installs the Debian packages that building and testing Quenvara need, when they are missing.
# --windows adds what the Windows build needs: the MinGW-w64 cross compiler (posix threads) and wine.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libfreetype-dev libpng-dev libstb-dev libsndfile1-dev
  libx11-dev libxtst-dev xvfb
)
if [ "${1:-}" = "--windows" ]; then
  # The cross-built libraries come from Debian's source packages (tools/cross-libs.sh).
  packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine64 xz-utils patch make)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
