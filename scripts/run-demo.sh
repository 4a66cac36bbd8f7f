#!/usr/bin/env bash
# Builds Korvelin and opens the demo board in the window; without a display, runs the batch
# command on it and says where the output went.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVELIN_BENCH=OFF >/dev/null
cmake --build build --target korvelin

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec build/src/app/korvelin samples/demo.plt
fi
echo "no display: running the batch command on the demo board"
mkdir -p build/demo
build/src/app/korvelin subtract samples/demo.plt --drill samples/demo.drl -o build/demo/Newdemo.plt
