#!/usr/bin/env bash
# The demo with real web pages against the same demo with `--web placeholder`,
# run alternately so that a busy machine's drift weighs on both alike. Prints
# each run's wall time and, per kind, the median with the lowest and highest.
# Usage: scripts/demo-timing.sh [RUNS] [PROGRAM]   (default: 5, build-release/umbrane)
set -euo pipefail
runs=${1:-5}
program=${2:-build-release/umbrane}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

wall() {  # seconds the command took, as a decimal
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

declare -a browser placeholder
for ((i = 0; i < runs; i++)); do
    placeholder+=("$(wall "$program" demo --web placeholder --out "$out/p")")
    browser+=("$(wall "$program" demo --out "$out/b")")
    echo "run $((i + 1)): placeholder ${placeholder[-1]} s, browser ${browser[-1]} s"
done

summary() {  # NAME VALUES...: median (lowest - highest)
    local name=$1
    shift
    printf '%s\n' "$@" | sort -g | awk -v name="$name" '
        { v[NR] = $1 }
        END {
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%-12s median %.2f s (%.2f - %.2f)\n", name, m, v[1], v[NR]
        }'
}
summary placeholder "${placeholder[@]}"
summary browser "${browser[@]}"
ratios=()
for ((i = 0; i < runs; i++)); do ratios+=("$(echo "${browser[i]} / ${placeholder[i]}" | bc -l)"); done
printf '%s\n' "${ratios[@]}" | sort -g | awk '
    { v[NR] = $1 }
    END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "ratio        median %.2fx (%.2f - %.2f), browser / placeholder per pair\n", m, v[1], v[NR]
    }'
