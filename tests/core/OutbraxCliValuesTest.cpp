// `outbrax-cli ensemble --set` with values no field of the model can hold:
// refused before any run, naming the value, and nothing written.

#include <gtest/gtest.h>

#include <filesystem>

#include "CliRunner.h"

using namespace CliRunner;
using namespace TestSupport;
namespace fs = std::filesystem;

namespace {

TEST(OutbraxCliValues, ASetValueTheModelCannotHoldIsRefusedBeforeAnyRun)
{
    // None of these values fits its field: NaN and infinity for ContactSkin, and for Population a
    // non-whole number and 2147483648, one past the largest 32-bit int.
    const char* const settings[] = {
        "Disease:Grippe:ContactSkin=nan",
        "Disease:Grippe:ContactSkin=inf",
        "Area:Northtown:Population=100.000001",
        "Area:Northtown:Population=2147483648",
    };
    for (const char* setting : settings) {
        SCOPED_TRACE(setting);
        CScratchDir dir;
        const CliResult result = RunCli({"ensemble", ExampleCopy(dir).string(), "--config", "Baseline", "--runs", "1",
                                         "--out", (dir.Path() / "e").string(), "--set", setting},
                                        dir);
        EXPECT_EQ(result.Exit, 2) << result.Err;
        // The value is the text after the first '=', for example "2147483648", and the message
        // must quote it.
        const std::string value = std::string(setting).substr(std::string(setting).find('=') + 1);
        EXPECT_NE(result.Err.find("cannot take the value \"" + value + "\""), std::string::npos) << result.Err;
        // No points.csv under the --out folder shows that no run took place.
        EXPECT_FALSE(fs::exists(dir.Path() / "e" / "points.csv"));
    }
}

} // namespace
