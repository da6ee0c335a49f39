#!/usr/bin/env bash
# Measures the peak resident memory of a whole run of the synthetic city
# through outbrax-cli.
#
#   bench/peak-memory.sh [HOSTS] [CYCLES]      (defaults: 1000000 hosts, 30 cycles)
#
# Writes the city as a model file to a scratch folder, runs its configuration
# "Bench" with seed 1 under /usr/bin/time, and prints the peak resident set
# of the whole process (loading, checking, allocating, placing, the cycles
# and writing the log, results and snapshot) in megabytes and in bytes per
# host, and the wall time of the run. BUILD_DIR (default: build) is the
# build that holds outbrax-cli and outbrax_bench; KEEP=1 keeps the scratch
# folder.
set -euo pipefail

hosts=${1:-1000000}
cycles=${2:-30}
source "$(dirname "$0")/city-run.sh"
if [ ! -x /usr/bin/time ]; then
    echo "peak-memory.sh: /usr/bin/time not found" >&2
    exit 2
fi
city_run_prepare peak-memory.sh "$hosts" "$cycles"

# time writes "peak-KB wall-seconds" to its own file.
city_run /usr/bin/time -o "$scratch/time.out" -f "%M %e"
read -r peak_kb seconds < <(tail -n 1 "$scratch/time.out")

awk -v hosts="$hosts" -v cycles="$cycles" -v kb="$peak_kb" -v seconds="$seconds" 'BEGIN {
    printf "hosts %d, cycles %d, whole run %.2f s\n", hosts, cycles, seconds
    printf "peak resident %.1f MB, %.1f bytes per host\n", kb / 1024, kb * 1024 / hosts
}'
