#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need.
# Only missing packages are installed; nothing is printed when all are there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-translations-l10n qt6-l10n-tools
  libgl-dev
  libgtest-dev googletest libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-urw-base35 fontconfig
  ghostscript poppler-utils
  libcups2-dev cups cups-client
  qt6-image-formats-plugins
  librsvg2-dev librsvg2-bin libcairo2-dev zlib1g-dev libtiff-dev
  desktop-file-utils shared-mime-info xdg-utils man-db groff-base libglib2.0-bin
  clang libclang-rt-14-dev
  xvfb xauth x11-apps imagemagick
  time
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
