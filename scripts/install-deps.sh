#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; apt-get runs only when one is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libwxgtk3.2-dev libwxgtk-media3.2-dev
  libboost-dev libboost-serialization-dev
  libcal3d12-dev
  libgl1-mesa-dev libglu1-mesa-dev libx11-dev libxrender-dev libxcomposite-dev mesa-common-dev libgl1-mesa-dri
  nlohmann-json3-dev
  libcairo2-dev libpango1.0-dev
  libcurl4-openssl-dev libssl-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox x11-utils poppler-utils imagemagick xdotool
  locales python3 ccache
  gettext fonts-wqy-microhei wx3.2-i18n
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Names with non-ASCII characters must survive the text archives: make sure a UTF-8 locale exists.
if ! locale -a 2>/dev/null | grep -qi '^c\.utf-\?8$'; then
  if ! locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$'; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO sed -i 's/^# *en_US.UTF-8/en_US.UTF-8/' /etc/locale.gen 2>/dev/null || true
    $SUDO locale-gen >/dev/null 2>&1 || true
  fi
fi
