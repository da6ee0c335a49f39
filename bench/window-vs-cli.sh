#!/usr/bin/env bash
# How much slower a run is in the desktop program than with outbrax-cli:
# the same synthetic city, configuration and seed, run both ways.
#
#   bench/window-vs-cli.sh [HOSTS] [CYCLES]     (defaults: 100000 hosts, 90 cycles)
#
# BUILD_DIR (default: build) holds outbrax-cli, outbrax_bench and
# outbrax_window_bench.
set -euo pipefail

hosts=${1:-100000}
cycles=${2:-90}
build=${BUILD_DIR:-build}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/outbrax-window-vs-cli.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

"$build/bench/outbrax_bench" --write-model "$scratch/city.obmf" "$hosts" "$cycles"

start=$(date +%s%N)
"$build/src/cli/outbrax-cli" run "$scratch/city.obmf" --config Bench --seed 1 --quiet --results "$scratch/cli" >/dev/null
cli=$(( ($(date +%s%N) - start) / 1000000 ))

# Settings of its own: the program reopens the model it had open last, and
# a model still open would make it ask before opening the city.
window_s=$(XDG_CONFIG_HOME="$scratch/config" "$build/bench/outbrax_window_bench" "$scratch/city.obmf" Bench 1 \
    "$scratch/window" 2>/dev/null | tail -1)
window=$(awk -v s="$window_s" 'BEGIN { printf "%d", s * 1000 }')

cmp -s "$scratch/cli.rpx" "$scratch/window.rpx" && same="identical" || same="DIFFERENT"
echo "hosts $hosts cycles $cycles: outbrax-cli ${cli} ms, window ${window} ms," \
     "ratio $(awk -v w="$window" -v c="$cli" 'BEGIN { printf "%.2f", w / c }'), results $same"
