// Fuzz target: any bytes replayed as a results file into the two-town
// example model. Each cycle line read appends exactly one record to the
// configuration's totals. (An area named twice after one cycle line gets
// two records of it, as the reader's rules say, so an area's count is not
// bounded by the cycles.)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "ReplayReader.h"
#include "RunConfiguration.h"

namespace {

// The model is loaded once; replaying empties the totals it fills, so the
// inputs do not depend on one another.
const COutbraxDoc& Model()
{
    static const std::unique_ptr<COutbraxDoc> doc = [] {
        CModelFile::LoadResult loaded = CModelFile::Load(OUTBRAX_SOURCE_DIR "/examples/twotowns.obmf");
        if (!loaded.Doc) {
            std::fprintf(stderr, "%s\n", loaded.Error.c_str());
            std::abort();
        }
        return std::move(loaded.Doc);
    }();
    return *doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const COutbraxDoc& doc = Model();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const CReplayOutcome outcome = ReplayResults(doc, in);
    if (!outcome.Configuration) return 0;
    const std::size_t cycles = outcome.Cycles.size();
    if (outcome.Configuration->Totals.Count() != cycles) {
        std::fprintf(stderr, "%zu cycle lines but %zu configuration records\n", cycles,
                     outcome.Configuration->Totals.Count());
        std::abort();
    }
    return 0;
}
