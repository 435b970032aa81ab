#!/usr/bin/env bash
# Installs the Debian packages the game needs. Idempotent; runs as root or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev
  nlohmann-json3-dev
  libcurl4-openssl-dev
  libsqlite3-dev libssl-dev libcpp-httplib-dev
  zlib1g-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev libbullet-dev
  libasio-dev
  fonts-dejavu-core
  xvfb xauth
)
# Extra packages a caller needs on top (benchmarks, fuzzing), space separated.
if [ -n "${EXTRA_PACKAGES:-}" ]; then
  read -r -a extra <<< "$EXTRA_PACKAGES"
  PACKAGES+=("${extra[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "All packages already installed."
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if [ "${APT_UPDATED:-0}" != "1" ]; then $SUDO apt-get update; fi
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
