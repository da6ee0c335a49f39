#pragma once
// A vector of the configuration as a run uses it: its disease and the places
// where it acts, resolved by name when the vector joined the run.

#include <memory>
#include <string>
#include <vector>

class CAreasOfRun;
class CDisease;
class CHuman;
class CInfectionCourse;
class CLocationCell;
class CRunState;
class CVector;

class CVectorRun {
public:
    struct Place {
        std::string AreaName;
        CLocationCell* Location = nullptr;
        float FractionInfectedPerCycle = 0.0f;
        int CountInfectedPerCycle = 0;
        int VectorType = 0;
    };

    // Number of hosts a place tries in one cycle with n hosts present; the
    // fraction type makes one draw, even when nobody is present.
    static long long TriesFor(const Place& place, int present, CRunState& run);

    // One cycle of the vector at every place whose area takes part.
    void Apply(const CAreasOfRun& areasOfRun, CRunState& run, CInfectionCourse& course) const;

    std::string Name;
    std::shared_ptr<CVector> Vector;
    std::shared_ptr<CDisease> Disease;
    std::vector<Place> Places;

private:
    bool ActsInCycle(int cycle) const;
    void ApplyAt(const Place& place, CRunState& run, CInfectionCourse& course) const;
    void LogTry(CRunState& run, const CHuman& host, bool infected, const CLocationCell& location, int cell) const;
};
