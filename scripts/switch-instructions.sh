#!/usr/bin/env bash
# Instructions per listening view per dark-mode switch, counted by callgrind
# (counts repeat, where times drift): the BM_DarkModeSwitch work at 1,000 and
# at 10,000 views of each kind, the fixed cost taken out by the difference.
#
# Usage: scripts/switch-instructions.sh [BENCH] [KIND...]
#   (default: build-release/bench/umbrane_bench; plain_view label platter)
set -euo pipefail
bench=${1:-build-release/bench/umbrane_bench}
shift || true
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(plain_view label platter)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Instructions of one switch at N views: the total over the run divided by
# its switches (two before the timed iterations, then two an iteration).
per_switch() {
    local kind=$1 n=$2 log
    log=$(valgrind --tool=callgrind --callgrind-out-file="$out/$kind.$n" --collect-atstart=no \
        --toggle-collect='host::distributedPost*' "$bench" \
        --benchmark_filter="BM_DarkModeSwitch/$kind/$n/" 2>&1)
    local iterations collected
    iterations=$(grep -o 'iterations:[0-9]*' <<<"$log" | head -1 | cut -d: -f2)
    collected=$(grep -o 'Collected : [0-9]*' <<<"$log" | awk '{print $3}')
    echo $((collected / (2 + 2 * iterations)))
}

printf '%-12s %12s %12s\n' kind per_view fixed
for kind in "${kinds[@]}"; do
    small=$(per_switch "$kind" 1000)
    large=$(per_switch "$kind" 10000)
    per_view=$(((large - small) / 9000))
    printf '%-12s %12d %12d\n' "$kind" "$per_view" $((small - 1000 * per_view))
done
