#include "ModelHistory.h"

#include <QTimer>

#include "ModelChangeCommand.h"
#include "ModelFile.h"
#include "OutbraxDoc.h"

namespace {

// The name of a step made of changes from outside the editors; the check
// before a run is what makes them.
const char* const OutsideChangeName = "Model Check Fixes";

// Each step keeps a copy of the model; the oldest go beyond this many.
constexpr int StepLimit = 200;

} // namespace

CModelHistory::CModelHistory(COutbraxDoc& doc) : Doc(doc)
{
    Commands.setUndoLimit(StepLimit);
    Reset();
}

// The commands hold states that hold records; they go before the model.
CModelHistory::~CModelHistory() { Commands.clear(); }

void CModelHistory::Reset()
{
    Joinable = nullptr;
    Commands.clear();
    Known.reset();
    TakeState();
    UpdateModified();
}

bool CModelHistory::TakeState()
{
    std::string text = CModelFile::Text(Doc);
    if (Known && text == KnownText) return false;
    Known = std::make_shared<const CModelState>(CModelState::Of(Doc));
    KnownText = std::move(text);
    return true;
}

void CModelHistory::BeginChange()
{
    RecordOutsideChanges();
    ++ChangeDepth;
}

void CModelHistory::EndChange(const QString& description)
{
    if (--ChangeDepth > 0 || Restoring) return;
    const StatePointer before = Known;
    if (TakeState()) {
        if (CModelChangeCommand* command = ExtendableCommand()) {
            command->Extend(Known);
        } else {
            // What the forms change before the event loop turns again
            // answers this change and joins its step.
            Joinable = Push(description, before);
            QTimer::singleShot(0, this, [this] { Joinable = nullptr; });
        }
    }
    UpdateModified();
}

bool CModelHistory::RecordOutsideChanges()
{
    if (ChangeDepth > 0 || Restoring) return false;
    const StatePointer before = Known;
    if (!TakeState()) return false;
    Joinable = nullptr;
    Push(QString::fromLatin1(OutsideChangeName), before);
    UpdateModified();
    return true;
}

CModelChangeCommand* CModelHistory::Push(const QString& description, StatePointer before)
{
    auto* command = new CModelChangeCommand(description, std::move(before), Known,
                                            [this](const StatePointer& state) { Restore(state); });
    Commands.push(command);
    return command;
}

CModelChangeCommand* CModelHistory::ExtendableCommand() const
{
    if (Joinable == nullptr || Commands.index() != Commands.count() || Commands.count() == 0) return nullptr;
    return Commands.command(Commands.count() - 1) == Joinable ? Joinable : nullptr;
}

void CModelHistory::Undo() { Step(&QUndoStack::canUndo, &QUndoStack::undo); }

void CModelHistory::Redo() { Step(&QUndoStack::canRedo, &QUndoStack::redo); }

void CModelHistory::Step(bool (QUndoStack::*can)() const, void (QUndoStack::*step)())
{
    RecordOutsideChanges();
    Joinable = nullptr;
    if (!(Commands.*can)()) return;
    Restoring = true;
    (Commands.*step)();
    Q_EMIT Restored();
    Restoring = false;
    // Whatever showing the model again changed belongs to the model put back.
    TakeState();
    UpdateModified();
}

void CModelHistory::Restore(const StatePointer& state)
{
    state->RestoreInto(Doc);
    Known = state;
    KnownText = CModelFile::Text(Doc);
}

void CModelHistory::MarkSaved()
{
    Joinable = nullptr;
    Commands.setClean();
    UpdateModified();
}

void CModelHistory::UpdateModified()
{
    if (Commands.isClean()) {
        Doc.ClearModified();
    } else {
        Doc.SetModified();
    }
    Q_EMIT Changed();
}
