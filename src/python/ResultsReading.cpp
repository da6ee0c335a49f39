/*
 * Replays a results file against its model and returns the totals DataFrame; a file that cannot be
 * opened, or that names no configuration, raises instead.
 */
#include "ResultsReading.h"

#include "CliText.h"
#include "PythonErrors.h"
#include "ReplayReader.h"
#include "ReplayTable.h"
#include "ResultFrames.h"
#include "RunConfiguration.h"

namespace ResultsReading {

pybind11::object Read(const std::string& rpx, const COutbraxDoc& doc, const std::string& modelName)
{
    const CReplayOutcome outcome = ReplayResultsFile(doc, rpx);
    if (!outcome.Opened) PythonErrors::RaiseOSError(CliText::CannotRead("results file", rpx));
    if (!outcome.Configuration) PythonErrors::RaiseValueError(rpx + ": names no run configuration of " + modelName);
    // The replayed configuration's cycles per day give the day column.
    return CResultFrames::Totals(CReplayTable::Rows(doc, outcome), outcome.Configuration->NumberOfCyclesPerDay);
}

} // namespace ResultsReading
