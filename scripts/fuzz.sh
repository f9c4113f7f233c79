#!/usr/bin/env bash
# Runs each libFuzzer target for a while (seconds, default 60). The seed corpus
# in fuzz/corpus/ is only read; what the fuzzer finds grows in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
seconds="${1:-60}"
if [ ! -f fuzz/CMakeLists.txt ]; then echo "no fuzz targets"; exit 0; fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DUMBRANE_FUZZ=ON -DUMBRANE_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_targets
status=0
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  mkdir -p "build-fuzz/corpus/$name" "build-fuzz/artifacts/$name"
  log="build-fuzz/$name.log"
  # The property-list reader gets inputs large enough for deep nesting.
  limit=4096
  [ "$name" = fuzz_plist ] && limit=262144
  if "$target" -max_total_time="$seconds" -max_len="$limit" -rss_limit_mb=2048 -artifact_prefix="build-fuzz/artifacts/$name/" \
       "build-fuzz/corpus/$name" "fuzz/corpus/$name" >"$log" 2>&1; then
    echo "$name: $(grep -E '^Done [0-9]+ runs' "$log" || tail -1 "$log")"
  else
    echo "$name: FAILED"
    grep -v '^#' "$log" | tail -40
    status=1
  fi
done
exit $status
