#pragma once
// Paints a chart description without Qt Charts and without a window: into any painter, on
// any thread, laid out as the screen's chart is laid out at a given size (Qt Charts' light
// theme: its fonts, colours, margins and legend) and stretched into a target rectangle. The
// report's charts and their picture files are painted here; the screen keeps Qt Charts.
//
// The value axes are computed here for both, so the screen and the report show the same
// ticks and labels.

#include "ChartDescription.h"

#include <QColor>
#include <QPointF>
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

// A chart's colour, and a text of the chart on one line as typed: control characters, which
// neither a line of a chart nor a picture's XML can hold, become spaces.
QColor chartColour(Rgb rgb);
QString chartText(const QString& text);

// What a chart shows in values, before it is laid out at any size: the screen's Qt Charts
// and the painter below draw the same bars, marks and axes from it.
struct ChartBar {
    double left = 0;
    double right = 0;
    double end = 0; // from 0 up to this, or down for a value under 0
};
struct ChartMark {
    QString text;
    QPointF at;             // in values
    std::size_t series = 0; // of the description's series
};
struct ChartPlan {
    // Per series of the description: the bars of a bar series (points at one flow stand in
    // one place, as high and as low as the highest and lowest of them); none for a line.
    std::vector<std::vector<ChartBar>> bars;
    std::vector<ChartMark> marks;
    AxisScale bottom;
    AxisScale left;
    // The flow axis reaches this far past its first and last tick, so the bars at its ends
    // are shown whole.
    double overhang = 0;
};
ChartPlan chartPlan(const ChartDescription& chart);

// The parts of a polyline inside the rectangle (in values), each run a polyline of its own.
// Points of the line are marked as such; points where it crosses the frame are not.
struct ClippedPoint {
    QPointF at;
    bool original = true;
};
std::vector<std::vector<ClippedPoint>> clipPolyline(const std::vector<ChartPoint>& points,
                                                    const QRectF& area);

// The chart laid out at layoutSize and drawn stretched into the target rectangle; texts
// stay text on every device. The painter's state is restored afterwards.
void paintChartInto(QPainter& painter, const QRectF& target, const ChartDescription& chart,
                    QSizeF layoutSize);
