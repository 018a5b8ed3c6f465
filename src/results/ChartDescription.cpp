/*
 * Turns one system's model results into chart descriptions that no window owns. readChartFigures
 * copies the per-point flows, times, power, energy, CO2 and savings of the existing and drive
 * rows, plus the payback columns, into a ChartFigures. chartDescription builds each chart from
 * those figures and the DisplayContext: the bar charts go through barChart and barLayout, and the
 * two payback charts through paybackChart. rebuildCharts first brings the system up to date, then
 * builds every chart but the editor's, and returns nothing if any step fails. showValues and
 * setYearRange later change a built description as the user picks list items, and a table indexed
 * by ChartName supplies each chart's object name and list names.
 */
#include "ChartDescription.h"

#include "CodeLists.h"
#include "QfnEnergyUiHelper.h"
#include "QfnShared.h"
#include "ResultFormats.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <algorithm>
#include <cmath>

namespace {

using Analysis = TQfnEnergySystemAnalysis;

// Serves as both the legend title of every drive series and the drive's item in a comparison
// chart's "Show values:" list.
const QString DriveTitle = QStringLiteral("Variable Frequency Drive");

// One row of the charts table.
struct ChartRow {
    ChartName chart;
    const char* name;
    const char* showValuesName; // nullptr: no "Show values:" list
    const char* showValuesItem; // the second item of a single-series list
};

// One entry per ChartName in enum order; a null showValuesItem leaves the list at just "None"
// until comparisonChart replaces it.
constexpr std::array<ChartRow, ChartNameCount> ChartRows{{
    {ChartName::DutyChart, "DutyChart", nullptr, nullptr},
    {ChartName::chtDutyCycle, "chtDutyCycle", nullptr, nullptr},
    {ChartName::DutyChart3, "DutyChart3", "DutyCycleValue", "Duty Cycle"},
    {ChartName::PowerChart1, "PowerChart1", "PowerRequiredValues", nullptr},
    {ChartName::PowerChart2, "PowerChart2", "AnnualEnergyValues", nullptr},
    {ChartName::SaveChart, "SaveChart", "EnergySavingsValues", "Energy Savings"},
    {ChartName::Co2Chart, "Co2Chart", "AnnualCo2Values", nullptr},
    {ChartName::PaybackChart1, "PaybackChart1", "PaybackValues", "Payback"},
    {ChartName::PaybackChart2, "PaybackChart2", "PaybackVal2", "Payback"},
}};

// Looks up the entry with no bounds check, relying on ChartRows having exactly ChartNameCount
// entries in enum order.
const ChartRow& rowOf(ChartName chart) {
    return ChartRows[static_cast<std::size_t>(chart)];
}

// A duty-cycle point is drawn only when both its flow and its time are above 0, so a point with a
// zero time never makes a bar or a line point.
bool plotted(const PointValues& flows, const PointValues& times, std::size_t p) {
    return flows[p] > 0 && times[p] > 0;
}

// Whether some plotted point of any of the series exceeds the limit.
bool exceeds(const ChartFigures& f, std::initializer_list<const PointValues*> series,
             double limit) {
    // Only plotted points count, so a large value at a point with no time cannot switch the chart
    // to the larger unit.
    for (const PointValues* values : series) {
        for (std::size_t p = 0; p < values->size(); ++p) {
            if (plotted(f.flows, f.times, p) && (*values)[p] > limit) {
                return true;
            }
        }
    }
    return false;
}

// Starts every chart with the user's separators and the lists chartLists gives before any rebuild;
// the builders then overwrite the parts they own.
ChartDescription emptyChart(ChartName chart, const DisplayContext& context) {
    ChartDescription d;
    d.chart = chart;
    d.decimalSeparator = context.decimalSeparator;
    d.thousandSeparator = context.thousandSeparator;
    ChartLists lists = chartLists(chart);
    d.showValuesName = std::move(lists.showValuesName);
    d.showValuesItems = std::move(lists.showValuesItems);
    d.yearsName = std::move(lists.yearsName);
    d.yearItems = std::move(lists.yearItems);
    return d;
}

// The flow axis and the bars of a bar chart, one series per value list; the layout is the
// same for every series as they share flows and times.
std::optional<ChartDescription>
barChart(ChartName chart, const PointValues& flows, const PointValues& times,
         std::initializer_list<std::pair<ChartSeries, const PointValues*>> series, double divisor,
         const DisplayContext& context) {
    // The flow axis starts at 0..100 and is narrowed only when barLayout zooms; zooming stays on
    // unless the ZoomedFlowAxis switch is off.
    ChartDescription d = emptyChart(chart, context);
    d.divisor = divisor;
    d.bottom = {QStringLiteral("Flow (%)"), false, false, 0, 100, FlowAxisIncrement};
    const bool zoom = !context.switches->IsSwitchOff(FeatureSwitch::ZoomedFlowAxis);
    for (const auto& [s, values] : series) {
        const std::optional<BarLayout> layout = barLayout(flows, *values, times, divisor, zoom);
        // One series that cannot be laid out (a divisor of 0) discards the whole chart.
        if (!layout) {
            return std::nullopt;
        }
        ChartSeries drawn = s;
        drawn.kind = SeriesKind::Bars;
        drawn.points = layout->bars;
        // Each series overwrites these, but every series gets the same values, because the count
        // and the width depend only on flows and times.
        d.barCount = static_cast<int>(layout->bars.size());
        d.barWidthPercent = layout->widthPercent;
        if (layout->zoomed) {
            d.bottom.minimum = layout->minimum;
            d.bottom.maximum = layout->maximum;
        }
        d.series.push_back(std::move(drawn));
    }
    return d;
}

// Gives the default Bars kind with marks hidden; callers that draw lines set the kind themselves.
ChartSeries seriesOf(const char* name, const QString& title, Rgb colour) {
    ChartSeries s;
    s.name = QLatin1String(name);
    s.title = title;
    s.colour = colour;
    return s;
}

std::optional<ChartDescription> dutyChart(ChartName chart, const PointValues& flows,
                                          const PointValues& times, const QString& title,
                                          const char* seriesName, Rgb colour,
                                          const DisplayContext& context) {
    // The times themselves are the bar heights, with divisor 1, so each bar stands at its point's
    // time percent.
    std::optional<ChartDescription> d = barChart(
        chart, flows, times, {{seriesOf(seriesName, QStringLiteral("Duty Cycle"), colour), &times}},
        1, context);
    if (d) {
        d->title = title;
        d->unit = QStringLiteral("%");
        d->left.title = QStringLiteral("Time (%)");
    }
    return d;
}

// The two series of an existing-system / drive comparison, existing system first.
std::optional<ChartDescription> comparisonChart(ChartName chart, const ChartFigures& f,
                                                const char* existingName, const char* driveName,
                                                const PointValues& existing,
                                                const PointValues& drive, double divisor,
                                                const DisplayContext& context) {
    // The existing system is series 0 and the drive series 1; showValues relies on this order.
    std::optional<ChartDescription> d =
        barChart(chart, f.flows, f.times,
                 {{seriesOf(existingName, f.existingCaption, ExistingBarColour), &existing},
                  {seriesOf(driveName, DriveTitle, DriveBarColour), &drive}},
                 divisor, context);
    if (d) {
        // Replaces the table's single "None" list so that item 1 is the drive and item 2 the
        // existing system, the order showValues expects.
        d->showValuesItems = {QStringLiteral("None"), DriveTitle, f.existingCaption};
    }
    return d;
}

// The axis unit text, and the divisor every plotted value is divided by to match it.
struct ChartUnit {
    QString text;
    double divisor = 1;
};

// kW or kWh, switched to MW or MWh by the automatic kW / MW preference.
ChartUnit powerUnit(const ChartFigures& f, std::initializer_list<const PointValues*> series,
                    const char* base, const char* large, const DisplayContext& context) {
    // Switches only when the automatic preference is on and some plotted value exceeds the limit;
    // for example, with MW a 4500 kW bar is drawn at 4.5.
    if (context.automaticPowerUnit && exceeds(f, series, MegaWattHourLimit)) {
        return {QLatin1String(large), 1000};
    }
    return {QLatin1String(base), 1};
}

// Tons whatever the kW / MW preference says.
ChartUnit co2ChartUnit(const ChartFigures& f, const DisplayContext& context) {
    // The ton size serves as both the threshold and the divisor, and the switch ignores the
    // automatic kW / MW preference.
    const double tonSize = context.metric ? MetricTonSize : UsTonSize;
    // If any plotted CO2 value exceeds one ton, all values are shown in tons; otherwise they stay
    // in the context's weight label with divisor 1.
    if (exceeds(f, {&f.co2Existing, &f.co2Drive}, tonSize)) {
        return {QStringLiteral(" Ton(s)/") +
                    (context.metric ? QStringLiteral("Metric") : QStringLiteral("US")),
                tonSize};
    }
    return {QLatin1Char(' ') + context.weightLabel, 1};
}

ChartDescription paybackChart(ChartName chart, const std::array<double, PaybackColumns>& values,
                              const QString& title, const DisplayContext& context) {
    ChartDescription d = emptyChart(chart, context);
    const bool system = chart == ChartName::PaybackChart1;
    d.title = QStringLiteral("Simple Payback: ") + title;
    d.unit = context.currencySymbol;
    // Six columns from 0 to 5 on the Years axis: column 0 is the purchase, columns 1 to 5 the
    // years.
    d.bottom = {QStringLiteral("Years"), false, false, 0, PaybackColumns - 1, 1};
    d.left.title = QStringLiteral("Savings (") + context.currencySymbol + QLatin1Char(')');
    const double start = values[0];
    // A negative purchase column fixes the minimum 10% below it, so a start of -20000 gives an
    // axis from -22000.
    if (start < 0) {
        d.left.automaticMinimum = false;
        d.left.minimum = 1.1 * start;
    }
    // The system chart and the project chart use different series names, chosen by which ChartName
    // was passed.
    ChartSeries line = seriesOf(system ? "PaybackChart" : "PaybackChart2Total",
                                QStringLiteral("Savings"), PaybackLineColour);
    line.kind = SeriesKind::Line;
    line.markPrefix = context.currencySymbol + QLatin1Char(' ');
    ChartSeries zero = seriesOf(system ? "PaybackNull" : "PaybackNull2", QString(), ZeroLineColour);
    zero.kind = SeriesKind::Line;
    // The zero line spans all six columns at y = 0 as a reference, and showValues never marks it.
    for (int x = 0; x < PaybackColumns; ++x) {
        line.points.push_back({static_cast<double>(x), values[static_cast<std::size_t>(x)]});
        zero.points.push_back({static_cast<double>(x), 0});
    }
    d.series = {std::move(line), std::move(zero)};
    // Picks the last years item; with the five items from chartLists that is item 4, so the axis
    // shows years up to 5.
    setYearRange(d, static_cast<int>(d.yearItems.size()) - 1);
    return d;
}

PointValues pointValues(const Analysis& a, int row, double (Analysis::*value)(int, int) const) {
    PointValues out{};
    // The model's points are numbered from 1, the array from 0, so model point p lands at index p
    // - 1.
    for (int p = 1; p <= DutyCyclePoints; ++p) {
        out[static_cast<std::size_t>(p - 1)] = (a.*value)(row, p);
    }
    return out;
}

} // namespace

QString chartObjectName(ChartName chart) {
    return QLatin1String(rowOf(chart).name);
}

ChartLists chartLists(ChartName chart) {
    ChartLists lists;
    const ChartRow& row = rowOf(chart);
    // Charts whose table entry has no "Show values:" name get empty lists, and showValues then
    // ignores every item for them.
    if (row.showValuesName != nullptr) {
        lists.showValuesName = QLatin1String(row.showValuesName);
        lists.showValuesItems = {QStringLiteral("None")};
        if (row.showValuesItem != nullptr) {
            lists.showValuesItems << QLatin1String(row.showValuesItem);
        }
    }
    // Only the two payback charts get the "X-axis Max:" list, each under its own list name.
    if (chart == ChartName::PaybackChart1 || chart == ChartName::PaybackChart2) {
        lists.yearsName = chart == ChartName::PaybackChart1 ? QStringLiteral("YearsCombo")
                                                            : QStringLiteral("YearsCombo2");
        lists.yearItems = {QStringLiteral("1 Year"), QStringLiteral("2 Years"),
                           QStringLiteral("3 Years"), QStringLiteral("4 Years"),
                           QStringLiteral("5 Years")};
    }
    return lists;
}

bool isComparisonChart(ChartName chart) {
    return chart == ChartName::PowerChart1 || chart == ChartName::PowerChart2 ||
           chart == ChartName::Co2Chart;
}

QString markText(const ChartDescription& chart, const ChartSeries& series, double value) {
    // Values are always written with 0 decimals, after the series' prefix ("$ " on payback lines,
    // empty elsewhere).
    return series.markPrefix +
           formatNumberWith(value, 0, chart.decimalSeparator, chart.thousandSeparator);
}

double barWidthInFlowUnits(const ChartDescription& chart) {
    // A chart with no bars has width 0, which also avoids dividing by a zero bar count.
    if (chart.barCount == 0) {
        return 0;
    }
    const double span = chart.bottom.maximum - chart.bottom.minimum;
    // Example: an axis of 0..100 with 5 bars at 18% gives 100 / 5 × 18 / 100 = 3.6 flow units per
    // bar.
    return span / chart.barCount * chart.barWidthPercent / 100;
}

void showValues(ChartDescription& chart, int item) {
    // An out-of-range item or a chart with no series leaves the chart and its chosen item
    // unchanged.
    if (item < 0 || item >= chart.showValuesItems.size() || chart.series.empty()) {
        return;
    }
    chart.showValuesItem = item;
    // Only the first two series are touched, so the power chart's third series, the cube-law line,
    // keeps its marks hidden.
    if (isComparisonChart(chart.chart) && chart.series.size() >= 2) {
        // The existing system comes first, the drive second; a cube-law line never has marks.
        chart.series[0].marksVisible = item == 2;
        chart.series[1].marksVisible = item == 1;
        return;
    }
    // The payback zero line never shows marks.
    chart.series[0].marksVisible = item == 1;
}

void setYearRange(ChartDescription& chart, int item) {
    if (item < 0 || item >= chart.yearItems.size()) {
        return;
    }
    chart.yearItem = item;
    // Example: item 2, "3 Years", sets the Years axis to end at 3.
    chart.bottom.maximum = item + 1;
}

std::optional<BarLayout> barLayout(const PointValues& flows, const PointValues& values,
                                   const PointValues& times, double divisor, bool zoomFlowAxis) {
    // A divisor of 0 would make every bar height infinite, so no layout is made.
    if (divisor == 0) {
        return std::nullopt;
    }
    BarLayout layout;
    // Starting values for the bars' lowest and highest flows; with no plotted point they stay at
    // 100 and 1.
    double smallest = 100;
    double largest = 1;
    for (std::size_t p = 0; p < flows.size(); ++p) {
        if (!plotted(flows, times, p)) {
            continue;
        }
        // The division is skipped for divisor 1, so the heights then match the model's values
        // unchanged.
        layout.bars.push_back({flows[p], divisor == 1 ? values[p] : values[p] / divisor});
        smallest = std::min(smallest, flows[p]);
        largest = std::max(largest, flows[p]);
    }
    const int n = static_cast<int>(layout.bars.size());
    // Example: 5 bars give a width of 3 × 6 = 18%.
    int width = 3 * (n + 1);
    if (zoomFlowAxis) {
        constexpr int i = FlowAxisIncrement;
        const int top = static_cast<int>(std::lround(largest));
        const int bottom = static_cast<int>(std::lround(smallest));
        // Rounds the highest flow up and the lowest flow down to multiples of 10: flows of 35 to
        // 78 give an axis from 30 to 80.
        int f = std::min(100, (top + i - 1) / i * i);
        int e = std::max(0, bottom / i * i);
        if (f == e) {
            // Every bar at one flow, a multiple of the increment: an axis from there to there
            // would have no width and its bars none either. It reaches an increment to either
            // side instead, within 0..100.
            e = std::max(0, e - i);
            f = std::min(100, f + i);
        }
        // With no bars, e is 100 and f is 10, so the axis stays at 0..100 unzoomed.
        if (f > e) {
            layout.zoomed = true;
            layout.minimum = e;
            layout.maximum = f;
            // Integer division: the 30..80 span multiplies the width by 100 / 50 = 2, giving 36%,
            // and a span of 30 multiplies it by 3.
            width *= 100 / (f - e);
        }
    }
    layout.widthPercent = width;
    return layout;
}

ChartFigures readChartFigures(const TQfnEnergyProjectAnalysis& project, int systemIndex,
                              const DisplayContext& context, const QString& projectName) {
    ChartFigures f;
    f.projectName = projectName;
    // The project's savings are read before the system is checked, so a missing system still gives
    // the project payback chart its figures.
    for (int y = 1; y <= PaybackColumns; ++y) {
        f.projectNetSavings[static_cast<std::size_t>(y - 1)] =
            project.ProjectNetSavings(Analysis::RowExisting, y);
    }
    const Analysis* system = project.System(systemIndex);
    // With no such system, every per-point value and the system's savings stay at 0.
    if (system == nullptr) {
        return f;
    }
    const Analysis& a = *system;
    for (int p = 1; p <= DutyCyclePoints; ++p) {
        f.flows[static_cast<std::size_t>(p - 1)] = a.FlowPercent(p);
        f.times[static_cast<std::size_t>(p - 1)] = a.FlowTime(p);
    }
    constexpr int existing = Analysis::RowExisting;
    constexpr int drive = Analysis::RowVfd;
    f.powerExisting = pointValues(a, existing, &Analysis::InputPowerAll);
    f.powerDrive = pointValues(a, drive, &Analysis::InputPowerAll);
    // Only a system with a fixed pressure share gets the cube-law line; a share of 0 leaves the
    // optional empty and the line undrawn.
    if (const double share = a.FixedPressureShare() / 100.0; share != 0) {
        // The model's shaft power is P f (s + (1 - s) f^2) where the cube law has P f^3: the
        // same drive and motor losses, scaled by their ratio.
        PointValues cubeLaw{};
        for (std::size_t p = 0; p < cubeLaw.size(); ++p) {
            const double flow = f.flows[p] / 100.0;
            // Example: a share of 0.5 at 50% flow gives 0.25 / (0.5 + 0.5 × 0.25) = 0.4 of the
            // drive's power.
            cubeLaw[p] = f.powerDrive[p] * flow * flow / (share + (1 - share) * flow * flow);
        }
        f.powerDriveCubeLaw = cubeLaw;
    }
    f.energyExisting = pointValues(a, existing, &Analysis::PointEnergyAll);
    f.energyDrive = pointValues(a, drive, &Analysis::PointEnergyAll);
    f.co2Existing = pointValues(a, existing, &Analysis::PointCo2All);
    f.co2Drive = pointValues(a, drive, &Analysis::PointCo2All);
    // Savings are read from the existing-system row, the same row the net savings below use.
    f.energySavings = pointValues(a, existing, &Analysis::PointEnergySavingsAll);
    for (int y = 1; y <= PaybackColumns; ++y) {
        f.netSavings[static_cast<std::size_t>(y - 1)] = a.NetSavingsAll(existing, y);
    }
    f.systemName = systemTreeText(QString::fromStdString(a.SystemName()), systemIndex);
    const FeatureSwitches& switches = *context.switches;
    QString caption = existingFlowControlText(a.ApplicationType(), a.FlowType(),
                                              context.custom1Title, context.custom2Title, switches);
    // Without a flow-control text, the caption falls back to the application type's text plus "
    // System", and to "N/A" when the type has no text.
    if (caption.isEmpty()) {
        const std::optional<QString> type =
            codeItemText(applicationTypeItems(switches), a.ApplicationType());
        caption = type ? *type + QStringLiteral(" System") : QStringLiteral("N/A");
    }
    // The trailing space becomes part of the legend title and of the comparison chart's "Show
    // values:" item.
    f.existingCaption = caption + QLatin1Char(' ');
    return f;
}

std::optional<ChartDescription> chartDescription(ChartName chart, const ChartFigures& f,
                                                 const DisplayContext& context) {
    const QString duty = QStringLiteral("Duty Cycle");
    std::optional<ChartDescription> d;
    ChartUnit unit;
    // Duty and payback charts return straight away with their own units ("%" or the currency
    // symbol); the four unit-switched charts share the unit assignment after the switch.
    switch (chart) {
    case ChartName::DutyChart:
        return dutyChart(chart, f.flows, f.times, duty, "DutySeries1", DriveBarColour, context);
    case ChartName::chtDutyCycle:
        return dutyChart(chart, f.flows, f.times, duty, "brsDutyCycle", DriveBarColour, context);
    case ChartName::DutyChart3:
        return dutyChart(chart, f.flows, f.times, QStringLiteral("Duty Cycle: ") + f.systemName,
                         "DutySeries2", DriveBarColour, context);
    case ChartName::PowerChart1:
        unit = powerUnit(f, {&f.powerExisting, &f.powerDrive}, "kW", "MW", context);
        d = comparisonChart(chart, f, "PowerRequired_Compare", "PowerRequired_Drive",
                            f.powerExisting, f.powerDrive, unit.divisor, context);
        // The cube-law line is divided by the same divisor as the bars and covers only the plotted
        // points, so it lines up with them.
        if (d && f.powerDriveCubeLaw) {
            ChartSeries line =
                seriesOf("PowerRequired_CubeLaw", QStringLiteral("VFD if the cube law held"),
                         CubeLawLineColour);
            line.kind = SeriesKind::Line;
            for (std::size_t p = 0; p < f.flows.size(); ++p) {
                if (plotted(f.flows, f.times, p)) {
                    line.points.push_back({f.flows[p], (*f.powerDriveCubeLaw)[p] / unit.divisor});
                }
            }
            d->series.push_back(std::move(line));
        }
        if (d) {
            d->title = QStringLiteral("Power Required: ") + f.systemName;
            // The energy charts also title their axis "Power (", followed by kWh or MWh.
            d->left.title = QStringLiteral("Power (") + unit.text + QLatin1Char(')');
        }
        break;
    case ChartName::PowerChart2:
        unit = powerUnit(f, {&f.energyExisting, &f.energyDrive}, "kWh", "MWh", context);
        d = comparisonChart(chart, f, "PowerRequired_Anu_Compare", "PowerRequired_Anu_Drive",
                            f.energyExisting, f.energyDrive, unit.divisor, context);
        if (d) {
            d->title = QStringLiteral("Annual Energy Usage: ") + f.systemName;
            d->left.title = QStringLiteral("Power (") + unit.text + QLatin1Char(')');
        }
        break;
    case ChartName::SaveChart:
        unit = powerUnit(f, {&f.energySavings}, "kWh", "MWh", context);
        d = barChart(chart, f.flows, f.times,
                     {{seriesOf("SavingsChart", QStringLiteral("Energy Savings"), SavingsBarColour),
                       &f.energySavings}},
                     unit.divisor, context);
        if (d) {
            d->title = QStringLiteral("Annual Energy Savings: ") + f.systemName;
            d->left.title = QStringLiteral("Power (") + unit.text + QLatin1Char(')');
        }
        break;
    case ChartName::Co2Chart:
        unit = co2ChartUnit(f, context);
        d = comparisonChart(chart, f, "Co2_Required_Anu_Compare", "Co2_Required_Anu_Drive",
                            f.co2Existing, f.co2Drive, unit.divisor, context);
        if (d) {
            d->title = QStringLiteral("CO2 Emissions: ") + f.systemName;
            d->left.title = QStringLiteral("CO2 Emissions (") + unit.text + QLatin1Char(')');
        }
        break;
    case ChartName::PaybackChart1:
        return paybackChart(chart, f.netSavings, f.systemName, context);
    case ChartName::PaybackChart2:
        return paybackChart(chart, f.projectNetSavings, f.projectName, context);
    }
    if (d) {
        d->unit = unit.text;
    }
    return d;
}

std::optional<ChartDescription> editorDutyChart(const DutyCycleRows& rows, Rgb barColour,
                                                const DisplayContext& context) {
    // Array points that the rows do not fill stay at 0, and barLayout skips them as unplotted.
    PointValues flows{};
    PointValues times{};
    for (std::size_t p = 0; p < rows.size(); ++p) {
        flows[p] = rows[p].flow;
        times[p] = rows[p].time;
    }
    return dutyChart(ChartName::DutyChart, flows, times, QStringLiteral("Duty Cycle"),
                     "DutySeries1", barColour, context);
}

std::optional<SystemCharts> rebuildCharts(TQfnEnergyProjectAnalysis& project, int systemIndex,
                                          const DisplayContext& context,
                                          const QString& projectName) {
    // The checks short-circuit, so settings are pushed only to a system in use, and the system is
    // dereferenced only after the push succeeded.
    if (!project.IsSystemInUse(systemIndex) || !project.PushSettingsTo(systemIndex) ||
        !project.System(systemIndex)->IsAnalysisReady()) {
        return std::nullopt;
    }
    const ChartFigures figures = readChartFigures(project, systemIndex, context, projectName);
    SystemCharts charts;
    // Eight charts: every ChartName after DutyChart, which is the editor's and built by
    // editorDutyChart.
    charts.reserve(ChartNameCount - 1);
    for (int i = static_cast<int>(ChartName::chtDutyCycle); i < ChartNameCount; ++i) {
        std::optional<ChartDescription> d =
            chartDescription(static_cast<ChartName>(i), figures, context);
        // One chart that cannot be built discards the whole set, so callers never get a partial
        // set.
        if (!d) {
            return std::nullopt;
        }
        charts.push_back(std::move(*d));
    }
    return charts;
}

const ChartDescription* findChart(const SystemCharts& charts, ChartName chart) {
    // Searches linearly; the returned pointer lives inside charts and is valid only while that
    // vector is unchanged. DutyChart is never in a rebuilt set, so looking it up returns nullptr.
    const auto it = std::find_if(charts.begin(), charts.end(),
                                 [chart](const ChartDescription& d) { return d.chart == chart; });
    return it == charts.end() ? nullptr : &*it;
}
