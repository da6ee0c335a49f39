#pragma once
// Run Model > Ensemble...: many replicates of a configuration of the open
// model, over the points of sweeps and with scheduled changes, run by the
// same code and with the same checks and messages as `outbrax-cli
// ensemble` (on the threads of this machine). It shows the replicates done
// and the time left, can be cancelled (whole replicates are kept, as the
// command line keeps them), and opens the result as a band chart window.
//
// The ensemble runs the model file as saved: a model with unsaved changes
// must be saved first.

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "EnsembleCancel.h"

class COutbraxDoc;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

class CEnsembleDialog : public QDialog {
    Q_OBJECT

public:
    // modelPath: the saved file of doc; modified: whether doc has changes
    // that are not in it.
    CEnsembleDialog(const COutbraxDoc& doc, const QString& modelPath, bool modified, QWidget* parent = nullptr);
    ~CEnsembleDialog() override;

    // The arguments of `outbrax-cli ensemble` that the dialog's fields give
    // (without the command's name).
    std::vector<std::string> Arguments() const;
    // Whether an ensemble is running.
    bool Running() const { return Worker.joinable(); }
    // The folder of the last ensemble that completed; empty before.
    const QString& ResultFolder() const { return Folder; }

Q_SIGNALS:
    // An ensemble completed and wrote its summary into folder.
    void Completed(const QString& folder);

protected:
    void reject() override;

private:
    void BuildForm(const COutbraxDoc& doc);
    QWidget* BuildPicker(const COutbraxDoc& doc);
    void AddSweep();
    void AddChange();
    void RemoveSelected();
    void Start();
    void CancelRun();
    void ShowProgress();
    void Finish();
    void SetRunning(bool running);
    // The picked field as KIND:NAME:KEY; empty, said in the messages, when
    // none is.
    QString PickedField();

    QString ModelPath;
    bool Modified;
    QComboBox* Configuration;
    QSpinBox* Runs;
    QLineEdit* Seed;
    QSpinBox* Jobs;
    QLineEdit* Out;
    QComboBox* Field;
    QLineEdit* Values;
    QSpinBox* Cycle;
    QListWidget* Options;
    QProgressBar* Progress;
    QLabel* Status;
    QPlainTextEdit* Messages;
    QPushButton* RunButton;
    QPushButton* CancelButton;
    QTimer Poll;
    QElapsedTimer Clock;

    std::thread Worker;
    std::unique_ptr<CEnsembleCancel> Cancel;
    std::ostringstream Output;
    std::ostringstream Errors;
    std::atomic<std::size_t> Done{0};
    std::atomic<std::size_t> Total{0};
    std::atomic<bool> Ended{false};
    int ExitStatus = 0;
    QString Folder;
};
