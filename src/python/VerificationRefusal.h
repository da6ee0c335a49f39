#pragma once
// A run refused by the model check, on its way to Python as
// outbrax.VerificationError: the message the run showed, the findings the
// check logged (each line as the log shows it) and the log's path (empty
// when the log was kept in memory).

#include <stdexcept>
#include <string>
#include <vector>

class CVerificationRefusal : public std::runtime_error {
public:
    CVerificationRefusal(const std::string& message, std::vector<std::string> findings, std::string logPath)
        : std::runtime_error(message), Findings(std::move(findings)), LogPath(std::move(logPath))
    {
    }

    std::vector<std::string> Findings;
    std::string LogPath;
};
