#pragma once
// The open model as the desktop program holds it: the model's definitions,
// its file with Save and Save As, and the run control of the model. It
// reports what happened through signals and knows nothing of the
// application around it.

#include <QObject>
#include <QString>
#include <memory>

class COutbraxDoc;
class CModelHistory;
class CRunControl;
class QWidget;

class CModelDocument : public QObject {
    Q_OBJECT
public:
    // number: the running number of models made in this program run;
    // dialogParent: the window its questions and messages belong to.
    CModelDocument(int number, QWidget* dialogParent);
    ~CModelDocument() override;

    COutbraxDoc& Doc() { return *Model; }
    const QString& Path() const { return FilePath; }
    // The file name, or "Outbrax " and the document's number when unsaved.
    QString Title() const;
    CRunControl& Runs() { return *RunControl; }
    // The model's changes for undo and redo.
    CModelHistory& History() { return *Changes; }
    // Whether the model differs from its file (or, unsaved, from a new
    // model), counting changes made outside the editors while no run was
    // going on.
    bool IsModified();

    // Reads the model file into the new document; false (with the reason)
    // when it cannot be read.
    bool Load(const QString& path, QString& error);
    // Save and Save As of the model; false when nothing was saved.
    bool Save();
    bool SaveAs();
    // Asks whether a changed model should be saved; false for Cancel, or
    // when the save chosen failed.
    bool ConfirmSaveIfModified();

    // The folder the user works in: where Save As of a model without a file
    // starts.
    void SetWorkingPath(const QString& path);
    // The folder of the model's runs: "Results" in the model's own folder,
    // or in the working folder while the model has no file; empty when
    // there is neither.
    QString ResultsFolder() const;
    // The "Results" folder in a folder; empty for none.
    static QString ResultsFolderIn(const QString& folder);

    bool CloseRequested = false;

Q_SIGNALS:
    // The model was saved under a new name (a Save As): the title changed
    // and the file belongs to the recent files.
    void SavedAs(const QString& path);

private:
    bool SaveTo(const QString& path);
    void RecordOutsideChanges();
    // The file name Save As proposes: the model's own, or for a snapshot
    // its name as a model file.
    QString ProposedName() const;

    int Number;
    QWidget* DialogParent;
    std::unique_ptr<COutbraxDoc> Model;
    // Destroyed before the model: its steps hold the model's records.
    std::unique_ptr<CModelHistory> Changes;
    QString FilePath;
    QString WorkingPath;
    // Destroyed first: stopping a run still reads the model.
    std::unique_ptr<CRunControl> RunControl;
};
