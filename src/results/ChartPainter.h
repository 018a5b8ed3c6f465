#pragma once
// Paints a chart description without Qt Charts and without a window: into any painter, on
// any thread, laid out as the screen's chart is laid out at a given size (Qt Charts' light
// theme: its fonts, colours, margins and legend) and stretched into a target rectangle. The
// report's charts and their picture files are painted here; the screen keeps Qt Charts.
//
// The value axes are computed here for both, so the screen and the report show the same
// ticks and labels.

#include "ChartDescription.h"

#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;
class QRectF;

// A value axis: its range, the step between ticks and each tick with its label in the
// user's number format.
struct AxisTick {
    double value = 0;
    QString label;
};
struct AxisScale {
    double low = 0;
    double high = 1;
    double step = 1;
    std::vector<AxisTick> ticks;
};

// The axis as drawn: the data's extent where the axis chooses its own minimum or maximum,
// with room beyond the largest value for the value marks over it, rounded out to whole
// steps; the step is the axis increment, else 1, 2 or 5 times a power of ten giving about
// eight ticks.
AxisScale axisScale(const ChartAxis& axis, double dataMinimum, double dataMaximum,
                    const ChartDescription& chart);

// The chart laid out at layoutSize and drawn stretched into the target rectangle; texts
// stay text on every device. The painter's state is restored afterwards.
void paintChartInto(QPainter& painter, const QRectF& target, const ChartDescription& chart,
                    QSizeF layoutSize);
