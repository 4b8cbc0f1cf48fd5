#!/usr/bin/env bash
# Installs what is missing (Debian packages) and builds into build/: the targets named as arguments
# (for example "lumoria"), or everything, tests and benchmarks included, when none are named.
# `setup.sh --packages-only [PACKAGE...]` installs what is missing, with the extra packages named, and builds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
packagesOnly=""
if [ "${1:-}" = "--packages-only" ]; then
  packagesOnly=1
  shift
fi

PACKAGES="build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libssl-dev googletest libgtest-dev libgmock-dev libbenchmark-dev libmimalloc-dev fonts-dejavu-core
  fonts-wqy-zenhei fonts-tlwg-garuda-ttf"
if [ -n "$packagesOnly" ]; then PACKAGES="$PACKAGES $*"; fi

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  if [ "$(id -u)" != "0" ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These Debian packages are missing:$missing" >&2
      echo "Neither root nor sudo is available here; as root, run:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends$missing" >&2
      echo "then run this script again." >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  echo "installing:$missing"
  $SUDO apt-get update
  # env inside sudo: sudo drops the caller's environment, and a prompt would stall an unattended set-up
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi

[ -z "$packagesOnly" ] || exit 0

cmake -S . -B build -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
if [ "$#" -gt 0 ]; then
  cmake --build build -j"$(nproc)" --target "$@"
else
  cmake --build build -j"$(nproc)"
fi
