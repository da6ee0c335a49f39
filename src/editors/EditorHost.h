#pragma once
// What an editor form needs of the program around it: the open model, the
// status bar, the one guarded path through which every change is made, the
// reloading of the other open editors, and the request to start a run. The
// application implements it; tests give their own.

#include <QString>
#include <memory>
#include <type_traits>

class COutbraxDoc;
class CRunConfiguration;

// The kinds of definition that editors list, for telling the other open
// editors that one kind changed.
enum class DefinitionKind { Diseases, Groups, Locations, Areas, Vectors, Responses, Configurations };

class CEditorHost {
public:
    virtual ~CEditorHost() = default;

    // The open model, or none.
    virtual COutbraxDoc* Model() = 0;
    // Shows a text in the message pane of the status bar.
    virtual void ShowStatus(const QString& text) = 0;
    // Whether the model may be changed now. While a run is running and not
    // paused it may not: this beeps, says "Pause the run before changing
    // the model." in the status bar and returns false.
    virtual bool MayChangeModel() = 0;
    // Asks the open model to run the configuration, one of its own (the
    // run control beeps instead when a run is in progress).
    virtual void RunConfiguration(std::shared_ptr<CRunConfiguration> configuration) = 0;
    // Tells every other open editor that definitions of the kind were
    // added, removed or renamed, so that it reloads what it lists of them.
    virtual void DefinitionsChanged(DefinitionKind kind) = 0;

    // The one path for changes: when the model may change now, makes the
    // change and marks the model modified; otherwise changes nothing.
    // A change that returns a bool tells whether it changed anything, and
    // the model is marked only when it did. Returns whether a change was
    // made. The description names the change for the user ("Apply Disease
    // Influenza"); the host is told before and after, so that it can keep
    // what the change undoes.
    template <class Change>
    bool ChangeModel(const QString& description, Change&& change)
    {
        COutbraxDoc* model = Model();
        if (model == nullptr || !MayChangeModel()) return false;
        BeginChange(*model);
        bool changed = true;
        if constexpr (std::is_void_v<std::invoke_result_t<Change, COutbraxDoc&>>) {
            change(*model);
        } else {
            changed = change(*model);
        }
        if (changed) MarkModified(*model);
        EndChange(*model, description, changed);
        return changed;
    }

protected:
    // Called around every change made through ChangeModel: before it, and
    // after it (and after the model was marked) with whether it changed
    // anything. The defaults do nothing.
    virtual void BeginChange(COutbraxDoc& model);
    virtual void EndChange(COutbraxDoc& model, const QString& description, bool changed);

private:
    static void MarkModified(COutbraxDoc& model);
};
