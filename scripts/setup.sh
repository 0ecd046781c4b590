#!/usr/bin/env bash
# Installs the Debian packages the build needs (only the missing ones), then configures and
# builds one preset. Sourced by run.sh and test.sh.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang python3
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libimgui-dev libstb-dev libpugixml-dev nlohmann-json3-dev rapidjson-dev libcurl4-openssl-dev libsqlite3-dev
  libbox2d-dev libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-ui-core librsvg2-bin
)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build_preset() {
  local preset="$1"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}
