# What the whole-run scripts of bench/ share; sourced by them, not run.
#
#   city_run_prepare SCRIPT HOSTS CYCLES
#       checks that the programs of BUILD_DIR (default: build) are there,
#       makes a scratch folder ($scratch, kept when KEEP=1) and writes the
#       synthetic city to $scratch/city.obmf.
#   city_run [COMMAND...]
#       runs the city's configuration "Bench" with seed 1 through
#       outbrax-cli, its files based on $scratch/run; a COMMAND given (a
#       timer) runs outbrax-cli. Ends the script when the run fails.

build=${BUILD_DIR:-build}
cli=$build/src/cli/outbrax-cli
bench=$build/bench/outbrax_bench

city_run_prepare() {
    script_name=$1
    for program in "$cli" "$bench"; do
        if [ ! -x "$program" ]; then
            echo "$script_name: $program not found; build first (make build, or set BUILD_DIR)" >&2
            exit 2
        fi
    done
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/outbrax-${script_name%.sh}.XXXXXX")
    if [ "${KEEP:-0}" = 1 ]; then
        echo "scratch folder: $scratch"
    else
        trap 'rm -rf "$scratch"' EXIT
    fi
    "$bench" --write-model "$scratch/city.obmf" "$2" "$3"
}

city_run() {
    "$@" "$cli" run "$scratch/city.obmf" --config Bench --seed 1 --quiet --results "$scratch/run" \
        >"$scratch/cli.out" 2>&1 || {
        echo "$script_name: outbrax-cli run failed:" >&2
        cat "$scratch/cli.out" >&2
        exit 1
    }
}
