#pragma once
// A run configuration with areas and totals for the chart's tests, and a
// chart view shown on the offscreen screen that counts its paints.

#include <memory>
#include <string>
#include <vector>

#include <QTest>

#include "Area.h"
#include "OutbraxView.h"
#include "RunConfiguration.h"

namespace ChartFixture {

inline CTotals Living(int living)
{
    CTotals record;
    record.LivingPopulation = living;
    return record;
}

// A configuration whose area entries name the given areas, in order; an
// entry without an area is missing. Every area and the configuration get
// one record of 1000 living hosts.
struct CChartModel {
    explicit CChartModel(const std::vector<std::string>& entries, const std::vector<bool>& present = {})
        : Configuration(std::make_shared<CRunConfiguration>("Baseline run"))
    {
        Configuration->Totals.Append(Living(1000));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ConfigAreaItem& item = Configuration->ConfigAreas.emplace_back(entries[i]);
            if (i < present.size() && !present[i]) continue;
            auto area = std::make_shared<CArea>(entries[i]);
            area->Totals.Append(Living(1000));
            item.Area = area;
            Areas.push_back(area);
        }
    }

    std::shared_ptr<CRunConfiguration> Configuration;
    std::vector<std::shared_ptr<CArea>> Areas;
};

// A chart of the model, shown and laid out.
struct CShownView {
    explicit CShownView(const CChartModel& model)
    {
        QObject::connect(&View, &COutbraxView::Painted, [this](const QString& text) {
            ++Paints;
            LastStatus = text;
        });
        View.resize(400, 300);
        View.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&View));
        View.PrepareForConfiguration(model.Configuration);
        Paints = 0;
    }

    COutbraxView View;
    int Paints = 0;
    QString LastStatus;
};

} // namespace ChartFixture
