#!/usr/bin/env bash
# Times `outbrax-cli chart SUMMARY --png` (the whole process: reading the
# summary, drawing and saving the picture) on synthetic ensemble summaries
# with many areas, to show how the cost grows with the rows of a summary.
#
#   bench/chart-areas.sh [CYCLES] [AREAS...]   (defaults: 3 display cycles, 10000 and 80000 areas)
#
# Each summary has one point, the given display cycles and, per cycle, every
# area and "All areas" with its eight stages, as an ensemble writes it. Prints
# the rows, the wall time and the processor time (user and system) of each,
# then how many times the times of the first the last costs against how many
# times its rows; on a busy machine the processor time is the steadier
# figure. BUILD_DIR (default: build) is the build that holds outbrax-cli;
# KEEP=1 keeps the scratch folder.
set -euo pipefail

build=${BUILD_DIR:-build}
cli=$build/src/cli/outbrax-cli
cycles=${1:-3}
shift || true
areas=("$@")
[ ${#areas[@]} -gt 0 ] || areas=(10000 80000)

if [ ! -x "$cli" ]; then
    echo "chart-areas.sh: $cli not found; build first (make build, or set BUILD_DIR)" >&2
    exit 2
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/outbrax-chart-areas.XXXXXX")
if [ "${KEEP:-0}" = 1 ]; then
    echo "scratch folder: $scratch"
else
    trap 'rm -rf "$scratch"' EXIT
fi

# Writes the summary of AREAS areas over CYCLES display cycles to FILE: the
# counts of a slow outbreak that differs a little from area to area.
write_summary() {
    awk -v areas="$1" -v cycles="$2" 'BEGIN {
        split("living incubating prodromal manifestation chronic disease_dead immune removed", stage, " ")
        print "point,cycle,area,stage,replicates,mean,median,q05,q95"
        for (c = 0; c < cycles; ++c) {
            for (a = 0; a <= areas; ++a) {
                name = a < areas ? sprintf("Area %d", a + 1) : "All areas"
                scale = a < areas ? 1 : areas
                for (s = 1; s <= 8; ++s) {
                    median = (s == 1 ? 100 : (c * s + a % 7) % 40) * scale
                    printf "1,%d,%s,%s,20,%d,%d,%d,%d\n", c, name, stage[s], median, median,
                           median * 0.8, median * 1.2 + 1
                }
            }
        }
    }' >"$3"
}

declare -a seconds cpu rows
for i in "${!areas[@]}"; do
    n=${areas[$i]}
    summary=$scratch/summary-$n.csv
    write_summary "$n" "$cycles" "$summary"
    rows[$i]=$(($(wc -l <"$summary") - 1))
    /usr/bin/time -f "%e %U %S" -o "$scratch/time" "$cli" chart "$summary" --png "$scratch/chart-$n.png" \
        >"$scratch/cli.out" 2>&1 || {
        echo "chart-areas.sh: outbrax-cli chart failed on $n areas:" >&2
        cat "$scratch/cli.out" >&2
        exit 1
    }
    read -r wall user system <"$scratch/time"
    seconds[$i]=$wall
    cpu[$i]=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
    echo "areas $n, cycles $cycles, rows ${rows[$i]}: chart ${seconds[$i]} s wall, ${cpu[$i]} s processor"
done
last=$((${#areas[@]} - 1))
if [ "$last" -gt 0 ]; then
    awk -v t0="${seconds[0]}" -v t1="${seconds[$last]}" -v c0="${cpu[0]}" -v c1="${cpu[$last]}" \
        -v r0="${rows[0]}" -v r1="${rows[$last]}" -v a0="${areas[0]}" -v a1="${areas[$last]}" 'BEGIN {
        printf "%d areas cost %.2f times %d areas in wall time, %.2f times in processor time, for %.2f times the rows\n",
            a1, t1 / t0, a0, c1 / c0, r1 / r0
    }'
fi
