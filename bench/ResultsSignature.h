#pragma once
// One hash over what a fixed set of runs writes: their results files whole,
// and the texts of their log records without the time stamps and without
// the lines that report memory sizes (those change with the layout of the
// host records, not with the results). Any change to a count, a draw or a
// message of any run changes the hash, so a change meant only to make the
// program faster can show that it changed nothing.
//
// The runs: the bench city at 2 000 and 100 000 hosts, its high-churn
// variant at 2 000 and 20 000 hosts, and the two-town example with two
// seeds, each through a whole run with its log and results file.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class COutbraxDoc;

class CResultsSignature {
public:
    struct Case {
        std::string Name;
        // Makes the model; none (with a message in error) when it cannot.
        std::function<std::unique_ptr<COutbraxDoc>(std::string& error)> MakeModel;
        std::string Configuration;
        std::uint32_t Seed = 1;
    };

    // The fixed runs; the two-town example is read from examplesFolder.
    static std::vector<Case> StandardCases(const std::string& examplesFolder);

    // Runs every case with its files in folder, on `threads` threads each,
    // prints a line per case with that case's own hash to out, and returns
    // the hash over all of them; none, with the reason in error, when a run
    // could not be made or did not complete.
    static std::optional<std::uint64_t> Compute(const std::vector<Case>& cases, const std::string& folder,
                                                std::ostream& out, std::string& error, int threads = 1);

    // The hash as sixteen lower-case hexadecimal digits.
    static std::string Format(std::uint64_t hash);
};
