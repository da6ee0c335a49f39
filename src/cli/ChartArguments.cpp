/*
 * Defines the chart command's options: one or two inputs, the picture path, and the sides and
 * point, each checked as it is read. A callback runs after parsing and checks that the number of
 * inputs fits their kind.
 */
#include "ChartArguments.h"

#include <charconv>

#include "CliParse.h"

namespace ChartCommand {

namespace {
constexpr int MaximumSide = 20000;

// A picture side, or a point, from 1 to MaximumSide; throws a refusal that
// says why for any other text.
int ReadSide(const std::string& option, const std::string& text)
{
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12px" stops early and an out-of-range value sets ec, so
    // both are refused; "0" and "20001" pass this test but fail the range check.
    const bool whole = result.ec == std::errc() && result.ptr == text.data() + text.size();
    if (!whole || value < 1 || value > MaximumSide) {
        throw CliParse::Refusal(option + " needs a whole number from 1 to " + std::to_string(MaximumSide) +
                                ", not \"" + text + "\"");
    }
    return value;
}

bool EndsWithCsv(const std::string& path)
{
    // The path must be longer than the suffix, so a path of just ".csv" is not a summary; the
    // match is case-sensitive.
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".csv") == 0;
}
} // namespace

bool Arguments::IsSummary() const { return EndsWithCsv(Results()); }

void Define(CLI::App& command, Arguments& parsed)
{
    command.add_option("INPUTS", parsed.Inputs)->required()->expected(1, 2);
    // Only options added after this take the last value when repeated, so INPUTS keeps its
    // one-or-two count.
    CliParse::LastGiven(command);
    command.add_option("--png", parsed.Png)->required();
    for (const auto& option : {std::pair{"--width", &parsed.Width}, std::pair{"--height", &parsed.Height},
                               std::pair{"--point", &parsed.Point}}) {
        const std::string name = option.first;
        int* const side = option.second;
        // name is copied into the lambda because the loop's pair goes away, while side points into
        // parsed, which must outlive parsing.
        CliParse::AddChecked(command, name, [name, side](const std::string& value) { *side = ReadSide(name, value); });
    }
    // Checked once every input is known.
    command.callback([&parsed] {
        if (parsed.IsSummary() && parsed.Inputs.size() != 1) {
            throw CliParse::Refusal("a summary (.csv) is drawn alone, without a model: " + parsed.Inputs[1]);
        }
        if (!parsed.IsSummary() && parsed.Inputs.size() != 2) {
            throw CliParse::Refusal("a results file needs its model: RESULTS MODEL");
        }
    });
}

} // namespace ChartCommand
