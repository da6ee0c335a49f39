/*
 * Reads and writes the program's lasting settings through QSettings. Each call opens its own store
 * under the same organisation and application names, so nothing is held between calls. The Key
 * helper puts every key except the recent files under the "Settings/" prefix. Each editor kind has
 * one key holding "Open" or "Closed", and Read treats any other text, including a missing key, as
 * closed.
 */
#include "StartupSettings.h"

#include <QSettings>

namespace {

const QString Company = QStringLiteral("Outbrax");
const QString Application = QStringLiteral("Outbrax ");

const QString Section = QStringLiteral("Settings/");
// Recent-file slots are numbered from 1, so slot 2 is stored as "Recent File List/File2".
const QString RecentSection = QStringLiteral("Recent File List/File%1");

QString Key(const char* name) { return Section + QString::fromLatin1(name); }

void WriteEditors(QSettings& store, const std::array<bool, EditorKindCount>& open)
{
    for (std::size_t i = 0; i < EditorKindCount; ++i) {
        store.setValue(Key(EditorKinds()[i].SettingsValue),
                       open[i] ? QStringLiteral("Open") : QStringLiteral("Closed"));
    }
}

} // namespace

CStartupState CStartupSettings::Read()
{
    QSettings store(Company, Application);
    CStartupState state;
    // A missing key reads as "*", the same mark CStartupState uses for no model.
    state.CurrentFile = store.value(Key("CurrentFile"), QStringLiteral("*")).toString();
    for (std::size_t i = 0; i < EditorKindCount; ++i) {
        state.EditorOpen[i] =
            store.value(Key(EditorKinds()[i].SettingsValue), QStringLiteral("Closed")).toString() ==
            QStringLiteral("Open");
    }
    state.WorkingPath = store.value(Key("WorkingPath"), QString()).toString();
    return state;
}

void CStartupSettings::Write(const CStartupState& state)
{
    QSettings store(Company, Application);
    store.setValue(Key("CurrentFile"), state.CurrentFile);
    WriteEditors(store, state.EditorOpen);
    store.setValue(Key("WorkingPath"), state.WorkingPath);
}

void CStartupSettings::WriteClosed()
{
    QSettings store(Company, Application);
    store.setValue(Key("CurrentFile"), QStringLiteral("*"));
    // The empty brace list value-initialises the array, so every editor kind is written as
    // "Closed".
    WriteEditors(store, {});
}

void CStartupSettings::WriteWorkingPath(const QString& path)
{
    QSettings store(Company, Application);
    store.setValue(Key("WorkingPath"), path);
}

QStringList CStartupSettings::RecentFiles()
{
    QSettings store(Company, Application);
    QStringList paths;
    for (int i = 1; i <= RecentFileCount; ++i) {
        const QString path = store.value(RecentSection.arg(i)).toString();
        // Empty or missing slots are skipped without leaving a gap: with only slots 1 and 3 set,
        // the list has two entries.
        if (!path.isEmpty()) paths << path;
    }
    return paths;
}

void CStartupSettings::WriteRecentFiles(const QStringList& paths)
{
    QSettings store(Company, Application);
    // Slots past the list's length are removed, so a shorter list leaves no stale entries, and
    // paths beyond RecentFileCount are not written; two paths fill File1 and File2 and remove
    // File3 and File4.
    for (int i = 1; i <= RecentFileCount; ++i) {
        if (i <= paths.size()) {
            store.setValue(RecentSection.arg(i), paths[i - 1]);
        } else {
            store.remove(RecentSection.arg(i));
        }
    }
}

bool CStartupSettings::LegendAndTimeAxis()
{
    QSettings store(Company, Application);
    return store.value(Key("LegendAndTimeAxis"), false).toBool();
}

void CStartupSettings::WriteLegendAndTimeAxis(bool on)
{
    QSettings store(Company, Application);
    store.setValue(Key("LegendAndTimeAxis"), on);
}
