#pragma once
// The settings that survive the program: which model and which editors
// were open when it last ended, the folder the user works in, the
// recent-file list, and whether the chart shows its legend and time axis. Kept under "Outbrax" / "Outbrax " in the section
// "Settings" (the recent files in "Recent File List").

#include <QString>
#include <QStringList>
#include <array>

#include "EditorKinds.h"

struct CStartupState {
    // The model's path, or "*" for none.
    QString CurrentFile = QStringLiteral("*");
    std::array<bool, EditorKindCount> EditorOpen{};
    QString WorkingPath;
};

class CStartupSettings {
public:
    static CStartupState Read();
    static void Write(const CStartupState& state);
    // Writes no model and every editor closed; the working folder stays.
    static void WriteClosed();
    static void WriteWorkingPath(const QString& path);

    static QStringList RecentFiles();
    static void WriteRecentFiles(const QStringList& paths);
    static constexpr int RecentFileCount = 4;

    // Off until the user turns it on.
    static bool LegendAndTimeAxis();
    static void WriteLegendAndTimeAxis(bool on);
};
