/*
 * Collects an ensemble's options in a form, turns them into the command-line ensemble's arguments,
 * and runs that command on a worker thread while a 200 ms timer polls it. The worker writes output
 * and errors into two string streams and its replicate counts into atomics. The GUI thread reads
 * the counts on each tick and reads the streams only after Finish has joined the worker. Every run
 * goes Start, then ShowProgress per tick, then Finish. Cancel Run and closing set the stop request
 * handed to the command, and closing also waits for the worker.
 */
#include "EnsembleDialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>
#include <limits>

#include "CliText.h"
#include "EnsembleCommand.h"
#include "ModelFieldSetter.h"
#include "OutbraxDoc.h"

namespace {

// The limits the command line puts on an ensemble.
constexpr int MaxReplicates = 1000000;
constexpr int MaxJobs = 1024;
constexpr int DefaultReplicates = 10;
// How often the dialog looks at the ensemble's progress.
constexpr int PollMilliseconds = 200;

// Each item of the list of sweeps and changes holds its option and value.
constexpr int OptionRole = Qt::UserRole;
// Option and value are kept apart in the item so Arguments can emit them as two separate
// arguments; the display text only joins them.
constexpr int ValueRole = Qt::UserRole + 1;

// Sets the object name and returns the widget, so a widget can be made, named and stored in one
// expression.
template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The last line of text (without its line break); empty when there is none.
QString LastLine(const std::string& text)
{
    // Empty lines are skipped, so a trailing line break does not make the result empty; for
    // "a\nb\n" this gives "b".
    const QStringList lines = QString::fromStdString(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.back();
}

} // namespace

CEnsembleDialog::CEnsembleDialog(const COutbraxDoc& doc, const QString& modelPath, bool modified, QWidget* parent)
    : QDialog(parent), ModelPath(modelPath), Modified(modified)
{
    setWindowTitle(QStringLiteral("Ensemble"));
    setObjectName(QStringLiteral("EnsembleDialog"));
    BuildForm(doc);
    Poll.setInterval(PollMilliseconds);
    connect(&Poll, &QTimer::timeout, this, &CEnsembleDialog::ShowProgress);
}

CEnsembleDialog::~CEnsembleDialog()
{
    // A joinable worker means a run is still going: it is cancelled and joined, because destroying
    // a joinable std::thread terminates the program and the worker writes into this object's
    // members.
    if (!Worker.joinable()) return;
    Cancel->Cancel();
    Worker.join();
}

void CEnsembleDialog::BuildForm(const COutbraxDoc& doc)
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Configuration = Named(new QComboBox(this), "EnsembleConfiguration");
    // Names follow the order of the model's configurations; Arguments passes the chosen name back
    // as --config.
    for (const auto& configuration : doc.Configurations) {
        Configuration->addItem(QString::fromStdString(configuration->Name));
    }
    form->addRow(QStringLiteral("Configuration:"), Configuration);
    Runs = Named(new QSpinBox(this), "EnsembleRuns");
    Runs->setRange(1, MaxReplicates);
    Runs->setValue(DefaultReplicates);
    form->addRow(QStringLiteral("Replicates (per point):"), Runs);
    Seed = Named(new QLineEdit(this), "EnsembleSeed");
    Seed->setPlaceholderText(QStringLiteral("the time"));
    Seed->setToolTip(QStringLiteral("Replicate i runs with this seed + i (a whole number from 0 to 4294967295)."));
    form->addRow(QStringLiteral("First seed:"), Seed);
    Jobs = Named(new QSpinBox(this), "EnsembleJobs");
    Jobs->setRange(1, MaxJobs);
    Jobs->setValue(std::max(1, QThread::idealThreadCount()));
    form->addRow(QStringLiteral("Running at once:"), Jobs);
    Out = Named(new QLineEdit(this), "EnsembleOut");
    Out->setPlaceholderText(QStringLiteral("a new folder in Results beside the model"));
    form->addRow(QStringLiteral("Folder:"), Out);
    layout->addLayout(form);
    layout->addWidget(BuildPicker(doc));
    auto* mpi = new QLabel(
        QStringLiteral("To share the replicates among more machines, run outbrax-cli ensemble under mpirun "
                       "with the same options."),
        this);
    mpi->setWordWrap(true);
    layout->addWidget(mpi);
    Progress = Named(new QProgressBar(this), "EnsembleProgress");
    layout->addWidget(Progress);
    Status = Named(new QLabel(this), "EnsembleStatus");
    layout->addWidget(Status);
    Messages = Named(new QPlainTextEdit(this), "EnsembleMessages");
    Messages->setReadOnly(true);
    layout->addWidget(Messages, 1);
    auto* buttons = new QHBoxLayout;
    RunButton = Named(new QPushButton(QStringLiteral("Run"), this), "EnsembleRun");
    CancelButton = Named(new QPushButton(QStringLiteral("Cancel Run"), this), "EnsembleCancel");
    auto* close = Named(new QPushButton(QStringLiteral("Close"), this), "EnsembleClose");
    buttons->addStretch(1);
    for (QPushButton* button : {RunButton, CancelButton, close}) buttons->addWidget(button);
    layout->addLayout(buttons);
    RunButton->setDefault(true);
    connect(RunButton, &QPushButton::clicked, this, &CEnsembleDialog::Start);
    connect(CancelButton, &QPushButton::clicked, this, &CEnsembleDialog::CancelRun);
    connect(close, &QPushButton::clicked, this, &CEnsembleDialog::reject);
    SetRunning(false);
}

QWidget* CEnsembleDialog::BuildPicker(const COutbraxDoc& doc)
{
    auto* group = new QGroupBox(QStringLiteral("Sweeps and scheduled changes"), this);
    auto* layout = new QVBoxLayout(group);
    auto* form = new QFormLayout;
    Field = Named(new QComboBox(group), "EnsembleField");
    Field->setEditable(true);
    Field->setInsertPolicy(QComboBox::NoInsert);
    Field->completer()->setFilterMode(Qt::MatchContains);
    Field->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // The lambda keeps a reference to doc, so doc must outlive the dialog while the configuration
    // can still change.
    const auto fillFields = [this, &doc] {
        Field->clear();
        const std::string configuration = Configuration->currentText().toStdString();
        for (const auto& [path, value] : CModelFieldSetter::Listing(doc, configuration)) {
            Field->addItem(QString::fromStdString(path));
            Field->setItemData(Field->count() - 1, QStringLiteral("Now %1").arg(QString::fromStdString(value)),
                               Qt::ToolTipRole);
        }
        // No item is chosen, so PickedField reports a missing field until one is typed or picked.
        Field->setCurrentIndex(-1);
    };
    fillFields();
    // Only the configuration that runs can be set: its keys follow it.
    connect(Configuration, &QComboBox::currentTextChanged, this, fillFields);
    form->addRow(QStringLiteral("Field (KIND:NAME:KEY):"), Field);
    Values = Named(new QLineEdit(group), "EnsembleValues");
    Values->setPlaceholderText(QStringLiteral("V1,V2,..."));
    form->addRow(QStringLiteral("Values:"), Values);
    Cycle = Named(new QSpinBox(group), "EnsembleCycle");
    Cycle->setRange(0, std::numeric_limits<int>::max());
    form->addRow(QStringLiteral("Cycle of a change:"), Cycle);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* sweep = Named(new QPushButton(QStringLiteral("Add Sweep"), group), "EnsembleAddSweep");
    sweep->setToolTip(QStringLiteral("Run every replicate once for each value: a point of the sweep per value."));
    auto* change = Named(new QPushButton(QStringLiteral("Add Change"), group), "EnsembleAddChange");
    change->setToolTip(QStringLiteral("Change the field at the top of the cycle in every replicate; several "
                                      "values sweep the change's value."));
    auto* remove = Named(new QPushButton(QStringLiteral("Remove"), group), "EnsembleRemove");
    for (QPushButton* button : {sweep, change, remove}) buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    Options = Named(new QListWidget(group), "EnsembleOptions");
    layout->addWidget(Options);
    connect(sweep, &QPushButton::clicked, this, &CEnsembleDialog::AddSweep);
    connect(change, &QPushButton::clicked, this, &CEnsembleDialog::AddChange);
    connect(remove, &QPushButton::clicked, this, &CEnsembleDialog::RemoveSelected);
    return group;
}

QString CEnsembleDialog::PickedField()
{
    const QString field = Field->currentText().trimmed();
    // Both the field and the values must be non-blank; otherwise the message is added and an empty
    // string tells the caller to add nothing.
    if (field.isEmpty() || Values->text().trimmed().isEmpty()) {
        Messages->appendPlainText(QStringLiteral("Pick a field and give its values first."));
        return QString();
    }
    return field;
}

void CEnsembleDialog::AddSweep()
{
    const QString field = PickedField();
    if (field.isEmpty()) return;
    // For field A:B:C and values 1,2 the item shows --set A:B:C=1,2 and stores --set and
    // A:B:C=1,2.
    const QString value = field + QLatin1Char('=') + Values->text().trimmed();
    auto* item = new QListWidgetItem(QStringLiteral("--set ") + value, Options);
    item->setData(OptionRole, QStringLiteral("--set"));
    item->setData(ValueRole, value);
}

void CEnsembleDialog::AddChange()
{
    const QString field = PickedField();
    if (field.isEmpty()) return;
    const QString values = Values->text().trimmed();
    // A change with several values sweeps its value.
    const QString option = values.contains(QLatin1Char(',')) ? QStringLiteral("--set-change") : QStringLiteral("--change");
    // With cycle 30, field A:B:C and value 2 this gives --change 30:A:B:C=2; values 2,3 give
    // --set-change 30:A:B:C=2,3.
    const QString value = QStringLiteral("%1:%2=%3").arg(Cycle->value()).arg(field, values);
    auto* item = new QListWidgetItem(option + QLatin1Char(' ') + value, Options);
    item->setData(OptionRole, option);
    item->setData(ValueRole, value);
}

void CEnsembleDialog::RemoveSelected() { qDeleteAll(Options->selectedItems()); }

std::vector<std::string> CEnsembleDialog::Arguments() const
{
    // The model path comes first, then the fixed options; for runs 10 and jobs 4: path --config
    // NAME --runs 10 --jobs 4.
    std::vector<std::string> args{ModelPath.toStdString(), "--config", Configuration->currentText().toStdString(),
                                  "--runs", std::to_string(Runs->value()), "--jobs", std::to_string(Jobs->value())};
    // A blank seed or folder field adds no option at all.
    if (!Seed->text().trimmed().isEmpty()) {
        args.insert(args.end(), {"--seed", Seed->text().trimmed().toStdString()});
    }
    if (!Out->text().trimmed().isEmpty()) args.insert(args.end(), {"--out", Out->text().trimmed().toStdString()});
    for (int row = 0; row < Options->count(); ++row) {
        const QListWidgetItem* item = Options->item(row);
        args.push_back(item->data(OptionRole).toString().toStdString());
        args.push_back(item->data(ValueRole).toString().toStdString());
    }
    return args;
}

void CEnsembleDialog::Start()
{
    if (Running()) return;
    // The arguments name the file on disk, so a model that is unsaved or modified would run
    // something other than what is open.
    if (ModelPath.isEmpty() || Modified) {
        Messages->appendPlainText(QStringLiteral("The ensemble runs the model file as saved: save the model first."));
        return;
    }
    const std::vector<std::string> args = Arguments();
    // Streams and counters are reset because the dialog can run several ensembles one after
    // another.
    Output.str(std::string());
    Errors.str(std::string());
    Done = 0;
    Total = 0;
    Ended = false;
    // A fresh cancel object per run, so a cancel pressed in an earlier run does not stop this one.
    Cancel = std::make_unique<CEnsembleCancel>();
    Messages->clear();
    SetRunning(true);
    Clock.start();
    Worker = std::thread([this, args] {
        EnsembleCommand::Io io;
        io.Out = &Output;
        io.Err = &Errors;
        io.Stop = Cancel.get();
        io.UsageOnError = false;
        // Called by the command after each replicate; the poll reads these atomics from the GUI
        // thread.
        io.ReplicateDone = [this](std::size_t done, std::size_t total) {
            Total = total;
            Done = done;
        };
        // ExitStatus is a plain int: it is written before Ended is set and read only after Finish
        // has joined the worker.
        ExitStatus = EnsembleCommand::Run(args, io);
        Ended = true;
    });
    Poll.start();
    ShowProgress();
}

void CEnsembleDialog::CancelRun()
{
    if (!Running()) return;
    Cancel->Cancel();
    Status->setText(QStringLiteral("Cancelling: the replicates running stop, whole ones are kept..."));
}

void CEnsembleDialog::ShowProgress()
{
    // Once the worker has ended, the tick wraps the run up in Finish instead of drawing counts.
    if (Ended.load()) {
        Finish();
        return;
    }
    const std::size_t done = Done.load();
    const std::size_t total = Total.load();
    // Before the first replicate reports, the total is unknown, and range 0 to 0 makes the bar a
    // busy indicator.
    if (total == 0) {
        Progress->setRange(0, 0);
        Status->setText(QStringLiteral("Checking the model and running the first replicates..."));
        return;
    }
    Progress->setRange(0, static_cast<int>(total));
    Progress->setValue(static_cast<int>(done));
    const double elapsed = static_cast<double>(Clock.elapsed()) / 1000.0;
    // The time left scales the mean time per replicate done: 30 s elapsed with 3 of 12 done gives
    // 30 × 9 / 3 = 90 s.
    const double left = elapsed * static_cast<double>(total - done) / static_cast<double>(done);
    Status->setText(QStringLiteral("Replicates done: %1 of %2, elapsed %3, about %4 left")
                        .arg(done)
                        .arg(total)
                        .arg(QString::fromStdString(CliText::Duration(elapsed)),
                             QString::fromStdString(CliText::Duration(left))));
}

void CEnsembleDialog::Finish()
{
    // Stopping the timer first keeps a later tick from calling Finish again; join then waits for
    // the worker, which has already ended when Finish is called from a tick.
    Poll.stop();
    Worker.join();
    SetRunning(false);
    const QString errors = QString::fromStdString(Errors.str()).trimmed();
    if (!errors.isEmpty()) Messages->appendPlainText(errors);
    Progress->setRange(0, 1);
    // The bar is left full only on a zero exit status.
    Progress->setValue(ExitStatus == 0 ? 1 : 0);
    if (ExitStatus != 0) {
        // A nonzero status from the cancel object tells a user cancel apart from any other
        // failure.
        Status->setText(Cancel->ExitStatus() != 0 ? QStringLiteral("Cancelled: the replicates that completed are kept.")
                                                  : QStringLiteral("The ensemble did not complete."));
        return;
    }
    // The result folder is taken from the last non-empty line the command wrote to its output, and
    // Completed is emitted only on success.
    Folder = LastLine(Output.str());
    Status->setText(QStringLiteral("Done: %1").arg(Folder));
    Messages->appendPlainText(QString::fromStdString(Output.str()).trimmed());
    Q_EMIT Completed(Folder);
}

void CEnsembleDialog::SetRunning(bool running)
{
    RunButton->setEnabled(!running);
    CancelButton->setEnabled(running);
    // These widgets are disabled during a run so the options a run started with cannot be edited
    // while it goes.
    for (QWidget* field : std::initializer_list<QWidget*>{Configuration, Runs, Seed, Jobs, Out, Options}) {
        field->setEnabled(!running);
    }
}

void CEnsembleDialog::reject()
{
    // Closing the dialog (Close, Escape or the window's close button, which
    // all come here) cancels a run first: what it writes is never left half
    // done.
    if (Running()) {
        // Finish joins the worker, so closing waits until the cancelled replicates stop.
        Cancel->Cancel();
        Finish();
    }
    QDialog::reject();
}
