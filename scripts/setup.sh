#!/usr/bin/env bash
# Installs, from Debian's packages, everything the project needs to build,
# test and run. Quick when everything is already there.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache make pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqt6opengl6-dev libgl-dev
  libjpeg62-turbo-dev fonts-dejavu-core fonts-dejavu-extra
  python3 python3-ezdxf xvfb xauth x11-utils libxcb1-dev libxcb-xtest0-dev
  openbox fvwm icewm xfwm4 xfconf dbus-daemon fluxbox hsetroot metacity
  qt6-translations-l10n qt6-qpa-plugins
  clang lld
  libreoffice-writer-nogui libreoffice-draw-nogui poppler-utils
)
# The window tests run the program under Xvfb with each of six window
# managers of the distribution (openbox, fvwm, icewm, xfwm4, fluxbox,
# metacity: each stacks what a click raises and gives the keys in its own
# way; xfwm4 and metacity take their settings from a daemon on a session
# bus of their own; fluxbox sets its style's background with hsetroot, one
# of the setters it recommends, and without one pops a message up), read the
# desktop and click and type through XCB and its XTest extension (the
# program reads the stacking through XCB too); x11-utils brings xmessage,
# another program's window beside the program's.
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
