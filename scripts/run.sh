#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --parallel "$(nproc)"
if [ -x build/src/vorn ]; then
  exec build/src/vorn "$@"
else
  echo "The desktop program is not built yet: only the computing core and its tests exist so far."
fi
