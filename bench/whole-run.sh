#!/usr/bin/env bash
# Times a whole run of the synthetic city through outbrax-cli, log included.
#
#   bench/whole-run.sh [HOSTS] [CYCLES]      (defaults: 100000 hosts, 90 cycles)
#
# Writes the city as a model file to a scratch folder, runs its configuration
# "Bench" with seed 1, and prints host-cycles per second (HOSTS x CYCLES over
# the wall time of the whole run: loading, checking, allocating, placing, the
# cycles and writing the log, results and snapshot) and the log's size per
# infection. BUILD_DIR (default: build) is the build that holds outbrax-cli
# and outbrax_bench; KEEP=1 keeps the scratch folder.
set -euo pipefail

hosts=${1:-100000}
cycles=${2:-90}
source "$(dirname "$0")/city-run.sh"
city_run_prepare whole-run.sh "$hosts" "$cycles"

start=$(date +%s%N)
city_run
end=$(date +%s%N)

log_bytes=$(stat -c %s "$scratch/run.log")
# "records R, infections I"
read -r _ records _ infections < <("$bench" --count-infections "$scratch/run.log" | tr -d ',')

awk -v hosts="$hosts" -v cycles="$cycles" -v ns=$((end - start)) -v bytes="$log_bytes" \
    -v records="$records" -v infections="$infections" 'BEGIN {
    seconds = ns / 1e9
    printf "hosts %d, cycles %d, whole run %.2f s\n", hosts, cycles, seconds
    printf "host-cycles per second %.3g\n", hosts * cycles / seconds
    printf "log %d bytes, %d records, %d infections\n", bytes, records, infections
    if (infections > 0) printf "log bytes per infection %.0f\n", bytes / infections
    else print "log bytes per infection: no infections"
}'
