/*
 * Helpers shared by the command definitions: option policies, value readers that throw Refusal (a
 * CLI11 validation error), and Parse, which turns any CLI11 parse error into one message led by
 * the command's name.
 */
#include "CliParse.h"

#include <charconv>

namespace CliParse {

void LastGiven(CLI::App& command)
{
    // Applies only to options added after the call; options added before keep their own policy.
    command.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

CLI::Option* AddRepeated(CLI::App& command, const std::string& name,
                         std::function<void(const std::string& value)> take)
{
    // Triggered on each occurrence, so that options of different names keep
    // their order among themselves.
    return command.add_option_function<std::string>(name, std::move(take))
        ->trigger_on_parse()
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

CLI::Option* AddChecked(CLI::App& command, const std::string& name,
                        std::function<void(const std::string& value)> take)
{
    return command.add_option_function<std::string>(name, std::move(take))->trigger_on_parse();
}

std::uint32_t Seed(const std::string& option, const std::string& text)
{
    std::uint32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        throw Refusal(option + " needs a whole number from 0 to 4294967295, not \"" + text + "\"");
    }
    return value;
}

std::size_t Count(const std::string& option, const std::string& text, std::size_t limit, const char* what)
{
    std::size_t count = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    const bool whole = !text.empty() && end == text.data() + text.size();
    // Overflow and values above limit give the "more than" message only when the text is all
    // digits: with limit 256, "300" gives "--threads 300 is more than the 256 threads a run can
    // use".
    if (whole && (ec == std::errc::result_out_of_range || (ec == std::errc() && count > limit))) {
        throw Refusal(option + " " + text + " is more than the " + std::to_string(limit) + " " + what);
    }
    // Everything else, including empty text, "-1", "4x" and "0", is told it needs a number above
    // 0.
    if (!whole || ec != std::errc() || count == 0) {
        throw Refusal(option + " needs a whole number above 0, not \"" + text + "\"");
    }
    return count;
}

int Threads(const std::string& text)
{
    return static_cast<int>(Count("--threads", text, MaxThreads, "threads a run can use"));
}

CLI::ValidationError Refusal(const std::string& message) { return CLI::ValidationError(message); }

std::string Parse(CLI::App& command, const std::vector<std::string>& args)
{
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        command.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from CLI::ParseError in CLI11, so without this earlier catch a
        // --help request would come back as an error message.
        throw;
    } catch (const CLI::ParseError& error) {
        return Explain(error, command.get_name());
    }
    return std::string();
}

std::string Explain(const CLI::ParseError& error, const std::string& command)
{
    return "outbrax-cli " + command + ": " + error.what();
}

} // namespace CliParse
