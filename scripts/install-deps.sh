#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, and only what is missing,
# so that a fresh machine and a warm one take the same path.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3 ccache mold
  clang libclang-rt-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libpugixml-dev rapidjson-dev libssl-dev libsecret-1-dev zlib1g-dev
  qt6-base-dev xvfb xauth xdotool fonts-dejavu-core
  locales
  lrzsz
  rtklib
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The locale tests run numbers through a comma-decimal locale; generate one if none exists.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null 2>&1 || true
  fi
fi
