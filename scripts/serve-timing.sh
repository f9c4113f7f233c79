#!/usr/bin/env bash
# Side by side in one run: a cold `umbrane render` of a scene (the program
# started, the device booted, the scene drawn and written) and the picture
# `umbrane serve` draws of the same scene after a switch through the Control
# Center module (the switch not timed), in turn, ROUNDS times; prints each
# pair and the median ratio. Usage: scripts/serve-timing.sh [PROGRAM] [SCENE] [ROUNDS]
set -euo pipefail
program="${1:-./build-release/umbrane}"
scene="${2:-home-screen}"
rounds="${3:-7}"
work="$(mktemp -d)"
trap 'kill -INT "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
"$program" render --root "$work/cold" --scene "$scene" --out "$work/cold.png" >/dev/null
"$program" serve --root "$work/served" >"$work/serve.out" &
server=$!
for _ in $(seq 600); do grep -q '^Serving' "$work/serve.out" 2>/dev/null && break; sleep 0.1; done
url="$(head -1 "$work/serve.out" | cut -d' ' -f2)"
curl -sf -o /dev/null "${url}scene/$scene.png"
now() { date +%s.%N; }
ratios=()
for i in $(seq "$rounds"); do
  start=$(now); "$program" render --root "$work/cold" --scene "$scene" --out "$work/cold.png" >/dev/null; cold=$(awk "BEGIN {print $(now) - $start}")
  curl -sf -o /dev/null -X POST "${url}toggle?via=module"
  start=$(now); curl -sf -o "$work/served.png" "${url}scene/$scene.png"; served=$(awk "BEGIN {print $(now) - $start}")
  ratio=$(awk "BEGIN {printf \"%.3f\", $served / $cold}")
  ratios+=("$ratio")
  echo "round $i: cold ${cold}s, served ${served}s, ratio $ratio"
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{a[NR]=$1} END {print "median ratio " a[int((NR+1)/2)]}'
