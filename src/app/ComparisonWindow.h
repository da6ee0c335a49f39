#pragma once
// Run Model > Compare...: runs (by their snapshots) and ensemble points
// drawn in one chart, each in a line style of its own, with a legend
// naming each; entries are added from a snapshot file or from an ensemble
// window's Compare button, and removed from the list.

#include <QWidget>
#include <string>

#include "Comparison.h"

class CRenderedView;
class QLabel;
class QListWidget;

class CComparisonWindow : public QWidget {
    Q_OBJECT

public:
    explicit CComparisonWindow(QWidget* parent = nullptr);

    // Adds the run whose snapshot is at path; false, saying why in the
    // window, when it cannot be read.
    bool AddSnapshot(const QString& path);
    // Adds point (from 1) of the ensemble in folder, named label.
    bool AddEnsemblePoint(const QString& folder, int point, const QString& label);
    const CComparison& Compared() const { return Entries; }
    CRenderedView* Chart() const { return View; }

private:
    void ChooseSnapshot();
    void RemoveSelected();
    bool Added(std::optional<CComparison::CEntry> entry, const std::string& error);

    CComparison Entries;
    QListWidget* List;
    QLabel* Problem;
    CRenderedView* View;
};
