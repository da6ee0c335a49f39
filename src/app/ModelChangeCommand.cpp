/*
 * Holds two shared model states and a callback, and hands one of the states to the callback on
 * each undo or redo.
 */
#include "ModelChangeCommand.h"

CModelChangeCommand::CModelChangeCommand(const QString& description, StatePointer before, StatePointer after,
                                         std::function<void(const StatePointer&)> restore)
    : QUndoCommand(description), Before(std::move(before)), After(std::move(after)), Restore(std::move(restore))
{
}

void CModelChangeCommand::undo() { Restore(Before); }

void CModelChangeCommand::redo()
{
    // Made starts true and is cleared at the first redo, so only that redo is skipped.
    if (Made) {
        Made = false;
        return;
    }
    Restore(After);
}
