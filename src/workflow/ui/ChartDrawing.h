#pragma once
// Draws a chart description with Qt Charts: on screen in a QChartView, on a printed page or
// as a picture. Bars stand at their flow percentage on a numeric axis, drawn as filled
// rectangles, since Qt's bar series only know categories. The report's charts are painted
// from the same description by the chart painter (ChartPainter.h).

#include "ChartDescription.h"

#include <QSize>
#include <QString>

#include <optional>

class QChart;
class QChartView;
class QImage;
class QPrinter;
class QWidget;

// Replaces everything the chart shows with the description.
void drawChart(QChart& chart, const ChartDescription& description);

// A chart view filling the placeholder widget, named after it with "View" appended.
QChartView* addChartView(QWidget* placeholder);
// Shows a rebuilt chart in the view, in place of its chart; without a description the view
// keeps what it shows.
void showChart(QChartView& view, const std::optional<ChartDescription>& description);

inline constexpr QSize ChartPictureSize{800, 500};

bool writeChartPng(const ChartDescription& description, const QString& path,
                   QSize size = ChartPictureSize);
QImage chartImage(const ChartDescription& description, QSize size);
// The chart as one printed page, across the printable width; false when the printer
// cannot be started.
bool printChart(const ChartDescription& description, QPrinter& printer);
