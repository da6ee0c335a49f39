#pragma once
// The folder an ensemble writes into, claimed so that no two ensembles ever
// share one, however close together they start.
//
// A claim creates a marker file in the folder, exclusively: of any number of
// ensembles claiming one folder, exactly one creates the marker. That one
// then makes sure the folder holds nothing else (else it takes its marker
// back and is refused), and removes its marker only once the folder holds
// a file of its own, so that the folder is never empty again while it is
// claimed. Each other one is refused, leaving the marker alone.

#include <optional>
#include <string>

class CEnsembleFolder {
public:
    // The marker's name in a claimed folder.
    static constexpr const char* MarkerName = ".ensemble-claim";

    // Claims the folder at path: makes it (with the folders above it), or
    // takes it when it is an existing empty folder. Empty when claimed, else
    // why not, as a whole message.
    static std::string Claim(const std::string& path);
    // Claims the first of base, base-2, base-3, ... that does not exist yet
    // (making the folder above them); the folder claimed, or none with why
    // in error.
    static std::optional<std::string> ClaimNew(const std::string& base, std::string& error);
    // Ends the claim of path once the folder holds a file of the ensemble
    // (or the ensemble gives the folder up).
    static void Release(const std::string& path);
};
