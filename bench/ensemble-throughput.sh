#!/usr/bin/env bash
# Ensemble throughput: replicates of the synthetic city per second with one
# job and with two, through outbrax-cli ensemble.
#
#   bench/ensemble-throughput.sh [HOSTS] [CYCLES] [RUNS]   (defaults: 100000 hosts, 30 cycles, 32 runs)
#
# Prints, for each --jobs, the wall time and replicates per second, then how
# many times the throughput of one job two give. BUILD_DIR as for the other
# scripts; KEEP=1 keeps the scratch folder.
set -euo pipefail
source "$(dirname "$0")/city-run.sh"

hosts=${1:-100000}
cycles=${2:-30}
runs=${3:-32}
city_run_prepare ensemble-throughput.sh "$hosts" "$cycles"

declare -A seconds
for jobs in 1 2; do
    start=$(date +%s%N)
    "$cli" ensemble "$scratch/city.obmf" --config Bench --runs "$runs" --seed 1 --jobs "$jobs" \
        --out "$scratch/jobs-$jobs" >/dev/null 2>"$scratch/jobs-$jobs.err" || {
        echo "ensemble-throughput.sh: outbrax-cli ensemble --jobs $jobs failed:" >&2
        cat "$scratch/jobs-$jobs.err" >&2
        exit 1
    }
    seconds[$jobs]=$(awk -v ns=$(($(date +%s%N) - start)) 'BEGIN { printf "%.3f", ns / 1e9 }')
    awk -v s="${seconds[$jobs]}" -v r="$runs" -v j="$jobs" -v h="$hosts" -v c="$cycles" \
        'BEGIN { printf "jobs %d: %d replicates of %d hosts x %d cycles in %.2f s, %.2f replicates per second\n", j, r, h, c, s, r / s }'
done
cmp -s "$scratch/jobs-1/summary.csv" "$scratch/jobs-2/summary.csv" && same="identical" || same="DIFFERENT"
awk -v one="${seconds[1]}" -v two="${seconds[2]}" -v same="$same" \
    'BEGIN { printf "two jobs give %.2f times the throughput of one; summaries %s\n", one / two, same }'
