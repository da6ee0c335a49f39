#pragma once
// The checks made on the whole model before a run, one list at a time.
//
// Each list's verification walks every definition of the list to the end,
// logs every finding with the definition's name in front of its text, sets
// out-of-range values to a reasonable value where one exists, refuses the
// values outside their field's limits (FieldLimits) that none replaces,
// cleans references to definitions that no longer exist, and returns the
// list's outcome: clean, fixed (only fixable findings, logged as warnings)
// or fatal (at least one finding logged as an error). The changes stay in
// the model, and the findings stay with the verifier for whoever asks the
// user about them.
//
// Creating the run's log file, asking the user whether to run a fixed model
// and telling the outcome are the run driver's business, not this class's.

#include <string>
#include <utility>
#include <vector>

#include "LogKind.h"

class COutbraxDoc;
class CMessageSink;
class CArea;
class CDisease;
class CGroup;
class CLocation;
class CResponse;
class CRunConfiguration;
class CVector;
struct LimitedValue;

// The numeric values are those the run driver compares; a lower value is a
// worse outcome.
enum class VerifyOutcome { VerifyFatal = 0, VerifyFixed = 1, VerifyClean = 2 };

class CModelVerifier {
public:
    CModelVerifier(COutbraxDoc& doc, CMessageSink& log);

    VerifyOutcome VerifyDiseases();
    VerifyOutcome VerifyGroups();
    VerifyOutcome VerifyLocations();
    VerifyOutcome VerifyAreas();
    VerifyOutcome VerifyVectors();
    VerifyOutcome VerifyConfigurations();
    // All six in this order, each to the end; returns the worst outcome.
    VerifyOutcome VerifyAll();

    // Every line logged so far, with its kind, in order.
    const std::vector<std::pair<std::string, LogKind>>& Findings() const { return Logged; }

private:
    class CFindings;

    template <class List, class Check>
    VerifyOutcome VerifyEach(const List& list, const char* emptyText, Check check);

    void VerifyDisease(CDisease& disease, CFindings& findings);
    void VerifyGroup(const CGroup& group, CFindings& findings);
    void VerifyLocation(const CLocation& location, CFindings& findings);
    void CheckMovementCycles(const CArea& area);
    void VerifyArea(CArea& area, CFindings& findings);
    // Logs each group share of the area that is no finite number as fatal;
    // returns how many there were.
    int ReportUnusableFractions(const CArea& area, CFindings& findings);
    void VerifyVector(CVector& vector, CFindings& findings);
    void VerifyConfiguration(CRunConfiguration& configuration, CFindings& findings);
    void CheckResponse(const std::string& itemName, const CResponse& response, CFindings& findings);
    void ReportLimitsOfArea(const CArea& area, CFindings& findings);
    void ReportLimitsOfVector(const CVector& vector, CFindings& findings);
    template <class Told>
    static void ReportOutOfRange(CFindings& findings, const std::string& lead,
                                 const std::vector<LimitedValue>& values, const std::string& where, Told toldBefore);
    // Logs the text and keeps it with the findings.
    void Report(const std::string& text, LogKind kind);

    COutbraxDoc& Doc;
    CMessageSink& Log;
    std::vector<std::pair<std::string, LogKind>> Logged;
};
