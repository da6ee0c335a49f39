#pragma once
// The synthetic city that the benchmarks run: one area of a given number of
// hosts in three groups (children, adults, elderly) with three-step movement
// cycles over multi-cell homes, schools and workplaces, three cycles a day,
// and an airborne disease seeded by a vector. Its run configuration is
// "Bench".
//
// The high-churn variant keeps the hosts moving in and out of everything:
// yearly removal and addition rates high enough to replace a few percent of
// the population each day, frequent random cell exchanges, workplaces that
// draw hosts from other groups at random, and six-step movement cycles.

class COutbraxDoc;

class CBenchCity {
public:
    enum class Kind { Plain, HighChurn };

    static void Build(COutbraxDoc& doc, int hosts, int cycles, Kind kind = Kind::Plain);
};
