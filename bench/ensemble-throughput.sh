#!/usr/bin/env bash
# Ensemble throughput: replicates of the synthetic city per second with one
# job, with two, and (when mpirun is there and outbrax-cli has MPI) as two
# MPI ranks of one job each, through outbrax-cli ensemble.
#
#   bench/ensemble-throughput.sh [HOSTS] [CYCLES] [RUNS]   (defaults: 100000 hosts, 30 cycles, 32 runs)
#
# Prints, for each way, the wall time and replicates per second, then how
# many times the throughput of one job the others give and whether their
# summaries are identical. BUILD_DIR as for the other scripts; KEEP=1 keeps
# the scratch folder.
set -euo pipefail
source "$(dirname "$0")/city-run.sh"

hosts=${1:-100000}
cycles=${2:-30}
runs=${3:-32}
city_run_prepare ensemble-throughput.sh "$hosts" "$cycles"

declare -A seconds
# Runs the ensemble into $scratch/NAME with the words after NAME put before
# outbrax-cli (a launcher) and JOBS as --jobs; records its wall time.
time_ensemble() {
    local name=$1 jobs=$2
    shift 2
    local start
    start=$(date +%s%N)
    "$@" "$cli" ensemble "$scratch/city.obmf" --config Bench --runs "$runs" --seed 1 --jobs "$jobs" \
        --out "$scratch/$name" >/dev/null 2>"$scratch/$name.err" || {
        echo "ensemble-throughput.sh: outbrax-cli ensemble ($name) failed:" >&2
        cat "$scratch/$name.err" >&2
        exit 1
    }
    seconds[$name]=$(awk -v ns=$(($(date +%s%N) - start)) 'BEGIN { printf "%.3f", ns / 1e9 }')
    awk -v s="${seconds[$name]}" -v r="$runs" -v n="$name" -v h="$hosts" -v c="$cycles" \
        'BEGIN { printf "%s: %d replicates of %d hosts x %d cycles in %.2f s, %.2f replicates per second\n", n, r, h, c, s, r / s }'
}

compare() {
    local name=$1
    local same
    cmp -s "$scratch/jobs-1/summary.csv" "$scratch/$name/summary.csv" && same="identical" || same="DIFFERENT"
    awk -v one="${seconds[jobs-1]}" -v other="${seconds[$name]}" -v n="$name" -v same="$same" \
        'BEGIN { printf "%s gives %.2f times the throughput of one job; summary %s\n", n, one / other, same }'
}

time_ensemble jobs-1 1
time_ensemble jobs-2 2
compare jobs-2
if command -v mpirun >/dev/null && ldd "$cli" | grep -q libmpi; then
    time_ensemble mpirun-np-2 1 mpirun --allow-run-as-root --oversubscribe -np 2
    compare mpirun-np-2
else
    echo "mpirun: skipped (no mpirun, or outbrax-cli built without MPI)"
fi
