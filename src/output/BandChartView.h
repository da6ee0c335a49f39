#pragma once
// A window's view of the band chart of one point of an ensemble: the
// panels drawn by the band chart's painter at the size of the view.

#include <QWidget>
#include <vector>

#include "BandChartPainter.h"

class CBandChartView : public QWidget {
    Q_OBJECT

public:
    explicit CBandChartView(QWidget* parent = nullptr);

    void SetPanels(std::vector<CBandChartPainter::CPanel> panels);
    const std::vector<CBandChartPainter::CPanel>& Panels() const { return Shown; }
    // The chart as the view shows it, at size.
    QImage Render(QSize size) const { return CBandChartPainter::Render(Shown, size); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<CBandChartPainter::CPanel> Shown;
};
