#!/usr/bin/env bash
# Runs the libFuzzer targets for a while (seconds, default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
seconds="${1:-60}"
if [ ! -f fuzz/CMakeLists.txt ]; then echo "no fuzz targets"; exit 0; fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DUMBRANE_FUZZ=ON -DUMBRANE_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_targets
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 fuzz/corpus/"$(basename "$target")" 2>&1 | tail -3
done
