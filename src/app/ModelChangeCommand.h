#pragma once
// One change of the model on the undo stack, named for the user ("Apply
// Disease Influenza"): the model's state before it and after it. The change
// itself is made before the command is pushed, so the first redo, which
// the stack calls on push, changes nothing; later ones put the model in its
// state after the change, and undo in its state before.

#include <QUndoCommand>
#include <functional>
#include <memory>

#include "ModelState.h"

class CModelChangeCommand : public QUndoCommand {
public:
    using StatePointer = std::shared_ptr<const CModelState>;
    // restore: puts the model in a state.
    CModelChangeCommand(const QString& description, StatePointer before, StatePointer after,
                        std::function<void(const StatePointer&)> restore);

    void undo() override;
    void redo() override;

    // A further change made in answer to this one (the forms' reloading
    // after it) becomes part of it: the state after it is now this one.
    void Extend(StatePointer after) { After = std::move(after); }

private:
    StatePointer Before;
    StatePointer After;
    std::function<void(const StatePointer&)> Restore;
    bool Made = true;
};
