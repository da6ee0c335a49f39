#pragma once
// The result of an ensemble, in a window of its own: the band chart of a
// point (each stage's median over its 5-95 % band, a panel per area), a
// picker of the point when the ensemble swept values, and the folder of
// its files.

#include <QWidget>
#include <vector>

#include "BandChartPainter.h"

class CRenderedView;
class QComboBox;
class QLabel;

class CEnsembleWindow : public QWidget {
    Q_OBJECT

public:
    // folder: the ensemble's folder, with its summary.csv and points.csv.
    explicit CEnsembleWindow(const QString& folder, QWidget* parent = nullptr);

    CRenderedView* Chart() const { return View; }
    // The panels of the point shown.
    const std::vector<CBandChartPainter::CPanel>& Panels() const { return Shown; }
    // The point shown, from 1.
    int Point() const;
    void ShowPoint(int point);

Q_SIGNALS:
    // Compare was pressed: the point shown, named label, goes into the
    // comparison.
    void CompareAsked(const QString& folder, int point, const QString& label);

private:
    void ListPoints();
    // Export Summary...: the ensemble's summary.csv saved as another file.
    void ExportSummary();

    QString Folder;
    QComboBox* Points;
    QLabel* Problem;
    CRenderedView* View;
    std::vector<CBandChartPainter::CPanel> Shown;
};
