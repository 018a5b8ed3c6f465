/*
 * Builds one DisplayContext and one set of ChartFigures with every series filled, and turns them
 * into chart descriptions through chartDescription on request. A test makes the fixture, may
 * adjust figures or context, then reads one chart with chart(name) or every chart with all(). The
 * context holds a pointer to the fixture's own switches, so it is valid only while that fixture
 * lives.
 */
#pragma once
// A system's chart figures with every series filled, and the charts made of them, for the
// tests of the screen's and the report's charts.

#include "ChartDescription.h"
#include "TestSwitches.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace testsupport {

struct ChartFixture {
    ChartFixture() {
        context.currencySymbol = QStringLiteral("$");
        context.weightLabel = QStringLiteral("Lbs");
        context.decimalSeparator = QStringLiteral(".");
        context.thousandSeparator = QStringLiteral(",");
        context.switches = &switches;
        // Ten flow points fall from 100 to 10, each with a time share beside it; the shares add up
        // to 100 (1+2+9+17+24+17+13+11+6+0).
        figures.flows = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
        figures.times = {1, 2, 9, 17, 24, 17, 13, 11, 6, 0};
        for (std::size_t p = 0; p < figures.flows.size(); ++p) {
            figures.powerExisting[p] = 20.0 * figures.flows[p];
            // Drive power grows with the cube of flow. At flow 100 it is 0.002·100³ = 2000, the
            // same as the existing 20·100. At flow 50 it is 250 against 1000.
            figures.powerDrive[p] = 0.002 * figures.flows[p] * figures.flows[p] * figures.flows[p];
            figures.energyExisting[p] = 400.0 * figures.times[p];
            figures.energyDrive[p] = 150.0 * figures.times[p];
            figures.energySavings[p] = 250.0 * figures.times[p];
            figures.co2Existing[p] = 300.0 * figures.times[p];
            figures.co2Drive[p] = 100.0 * figures.times[p];
        }
        // Both savings series start negative and turn positive between the third and fourth
        // values, so the payback charts cross zero.
        figures.netSavings = {-50000, -32000, -14000, 4000, 22000, 40000};
        figures.projectNetSavings = {-90000, -50000, -10000, 30000, 70000, 110000};
        figures.systemName = QStringLiteral("Supply fan");
        figures.existingCaption = QStringLiteral("Outlet Damper ");
        figures.projectName = QStringLiteral("Plant 4");
    }
    ChartDescription chart(ChartName name) const {
        // A missing description records a failure, but an empty ChartDescription is still returned
        // so the test can go on.
        std::optional<ChartDescription> d = chartDescription(name, figures, context);
        EXPECT_TRUE(d);
        return d.value_or(ChartDescription{});
    }
    SystemCharts all() const {
        SystemCharts out;
        // This relies on ChartName values running from 0 to ChartNameCount-1 without gaps.
        for (int i = 0; i < ChartNameCount; ++i) {
            out.push_back(chart(static_cast<ChartName>(i)));
        }
        return out;
    }

    // The whole flow axis: the zoomed axis has its own cases without a window.
    FeatureSwitches switches =
        testsupport::quietSwitches(std::array{FeatureSwitch::ZoomedFlowAxis});
    DisplayContext context;
    ChartFigures figures;
};

} // namespace testsupport
