#!/usr/bin/env bash
# Times whole runs of models made of many small areas, to show how the cost
# of a run grows with the number of areas.
#
#   bench/many-areas.sh [AREAS...]      (defaults: 1000 4000 16000)
#
# For each number N, writes a model of N areas of 10 hosts each (one group,
# a home of two cells and a station linked to the next area, so that hosts
# travel along a ring of areas), runs its configuration "Ring" of 30 cycles
# with seed 1 through outbrax-cli, and prints the wall time of the whole
# process (loading, checking, allocating, the cycles and writing the log,
# results and snapshot) and the processor time it took (user and system),
# both of the run with the least wall time of REPEAT runs (default 3, as
# the machine may be busy), and their ratios to the first N. BUILD_DIR (default: build) is
# the build that holds outbrax-cli; KEEP=1 keeps the scratch folder; CYCLES
# sets the cycles of the run.
set -euo pipefail
TIMEFORMAT='%R %U %S'

build=${BUILD_DIR:-build}
cli=$build/src/cli/outbrax-cli
cycles=${CYCLES:-30}
repeat=${REPEAT:-3}
if [ ! -x "$cli" ]; then
    echo "many-areas.sh: $cli not found; build first (make build, or set BUILD_DIR)" >&2
    exit 2
fi
if [ $# -eq 0 ]; then set -- 1000 4000 16000; fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/outbrax-many-areas.XXXXXX")
if [ "${KEEP:-0}" = 1 ]; then
    echo "scratch folder: $scratch"
else
    trap 'rm -rf "$scratch"' EXIT
fi

# The model of $1 areas, written to $2.
write_model() {
    awk -v areas="$1" -v cycles="$cycles" '
    function tag(name, value) { printf "<%s>%s</%s>\n", name, value, name }
    function contacts(first, n,    i) { for (i = 0; i < 5; ++i) tag("ContactFrequency", i == 0 ? first : 0) }
    function location(name, cells, transport, frequency) {
        print "<LocationItem>"
        tag("Name", name); tag("CellCount", cells); tag("HumansAveragePerCell", 5); tag("HumansMaxPerCell", 20)
        tag("RandomExchangeCellFraction", "0.100000"); tag("InterAreaTransport", transport)
        tag("ContactsBitValues", 16); contacts(frequency)
        tag("RandomGroupDrawFraction", "0.000000"); tag("Cauchy_K_Skew", "3.000000")
        print "</LocationItem>"
    }
    BEGIN {
    print "<OutbraxFile>"
    print "<Diseases>"
    print "<DiseaseItem>"
    tag("Name", "Pox")
    tag("IncubationPeriodInfectFraction", "0.100000"); tag("IncubationPeriodRangeDaysLow", 1)
    tag("IncubationPeriodRangeDaysHigh", 2); tag("MobilityDuringIncubation", 0)
    tag("IndexOfSymptomClarityDuringIncubation", 0)
    tag("ProdromalPeriodInfectFraction", "0.500000"); tag("ProdromalPeriodRangeDaysLow", 1)
    tag("ProdromalPeriodRangeDaysHigh", 2); tag("MobilityDuringProdromal", 1)
    tag("IndexOfSymptomClarityDuringProdromal", 1)
    tag("ManifestationPeriodInfectFraction", "1.000000"); tag("ManifestationPeriodRangeDaysLow", 2)
    tag("ManifestationPeriodRangeDaysHigh", 4); tag("MobilityDuringManifestation", 2)
    tag("IndexOfSymptomClarityDuringManifestation", 2)
    tag("FatalProbability", "0.050000"); tag("RecoveryProbability", "0.900000")
    tag("ChronicPeriodInfectFraction", "0.100000"); tag("ChronicPeriodRangeDaysLow", 1)
    tag("ChronicPeriodRangeDaysHigh", 2); tag("MobilityDuringChronic", 1)
    tag("IndexOfSymptomClarityDuringChronic", 1)
    tag("FatalProbability", "0.000000"); tag("RecoveryProbability", "1.000000")
    tag("FractionImmunityAfterRecovery", "1.000000"); tag("ImmunityType", 0); tag("PeriodOfImmunityDecline", 0)
    tag("ImmuneAsymptoticExponent", "1.000000")
    tag("ContactBloodStick", "0.000000"); tag("ContactBloodOralMucosal", "0.000000"); tag("ContactSex", "0.000000")
    tag("ContactSkin", "0.000000"); tag("ContactCloseAirborne", "0.200000"); tag("ContactCasualAirborne", "0.000000")
    tag("ContactSurfaceHandMucosa", "0.000000"); tag("ContactFoodMucosa", "0.000000")
    print "</DiseaseItem>"
    print "</Diseases>"
    print "<Locations>"
    location("home", 2, 0, 4)
    location("station", 1, 1, 2)
    print "</Locations>"
    print "<Groups>"
    print "<GroupItem>"
    tag("Name", "people"); tag("GroupDescription", "everyone"); tag("PopulationFraction", "1.000000")
    tag("Susceptibility", "1.000000"); tag("RemovalRate", "0.010000"); tag("AdditionRate", "0.010000")
    tag("UseContacts", 0)
    tag("BloodStickNeedleSusceptibility", "0.000000"); tag("BloodOralMucosalSusceptibility", "0.000000")
    tag("SexSusceptibility", "0.000000"); tag("SkinSusceptibility", "0.000000")
    tag("CloseAirborneSusceptibility", "1.000000"); tag("CasualAirborneSusceptibility", "0.000000")
    tag("SurfaceHandMucosaSusceptibility", "0.000000"); tag("FoodSusceptibility", "0.000000")
    print "<GroupMovementCycle>"
    print "<MovementCycleItem>"; tag("Name", "home"); print "</MovementCycleItem>"
    print "<MovementCycleItem>"; tag("Name", "station"); print "</MovementCycleItem>"
    print "</GroupMovementCycle>"
    print "</GroupItem>"
    print "</Groups>"
    print "<LocationGroups>"
    print "<LocationItem>"; tag("Name", "home"); print "<GroupsToDrawFrom>"; print "</GroupsToDrawFrom>"; print "</LocationItem>"
    print "<LocationItem>"; tag("Name", "station"); print "<GroupsToDrawFrom>"; print "</GroupsToDrawFrom>"; print "</LocationItem>"
    print "</LocationGroups>"
    print "<Areas>"
    for (a = 0; a < areas; ++a) {
        print "<AreaItem>"
        tag("Name", "A" a); tag("Population", 10)
        print "<GroupsForArea>"
        print "<GroupsForAreaItem>"
        tag("Name", "people"); tag("PopulationFraction", "1.000000"); tag("RemovalRate", "0.010000")
        tag("AdditionRate", "0.010000")
        print "</GroupsForAreaItem>"
        print "</GroupsForArea>"
        print "<LocationsForArea>"
        print "<LocationsForAreaItem>"; tag("Name", "home"); print "<AreaLocationLinks>"; print "</AreaLocationLinks>"
        print "</LocationsForAreaItem>"
        print "<LocationsForAreaItem>"; tag("Name", "station"); print "<AreaLocationLinks>"
        print "<AreaLocationLinksItem>"
        tag("FractionToSendToThisLink", "0.100000"); tag("LinkLocationName", "station"); tag("LinkAreaName", "A" ((a + 1) % areas))
        print "</AreaLocationLinksItem>"
        print "</AreaLocationLinks>"; print "</LocationsForAreaItem>"
        print "</LocationsForArea>"
        print "</AreaItem>"
    }
    print "</Areas>"
    print "<Vectors>"
    print "<VectorItem>"
    tag("Name", "Seed"); tag("DiseaseName", "Pox"); tag("IDAR_NumberOfCyclesToOperate", 3); tag("NumberOfCyclesToDelay", 0)
    print "<VectorAreaLocations>"
    print "<VectorAreaLocationsItem>"
    tag("VectorAreaName", "A0"); tag("VectorLocationName", "home"); tag("FractionInfectedPerCycle", "0.000000")
    tag("CountInfectedPerCycle", 2); tag("VectorType", 0)
    print "</VectorAreaLocationsItem>"
    print "</VectorAreaLocations>"
    print "</VectorItem>"
    print "</Vectors>"
    print "<Responses>"
    print "</Responses>"
    print "<Configurations>"
    print "<ConfigItem>"
    tag("Name", "Ring"); tag("NumberOfCyclesForRun", cycles); tag("NumberOfCyclesPerDay", 2); tag("DisplayInterval", 2)
    tag("ShowPanel", 0); tag("WriteFiles", 1)
    tag("ShowPopulation", 1); tag("ShowIncubation", 1); tag("ShowProdromal", 1); tag("ShowManifestation", 1)
    tag("ShowChronic", 1); tag("ShowImmune", 1); tag("ShowDiseaseDead", 1); tag("ShowRemoved", 1)
    print "<ConfigAreas>"
    for (a = 0; a < areas; ++a) { print "<ConfigAreaItem>"; tag("Name", "A" a); print "</ConfigAreaItem>" }
    print "</ConfigAreas>"
    print "<ConfigVectors>"
    print "<ConfigVectorItem>"; tag("Name", "Seed"); print "</ConfigVectorItem>"
    print "</ConfigVectors>"
    print "<ConfigResponse>"
    print "</ConfigResponse>"
    print "</ConfigItem>"
    print "</Configurations>"
    print "</OutbraxFile>"
    }' >"$2"
}

first=""
for areas in "$@"; do
    model=$scratch/areas-$areas.obmf
    write_model "$areas" "$model"
    best=""
    for ((run = 1; run <= repeat; ++run)); do
        rm -f "$scratch/run-$areas".*
        # "wall user system" of the whole process, in seconds.
        { time "$cli" run "$model" --config Ring --seed 1 --quiet --results "$scratch/run-$areas" \
            >"$scratch/cli-$areas.out" 2>&1; } 2>"$scratch/time-$areas" || {
            echo "many-areas.sh: outbrax-cli run of $areas areas failed:" >&2
            cat "$scratch/cli-$areas.out" >&2
            exit 1
        }
        read -r wall user system <"$scratch/time-$areas"
        if [ -z "$best" ] || awk -v a="$wall" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then
            best="$wall $(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')"
        fi
    done
    read -r wall cpu <<<"$best"
    if [ -z "$first" ]; then first=$best; fi
    awk -v areas="$areas" -v wall="$wall" -v cpu="$cpu" -v first="$first" -v cycles="$cycles" -v repeat="$repeat" 'BEGIN {
        split(first, f, " ")
        printf "areas %6d (hosts %7d), cycles %d: whole run %6.2f s wall, %6.2f s processor (best of %d); x the first: %5.1f wall, %5.1f processor\n",
            areas, areas * 10, cycles, wall, cpu, repeat, wall / f[1], cpu / f[2]
    }'
done
