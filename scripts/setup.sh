#!/usr/bin/env bash
# Installs every Debian package the build, the tests (C++ and Python), the demo and the
# window's screenshot need.
# Idempotent: packages already present are left alone. Needs root (or sudo).
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  libopenmesh-dev libopencv-dev libann-dev libboost-graph-dev libcgal-dev libeigen3-dev
  libtbb-dev
  libglu1-mesa-dev libegl-dev libegl1-mesa-dev libgl1-mesa-dri libepoxy-dev
  libassimp-dev assimp-testmodels
  libpng-dev potrace ffmpeg libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
  qt6-base-dev libqt6opengl6-dev
  pybind11-dev python3-dev python3-numpy python3-pytest
  xvfb xauth openbox
  clang libclang-rt-14-dev libfuzzer-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
