// Fuzz target: any text read as a model file. What loads must save, and
// the saved text must load again, twice; the reader and the writer walk the
// same field tables, so a model that does not survive save and reload is a
// fault in one of them. Reading puts diseases, groups and areas at the head
// of their lists, so each save writes them in the reverse order of the one
// before: the second save after the first must give the first's text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ModelFileReader.h"
#include "ModelFileWriter.h"
#include "OutbraxDoc.h"

namespace {

std::string Saved(const COutbraxDoc& doc)
{
    std::ostringstream out;
    CModelFileWriter(out).Store(doc);
    return out.str();
}

[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

std::string SavedAfterReload(const std::string& text)
{
    std::istringstream in(text);
    COutbraxDoc doc;
    CModelFileReader reader(in, "resaved.obmf");
    if (!reader.Load(doc)) Fail("a saved model does not load again", reader.Error());
    return Saved(doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    COutbraxDoc doc;
    CModelFileReader reader(in, "fuzzed.obmf");
    if (!reader.Load(doc)) return 0;

    const std::string saved = Saved(doc);
    const std::string savedAgain = SavedAfterReload(saved);
    if (SavedAfterReload(savedAgain) != saved) Fail("a model saved, reloaded and saved twice changed", "");
    return 0;
}
