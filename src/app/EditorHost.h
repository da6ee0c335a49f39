#pragma once
// What an editor form needs of the program around it: the open model, the
// status bar, the guard against changing a model that a run is using, and
// the request to start a run. The application implements it; tests give
// their own.

#include <QString>

class COutbraxDoc;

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
    // Asks the run chart to start a run of the model's selected
    // configuration (the chart beeps instead when a run is in progress).
    virtual void RequestRun() = 0;
};
