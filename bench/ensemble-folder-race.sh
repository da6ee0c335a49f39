#!/usr/bin/env bash
# Two ensembles started together never both write into one folder.
#
#   bench/ensemble-folder-race.sh [TRIALS]   (default: 200)
#
# Each trial starts two `outbrax-cli ensemble` of the example model at once,
# first both with --out naming the same new folder (seeds 100 and 200), then
# both with the default folder (made in the same second, the same name
# proposed). Counts the trials where both succeeded into one folder, which
# must be none, and checks that the folder's summary is that of the ensemble
# that succeeded. Exits 1 when a trial failed. BUILD_DIR as for the other
# scripts; KEEP=1 keeps the scratch folder.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli=${BUILD_DIR:-$root/build}/src/cli/outbrax-cli
trials=${1:-200}
scratch=$(mktemp -d)
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$scratch"' EXIT
cp "$root/examples/twotowns.obmf" "$scratch/twotowns.obmf"
short=(--config Baseline --runs 2 --jobs 1 --set RunConfiguration:Baseline:NumberOfCyclesForRun=4)

# The summary of each seed, written alone, to compare with.
for seed in 100 200; do
    "$cli" ensemble "$scratch/twotowns.obmf" "${short[@]}" --seed "$seed" --out "$scratch/alone-$seed" >/dev/null
done

shared=0 both_default=0 wrong=0 winners=0
for trial in $(seq 1 "$trials"); do
    out="$scratch/same-$trial"
    "$cli" ensemble "$scratch/twotowns.obmf" "${short[@]}" --seed 100 --out "$out" >"$scratch/a.out" 2>&1 &
    a=$!
    "$cli" ensemble "$scratch/twotowns.obmf" "${short[@]}" --seed 200 --out "$out" >"$scratch/b.out" 2>&1 &
    b=$!
    wa=0 wb=0
    wait $a || wa=$?
    wait $b || wb=$?
    if [ $wa = 0 ] && [ $wb = 0 ]; then
        shared=$((shared + 1))
    elif [ $wa = 0 ] || [ $wb = 0 ]; then
        winners=$((winners + 1))
        seed=$([ $wa = 0 ] && echo 100 || echo 200)
        cmp -s "$out/summary.csv" "$scratch/alone-$seed/summary.csv" || wrong=$((wrong + 1))
    fi

    # Both with the default folder; started together, so nearly always in
    # the same second.
    "$cli" ensemble "$scratch/twotowns.obmf" "${short[@]}" --seed 100 >"$scratch/a.out" 2>&1 &
    a=$!
    "$cli" ensemble "$scratch/twotowns.obmf" "${short[@]}" --seed 200 >"$scratch/b.out" 2>&1 &
    b=$!
    wa=0 wb=0
    wait $a || wa=$?
    wait $b || wb=$?
    if [ $wa != 0 ] || [ $wb != 0 ]; then
        echo "trial $trial: an ensemble with the default folder failed:" >&2
        cat "$scratch/a.out" "$scratch/b.out" >&2
        wrong=$((wrong + 1))
    elif [ "$(tail -n 1 "$scratch/a.out")" = "$(tail -n 1 "$scratch/b.out")" ]; then
        both_default=$((both_default + 1))
    else
        for run in a:100 b:200; do
            folder=$(tail -n 1 "$scratch/${run%%:*}.out")
            cmp -s "$folder/summary.csv" "$scratch/alone-${run##*:}/summary.csv" || wrong=$((wrong + 1))
        done
    fi
done

echo "--out the same folder: $trials trials, both succeeded in $shared, one in $winners"
echo "default folders: $trials trials, the same folder for both in $both_default"
echo "summaries that are not their ensemble's own: $wrong"
[ $shared = 0 ] && [ $both_default = 0 ] && [ $wrong = 0 ]
