#pragma once
// The one open model: its seven ordered lists of definitions and whether it
// was changed since it was last loaded or saved. The desktop program adds
// its windows around this; the file reader and writer fill and walk it.

#include <string>

#include "AreaList.h"
#include "DiseaseList.h"
#include "GroupsList.h"
#include "LocationsList.h"
#include "ResponseList.h"
#include "RunConfigurationList.h"
#include "VectorList.h"

class COutbraxDoc {
public:
    COutbraxDoc() = default;
    COutbraxDoc(const COutbraxDoc&) = delete;
    COutbraxDoc& operator=(const COutbraxDoc&) = delete;

    void SetModified() { Modified = true; }
    void ClearModified() { Modified = false; }
    bool IsModified() const { return Modified; }

    CDiseaseList Diseases;
    CGroupsList Groups;
    CLocationsList Locations;
    CAreaList Areas;
    CVectorList Vectors;
    CRunConfigurationList Configurations;
    CResponseList Responses;

    bool OpenedFromSnapshot = false;
    bool SnapshotReplayStarted = false;
    std::string ResultsFilePath;

private:
    bool Modified = false;
};
