#pragma once
// What each results chart shows, without a window: its series with names, colours and
// points, the axes, the bar width, the unit and divisor of the values and which value marks
// are visible. Computed from the model and the display context of one refresh, so the
// windows, the printed page and the report's charts draw the same chart.

#include "DisplayContext.h"
#include "DutyCycleRows.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class TQfnEnergyProjectAnalysis;

// The charts of the project window, named as the windows name their places.
enum class ChartName {
    DutyChart,    // system editor
    chtDutyCycle, // Step 3 overview, "Duty Cycle Data"
    DutyChart3,
    PowerChart1,
    PowerChart2,
    SaveChart,
    Co2Chart,
    PaybackChart1,
    PaybackChart2 // project payback, multi-system projects
};
inline constexpr int ChartNameCount = 9;
QString chartObjectName(ChartName chart);

inline constexpr Rgb DriveBarColour{21, 180, 255};
inline constexpr Rgb ExistingBarColour{220, 50, 40};
inline constexpr Rgb SavingsBarColour{0, 255, 0}; // lime
inline constexpr Rgb PaybackLineColour{0, 0, 255};
inline constexpr Rgb ZeroLineColour{0, 0, 0};
inline constexpr Rgb CubeLawLineColour{0, 60, 140};

inline constexpr int FlowAxisIncrement = 10;
inline constexpr int PaybackColumns = 6; // purchase, then years 1 to 5

struct ChartPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

enum class SeriesKind { Bars, Line };

struct ChartSeries {
    QString name;  // "PowerRequired_Drive"
    QString title; // legend text
    SeriesKind kind = SeriesKind::Bars;
    Rgb colour;
    std::vector<ChartPoint> points; // bars: x = flow %, y = value / divisor
    bool marksVisible = false;
    QString markPrefix; // "$ " on the payback lines; the marks are "#,##0" after it
};

struct ChartAxis {
    QString title;
    bool automaticMinimum = true;
    bool automaticMaximum = true;
    double minimum = 0;
    double maximum = 0;
    double increment = 0; // 0: the drawing chooses
};

struct ChartDescription {
    ChartName chart = ChartName::DutyChart;
    QString title;
    ChartAxis bottom;
    ChartAxis left;
    std::vector<ChartSeries> series;
    int barCount = 0;
    double barWidthPercent = 0; // of the room one bar has on the flow axis
    QString unit;               // "kWh", "MWh", " Lbs", " Ton(s)/US", "%", ...
    double divisor = 1;
    QString decimalSeparator;
    QString thousandSeparator;
    // "Show values:" (empty for the charts that have none) and its chosen item.
    QString showValuesName;
    QStringList showValuesItems;
    int showValuesItem = 0;
    // "X-axis Max:" of the payback charts and its chosen item.
    QString yearsName;
    QStringList yearItems;
    int yearItem = 0;
};

// The lists of a chart's screen as they stand before its first rebuild: "Show values:"
// (empty name for the charts without one) and "X-axis Max:" of the payback charts (empty
// name for the others). A rebuild gives the two-series lists the existing system's item.
struct ChartLists {
    QString showValuesName;
    QStringList showValuesItems;
    QString yearsName;
    QStringList yearItems;
};
ChartLists chartLists(ChartName chart);
// Whether the chart compares the existing system with the drive: its "Show values:" list
// is rebuilt with every chart, while the single-series lists keep their choice.
bool isComparisonChart(ChartName chart);

// A value mark: the series' prefix and the value in "#,##0" with the user's separators.
QString markText(const ChartDescription& chart, const ChartSeries& series, double value);
// The width of one bar in flow percent, as the bar width is a share of a bar's room.
double barWidthInFlowUnits(const ChartDescription& chart);

// "Show values:" item: on single-series charts item 1 shows the marks of the series; on
// the two-series charts item 1 shows the drive's marks only, item 2 the existing system's
// only; item 0 hides them all. Items outside the list change nothing.
void showValues(ChartDescription& chart, int item);
// "X-axis Max:" item k shows the payback years up to k + 1.
void setYearRange(ChartDescription& chart, int item);

// The bar-chart builder: a bar at each flow whose point has a flow and a time above 0,
// value / divisor high, the width 3 x (n + 1) % and, with the zoomed flow axis, the axis
// narrowed to the bars' flows in steps of the increment. Nothing when the divisor is 0.
struct BarLayout {
    std::vector<ChartPoint> bars;
    double widthPercent = 0;
    bool zoomed = false; // minimum and maximum narrowed
    double minimum = 0;
    double maximum = 100;
};
using PointValues = std::array<double, DutyCyclePoints>;
std::optional<BarLayout> barLayout(const PointValues& flows, const PointValues& values,
                                   const PointValues& times, double divisor, bool zoomFlowAxis);

// What the charts of one system read from the model. Row 3 is the existing system, row 1
// the drive.
struct ChartFigures {
    PointValues flows{};
    PointValues times{};
    PointValues powerExisting{};
    PointValues powerDrive{};
    // The drive's power had the fan or pump followed the cube law; only for a system that
    // keeps part of its head at every flow, whose power chart then shows it as a line.
    std::optional<PointValues> powerDriveCubeLaw;
    PointValues energyExisting{};
    PointValues energyDrive{};
    PointValues co2Existing{};
    PointValues co2Drive{};
    PointValues energySavings{};
    std::array<double, PaybackColumns> netSavings{};
    std::array<double, PaybackColumns> projectNetSavings{};
    QString systemName;      // the system identification text
    QString existingCaption; // flow-control text, else the application type text; a space
    QString projectName;     // the project name field
};

// Reads system systemIndex as it is; the caller makes sure it is in use and up to date.
ChartFigures readChartFigures(const TQfnEnergyProjectAnalysis& project, int systemIndex,
                              const DisplayContext& context, const QString& projectName);

// The chart from the figures; nothing when it cannot be drawn. The "Show values:" list
// stands at "None" and the years at "5 Years", as after a rebuild.
std::optional<ChartDescription> chartDescription(ChartName chart, const ChartFigures& figures,
                                                 const DisplayContext& context);

// The editor's duty-cycle chart from its rows, in the bar colour of the duty-cycle check
// (red while the times do not add up to 100).
std::optional<ChartDescription> editorDutyChart(const DutyCycleRows& rows, Rgb barColour,
                                                const DisplayContext& context);

// Rebuild charts: every chart of the results of system systemIndex (all but the editor's),
// in the order of ChartName. Nothing when the system is not in use or cannot be brought up
// to date; the views then keep what they show.
using SystemCharts = std::vector<ChartDescription>;
const ChartDescription* findChart(const SystemCharts& charts, ChartName chart);
std::optional<SystemCharts> rebuildCharts(TQfnEnergyProjectAnalysis& project, int systemIndex,
                                          const DisplayContext& context,
                                          const QString& projectName);
