#!/usr/bin/env bash
# Installs, from Debian's packages, everything the project needs to build,
# test and run. Quick when everything is already there.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache make pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqt6opengl6-dev libgl-dev
  libjpeg62-turbo-dev fonts-dejavu-core fonts-dejavu-extra
  python3 python3-ezdxf xvfb xauth openbox fvwm xdotool x11-utils
  qt6-translations-l10n qt6-qpa-plugins
  clang lld
  libreoffice-writer-nogui libreoffice-draw-nogui poppler-utils
)
# openbox, xdotool and x11-utils let the window tests run the program under
# Xvfb with a real window manager and read the stacking as it sees it; fvwm
# is a second window manager for them, one that stacks a window raised by a
# click and its dialogs in its own way (the focus following the pointer).
# clang (with its libFuzzer runtime) builds the fuzz harnesses with
# VORN_LIBFUZZER; the normal build uses g++, linking with lld (faster).

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
