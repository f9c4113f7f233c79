#!/usr/bin/env bash
# Installs what is missing, builds, and runs the demo on a default simulated device.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DUMBRANE_BENCH=OFF >/dev/null
cmake --build build-release --target umbrane
./build-release/umbrane "$@"
