#!/usr/bin/env bash
# The demo with real web pages against the same demo with `--web placeholder`,
# run alternately so that a busy machine's drift weighs on both alike. Prints
# each run's wall and processor time and, per kind, the median with the lowest
# and highest, then the median of the per-pair ratios.
# Usage: scripts/demo-timing.sh [RUNS] [PROGRAM]   (default: 5, build-release/umbrane)
set -euo pipefail
runs=${1:-5}
program=${2:-build-release/umbrane}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# "WALL CPU": the command's wall time and the processor time it and every
# process it started took (user and system), in seconds. The shell's own
# count misses the browser's processes that outlive their parents when the
# browser is killed (they are reaped by init); perf's task clock, where perf
# can count, follows every process started.
if perf stat -e task-clock -x, -o /dev/null true >/dev/null 2>&1; then
    timed() {
        perf stat -e task-clock -o "$out/perf" "$@" >/dev/null 2>&1
        awk '$2 == "msec" && $3 == "task-clock" { gsub(",", "", $1); cpu = $1 / 1000 }
             $3 == "time" && $4 == "elapsed" { wall = $1 }
             END { printf "%.2f %.2f\n", wall, cpu }' "$out/perf"
    }
else
    timed() {
        local TIMEFORMAT='%R %U %S' line
        line=$({ time "$@" >/dev/null 2>&1; } 2>&1 | tail -1)
        awk '{ printf "%.2f %.2f\n", $1, $2 + $3 }' <<<"$line"
    }
fi

declare -a browser placeholder browserCpu placeholderCpu
for ((i = 0; i < runs; i++)); do
    read -r wall cpu < <(timed "$program" demo --web placeholder --out "$out/p")
    placeholder+=("$wall") placeholderCpu+=("$cpu")
    read -r wall cpu < <(timed "$program" demo --out "$out/b")
    browser+=("$wall") browserCpu+=("$cpu")
    echo "run $((i + 1)): placeholder ${placeholder[-1]} s (processor ${placeholderCpu[-1]} s)," \
         "browser ${browser[-1]} s (processor ${browserCpu[-1]} s)"
done

summary() {  # NAME UNIT VALUES...: median (lowest - highest)
    local name=$1 unit=$2
    shift 2
    printf '%s\n' "$@" | sort -g | awk -v name="$name" -v unit="$unit" '
        { v[NR] = $1 }
        END {
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%-16s median %.2f%s (%.2f - %.2f)\n", name, m, unit, v[1], v[NR]
        }'
}
ratios() {  # the per-pair ratios of two lists given as NAME_A NAME_B
    local -n a=$1 b=$2
    for ((i = 0; i < runs; i++)); do awk -v x="${a[i]}" -v y="${b[i]}" 'BEGIN { printf "%.4f\n", x / y }'; done
}
summary placeholder " s" "${placeholder[@]}"
summary browser " s" "${browser[@]}"
mapfile -t wallRatios < <(ratios browser placeholder)
summary "ratio" "x" "${wallRatios[@]}"
summary "placeholder cpu" " s" "${placeholderCpu[@]}"
summary "browser cpu" " s" "${browserCpu[@]}"
mapfile -t cpuRatios < <(ratios browserCpu placeholderCpu)
summary "cpu ratio" "x" "${cpuRatios[@]}"
