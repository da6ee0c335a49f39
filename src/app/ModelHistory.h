#pragma once
// The history of the open model's changes for undo and redo, and whether
// the model differs from its file.
//
// Every change made through the editors is one step on an undo stack,
// named for the user, holding the model's state before and after it (see
// CModelState). A change that leaves the model as it was (its file's text
// the same) is no step. Changes the forms make in answer to a change, in
// the same turn of the event loop (an area dropping the entries of a group
// just deleted), are part of that change's step, so one undo puts back
// all of it.
//
// The model can also change outside the editors: the check before a run
// fixes values. Before every change, undo, redo and save, and when the run
// control says the model may have changed, such changes become a step of
// their own, so that undo never loses them unseen and the modified mark
// shows them.
//
// Each step keeps the model's state after it (the state before it is the
// step before's), so the oldest steps are dropped beyond a limit.
//
// The stack's clean state is the model's file: the model's modified flag
// is set whenever the stack is not clean, and cleared on save or on undo
// back to the saved state.

#include <QObject>
#include <QUndoStack>
#include <memory>
#include <string>

#include "ModelState.h"

class COutbraxDoc;
class CModelChangeCommand;

class CModelHistory : public QObject {
    Q_OBJECT
public:
    explicit CModelHistory(COutbraxDoc& doc);
    ~CModelHistory() override;

    const QUndoStack& Stack() const { return Commands; }

    // Starts over from the model as it is now, as its file holds it:
    // nothing to undo or redo.
    void Reset();

    // Around every change made through the editors. Changes made inside a
    // change, or while undo or redo shows the model again, are part of it.
    void BeginChange();
    void EndChange(const QString& description);

    // Makes a changed model, changed outside the editors since the history
    // last knew it, a step of its own; false when it was not changed.
    bool RecordOutsideChanges();

    // Puts the model back as it was before the newest step, or after the
    // step undone last; nothing when there is none.
    void Undo();
    void Redo();

    // The model was saved: its file holds it as it is now.
    void MarkSaved();

Q_SIGNALS:
    // Undo or redo put the model back: whatever shows it is to show it
    // again. Changes made while answering this are part of the model put
    // back and no step.
    void Restored();
    // The steps, or the model's modified flag, may have changed.
    void Changed();

private:
    using StatePointer = std::shared_ptr<const CModelState>;

    void Restore(const StatePointer& state);
    void Step(bool (QUndoStack::*can)() const, void (QUndoStack::*step)());
    // Takes the model as it is now as the state the history knows; false
    // when its text is that of the state known already.
    bool TakeState();
    // Pushes the step from before to the state known now.
    CModelChangeCommand* Push(const QString& description, StatePointer before);
    CModelChangeCommand* ExtendableCommand() const;
    void UpdateModified();

    COutbraxDoc& Doc;
    QUndoStack Commands;
    // The model as the history last knew it, and its file's text.
    StatePointer Known;
    std::string KnownText;
    int ChangeDepth = 0;
    bool Restoring = false;
    // The step pushed in this turn of the event loop, which further
    // changes join.
    CModelChangeCommand* Joinable = nullptr;
};
