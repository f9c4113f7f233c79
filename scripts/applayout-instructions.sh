#!/usr/bin/env bash
# Instructions per pass of the BM_AppLayout screen, with the application
# library and without it, counted by callgrind (counts repeat, where times
# drift), in light and in dark mode, and their ratio.
#
# Usage: scripts/applayout-instructions.sh [BENCH]   (default: build-release/bench/umbrane_bench)
set -euo pipefail
bench=${1:-build-release/bench/umbrane_bench}
passes=101  # one warm pass, then the benchmark's 100 iterations
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

per_pass() {
    local name=$1 log
    log=$(valgrind --tool=callgrind --callgrind-out-file="$out/$name" --collect-atstart=no \
        --toggle-collect='*Screen::pass*' "$bench" --benchmark_filter="BM_AppLayoutSide/$name/" 2>&1)
    echo $(($(grep -o 'Collected : [0-9]*' <<<"$log" | awk '{print $3}') / passes))
}

printf '%-6s %10s %10s %8s\n' mode hooked unhooked ratio
for mode in light dark; do
    hooked=$(per_pass "${mode}_hooked")
    plain=$(per_pass "${mode}_unhooked")
    printf '%-6s %10d %10d %8.2f\n' "$mode" "$hooked" "$plain" "$(awk -v h="$hooked" -v u="$plain" 'BEGIN { print h / u }')"
done
