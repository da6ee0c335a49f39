/*
 * Ties one model to its file. The model, its undo history and its run control are made in that
 * order and owned together. Saving first folds changes made outside the editors into the history,
 * unless a running model forbids changes, then writes the file and marks the history saved. Save
 * As asks for a path and adopts it only after the write succeeds.
 */
#include "ModelDocument.h"

#include <QFileInfo>

#include "ModelFile.h"
#include "ModelHistory.h"
#include "OutbraxDoc.h"
#include "RunControl.h"
#include "UserDialogs.h"

namespace {

constexpr const char* SnapshotWarning = "Model snapshots of runs may not be overwritten. Suggest saving to the normal "
                                        "working directory to prevent confusion. ";

CUserDialogs& Dialogs() { return CUserDialogs::Current(); }

} // namespace

// The history and the run control take references to the model and to this document; members start
// in declaration order, which puts Model before both.
CModelDocument::CModelDocument(int number, QWidget* dialogParent)
    : Number(number), DialogParent(dialogParent), Model(std::make_unique<COutbraxDoc>()),
      Changes(std::make_unique<CModelHistory>(*Model)), RunControl(std::make_unique<CRunControl>(*this, dialogParent))
{
}

CModelDocument::~CModelDocument() { RunControl.reset(); }

QString CModelDocument::Title() const
{
    if (FilePath.isEmpty()) return QStringLiteral("Outbrax %1").arg(Number);
    return QFileInfo(FilePath).fileName();
}

void CModelDocument::SetWorkingPath(const QString& path) { WorkingPath = path; }

bool CModelDocument::Load(const QString& path, QString& error)
{
    std::string why;
    if (!CModelFile::LoadInto(*Model, path.toStdString(), why)) {
        error = QString::fromStdString(why);
        return false;
    }
    // After a good load the loaded model is the clean start, with no undo steps; on failure the
    // old path and history stay.
    Changes->Reset();
    FilePath = path;
    return true;
}

bool CModelDocument::IsModified()
{
    RecordOutsideChanges();
    return Model->IsModified();
}

void CModelDocument::RecordOutsideChanges()
{
    // A run that is going on may be changing the model.
    if (RunControl->ModelChangesAllowed()) Changes->RecordOutsideChanges();
}

bool CModelDocument::SaveTo(const QString& path)
{
    RecordOutsideChanges();
    const std::string error = CModelFile::Save(*Model, path.toStdString());
    // An empty text from Save means the file was written.
    if (!error.empty()) {
        Dialogs().Tell(DialogParent, QStringLiteral("Failed to save document.\n") + QString::fromStdString(error),
                       DialogIcon::Error);
        return false;
    }
    // Marked saved only after a good write, which clears the model's modified flag.
    Changes->MarkSaved();
    return true;
}

bool CModelDocument::Save()
{
    // A snapshot stays as its run left it (its file is read-only): its model
    // can only be saved under another name.
    if (FilePath.isEmpty() || Model->OpenedFromSnapshot) return SaveAs();
    return SaveTo(FilePath);
}

QString CModelDocument::ProposedName() const
{
    if (FilePath.isEmpty()) return Title() + QStringLiteral(".obmf");
    const QFileInfo file(FilePath);
    // completeBaseName drops only the last extension: a snapshot "flu.v2.snap" proposes
    // "flu.v2.obmf".
    return Model->OpenedFromSnapshot ? file.completeBaseName() + QStringLiteral(".obmf") : file.fileName();
}

QString CModelDocument::ResultsFolderIn(const QString& folder)
{
    // A folder "/work" gives "/work/Results"; empty stays empty so callers can tell there is none.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Results");
}

QString CModelDocument::ResultsFolder() const
{
    return ResultsFolderIn(FilePath.isEmpty() ? WorkingPath : QFileInfo(FilePath).absolutePath());
}

bool CModelDocument::SaveAs()
{
    if (Model->OpenedFromSnapshot) Dialogs().Tell(DialogParent, SnapshotWarning);
    CFileDialogRequest request;
    request.Title = QStringLiteral("Save As");
    request.Filters = {QStringLiteral("Epidemic Files (*.obmf)"), QStringLiteral("All Files (*.*)")};
    request.Folder = FilePath.isEmpty() ? WorkingPath : QFileInfo(FilePath).absolutePath();
    request.ProposedName = ProposedName();
    std::optional<QString> chosen = Dialogs().ChooseSaveFile(DialogParent, request);
    if (!chosen) return false;
    QString path = *chosen;
    // A name typed without an extension gets one: "flu" is saved as "flu.obmf". Any other
    // extension is kept.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".obmf");
    if (!SaveTo(path)) return false;
    // Path and snapshot flag change only after the write succeeded, so a failed Save As leaves the
    // document as it was.
    FilePath = path;
    Model->OpenedFromSnapshot = false;
    Q_EMIT SavedAs(path);
    return true;
}

bool CModelDocument::ConfirmSaveIfModified()
{
    // IsModified folds in outside changes first, so those also lead to the question.
    if (!IsModified()) return true;
    const DialogAnswer answer =
        Dialogs().Ask(DialogParent, QStringLiteral("Model definition has been modified. \nDo you want to save?"),
                      DialogButtons::YesNoCancel, DialogIcon::Question);
    if (answer == DialogAnswer::Cancel) return false;
    // Yes returns Save's result, and that Save may open Save As and be cancelled; No returns true
    // with nothing saved.
    if (answer == DialogAnswer::Yes) return Save();
    return true;
}
