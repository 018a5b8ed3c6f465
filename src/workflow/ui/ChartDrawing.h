#pragma once
// Draws a chart description with Qt Charts: on screen in a QChartView, and without a window
// as an SVG or PNG picture, such as the report's chart pictures. Bars stand at their flow
// percentage on a numeric axis, drawn as filled rectangles, since Qt's bar series only
// know categories.

#include "ChartDescription.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <array>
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

// The chart drawn at the size, without a window; false when the file cannot be written or
// the picture would not be well-formed XML.
bool writeChartSvg(const ChartDescription& description, const QString& path,
                   QSize size = ChartPictureSize);
// The SVG document without its groups that hold nothing (nested ones included); the document
// as it is when it is not well formed enough to tell.
QByteArray svgWithoutEmptyGroups(const QByteArray& svg);
bool writeChartPng(const ChartDescription& description, const QString& path,
                   QSize size = ChartPictureSize);
QImage chartImage(const ChartDescription& description, QSize size);
// The chart as one printed page, across the printable width; false when the printer
// cannot be started.
bool printChart(const ChartDescription& description, QPrinter& printer);

// The report's chart pictures 001KEL.svg .. 007KEL.svg in the folder, in the report's
// order: system payback, duty cycle, power required, energy usage, CO2, energy savings,
// project payback. Each entry says whether its picture was written; a chart missing from
// the set or a file that cannot be written leaves its entry false.
inline constexpr int ReportChartPictureCount = 7;
struct ReportChartPicture {
    const char* fileName;
    ChartName chart;
};
extern const std::array<ReportChartPicture, ReportChartPictureCount> ReportChartPictures;
// wanted: the pictures to write (drawing a chart costs milliseconds; a report of many systems
// draws only what it prints).
std::array<bool, ReportChartPictureCount>
writeReportChartPictures(const SystemCharts& charts, const QString& folder,
                         const std::array<bool, ReportChartPictureCount>& wanted = {
                             true, true, true, true, true, true, true});
