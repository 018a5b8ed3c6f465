// What the results charts show, without a window: the bar layout of the duty-cycle points,
// the unit switches, the payback axes, the "Show values:" and "X-axis Max:" lists, and the
// charts of a real system with the rule that a system without valid results draws nothing.

#include "ChartDescription.h"
#include "CodeLists.h"
#include "ResultsTestSupport.h"

#include <vector>

using namespace resultstest;

namespace {

constexpr PointValues DefaultFlows{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
constexpr PointValues DefaultTimes{1, 2, 9, 17, 24, 17, 13, 11, 6, 0};

std::vector<double> xs(const std::vector<ChartPoint>& points) {
    std::vector<double> out;
    for (const ChartPoint& p : points) {
        out.push_back(p.x);
    }
    return out;
}

struct LayoutCase {
    const char* name;
    PointValues flows;
    PointValues times;
    bool zoom;
    std::vector<double> barFlows;
    double width;
    bool zoomed;
    double minimum;
    double maximum;
};

// clang-format off
const LayoutCase LayoutCases[] = {
    {"RowTenWithoutTime", DefaultFlows, DefaultTimes, false,
     {100, 90, 80, 70, 60, 50, 40, 30, 20}, 30, false, 0, 100},
    {"ZoomedToTheBarsFlows", {35, 45, 55, 65, 75, 85}, {10, 20, 20, 20, 20, 10}, true,
     {35, 45, 55, 65, 75, 85}, 3 * 7 * (100 / 60), true, 30, 90},
    {"ZoomedNarrowRange", {45, 55}, {50, 50}, true, {45, 55}, 3 * 3 * 5, true, 40, 60},
    // Every bar at one flow that is a multiple of 10: the axis reaches 10 to either side
    // (within 0..100) rather than having no width at all.
    {"ZoomedOneFlowReachesAnIncrementEachSide", {50}, {100}, true, {50}, 3 * 2 * (100 / 20), true, 40, 60},
    {"ZoomedAllPointsAtFullFlow", {100, 100, 100}, {50, 30, 20}, true, {100, 100, 100},
     3 * 4 * (100 / 10), true, 90, 100},
    {"ZoomedOneLowFlow", {10, 10}, {60, 40}, true, {10, 10}, 3 * 3 * (100 / 20), true, 0, 20},
    {"ZoomedOneFlowBetweenIncrements", {73}, {100}, true, {73}, 3 * 2 * (100 / 10), true, 70, 80},
    {"ZoomedFullRange", DefaultFlows, {1, 2, 9, 17, 24, 17, 13, 11, 5, 1}, true,
     {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, 3 * 11 * (100 / 90), true, 10, 100},
    {"ZeroFlowOrZeroTimeSkipped", {0, 80, 60, 40}, {50, 0, 30, 20}, false, {60, 40}, 9, false, 0, 100},
    {"NoBarsKeepsTheWholeAxis", {}, {}, true, {}, 3, false, 0, 100},
};
// clang-format on

class BarLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BarLayoutTest, BarsStandAtTheirFlowsWithTheirWidthAndAxis) {
    const LayoutCase& c = GetParam();
    const std::optional<BarLayout> layout = barLayout(c.flows, c.times, c.times, 1, c.zoom);
    ASSERT_TRUE(layout);
    EXPECT_EQ(xs(layout->bars), c.barFlows);
    EXPECT_EQ(layout->widthPercent, c.width);
    EXPECT_EQ(layout->zoomed, c.zoomed);
    if (c.zoomed) {
        EXPECT_EQ(layout->minimum, c.minimum);
        EXPECT_EQ(layout->maximum, c.maximum);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BarLayoutTest, ::testing::ValuesIn(LayoutCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BarLayout, HeightsAreTheValuesOverTheDivisorAndADivisorOfZeroDrawsNothing) {
    const PointValues values{1500, 800, 0, 0, 0, 0, 0, 0, 0, 0};
    const PointValues times{50, 50, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::optional<BarLayout> layout = barLayout(DefaultFlows, values, times, 1000, false);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->bars, (std::vector<ChartPoint>{{100, 1.5}, {90, 0.8}}));
    EXPECT_FALSE(barLayout(DefaultFlows, values, times, 0, false));
}

// A context of its own, so each case sets exactly the preference it is about.
struct ChartContext {
    explicit ChartContext(FeatureSwitches s = quietSwitches()) : switches(std::move(s)) {
        context.currencySymbol = QStringLiteral("$");
        context.weightLabel = QStringLiteral("Lbs");
        context.decimalSeparator = QStringLiteral(".");
        context.thousandSeparator = QStringLiteral(",");
        context.switches = &switches;
    }
    FeatureSwitches switches;
    DisplayContext context;
};

ChartFigures figuresWithDefaultCycle() {
    ChartFigures f;
    f.flows = DefaultFlows;
    f.times = DefaultTimes;
    f.systemName = QStringLiteral("Supply fan");
    f.existingCaption = QStringLiteral("Outlet Damper ");
    return f;
}

struct UnitCase {
    const char* name;
    ChartName chart;
    PointValues ChartFigures::*series;
    std::size_t point; // where the large value stands
    double value;
    bool automatic;
    bool metric;
    const char* unit;
    double divisor;
    const char* leftTitle;
};

// clang-format off
const UnitCase UnitCases[] = {
    {"EnergyToMWhWithThePreference", ChartName::PowerChart2, &ChartFigures::energyDrive, 0, 1200, true, false, "MWh", 1000, "Power (MWh)"},
    {"EnergyStaysKWhWithoutIt", ChartName::PowerChart2, &ChartFigures::energyDrive, 0, 1200, false, false, "kWh", 1, "Power (kWh)"},
    {"EnergyOfTheExistingSystemDecidesToo", ChartName::PowerChart2, &ChartFigures::energyExisting, 3, 1200, true, false, "MWh", 1000, "Power (MWh)"},
    {"ExactlyAThousandStaysKWh", ChartName::PowerChart2, &ChartFigures::energyDrive, 0, 1000, true, false, "kWh", 1, "Power (kWh)"},
    {"UnplottedPointDecidesNothing", ChartName::PowerChart2, &ChartFigures::energyDrive, 9, 5000, true, false, "kWh", 1, "Power (kWh)"},
    {"PowerToMW", ChartName::PowerChart1, &ChartFigures::powerExisting, 1, 1500, true, false, "MW", 1000, "Power (MW)"},
    {"SavingsToMWh", ChartName::SaveChart, &ChartFigures::energySavings, 1, 1500, true, false, "MWh", 1000, "Power (MWh)"},
    {"Co2InUsTonsRegardless", ChartName::Co2Chart, &ChartFigures::co2Drive, 0, 2500, false, false, " Ton(s)/US", 2000, "CO2 Emissions ( Ton(s)/US)"},
    {"Co2BelowAUsTonInPounds", ChartName::Co2Chart, &ChartFigures::co2Drive, 0, 1500, true, false, " Lbs", 1, "CO2 Emissions ( Lbs)"},
    {"Co2InMetricTons", ChartName::Co2Chart, &ChartFigures::co2Existing, 0, 1500, false, true, " Ton(s)/Metric", 1000, "CO2 Emissions ( Ton(s)/Metric)"},
};
// clang-format on

class ChartUnitTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(ChartUnitTest, UnitAndDivisorFollowThePlottedValues) {
    const UnitCase& c = GetParam();
    ChartContext cc;
    cc.context.automaticPowerUnit = c.automatic;
    cc.context.metric = c.metric;
    cc.context.weightLabel = c.metric ? QStringLiteral("Kg") : QStringLiteral("Lbs");
    ChartFigures f = figuresWithDefaultCycle();
    (f.*c.series)[c.point] = c.value;
    const std::optional<ChartDescription> d = chartDescription(c.chart, f, cc.context);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->unit, QString::fromUtf8(c.unit));
    EXPECT_EQ(d->divisor, c.divisor);
    EXPECT_EQ(d->left.title, QString::fromUtf8(c.leftTitle));
    // The large value stands divided at its flow, unless its point is not plotted.
    bool found = false;
    for (const ChartSeries& s : d->series) {
        EXPECT_EQ(s.points.size(), 9U) << s.name.toStdString();
        for (const ChartPoint& p : s.points) {
            found = found || (p.x == f.flows[c.point] && p.y == c.value / c.divisor);
        }
    }
    EXPECT_EQ(found, c.point != 9);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartUnitTest, ::testing::ValuesIn(UnitCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ChartUnit, TwelveHundredKWhReadsOnePointTwoMWhOnBothSeries) {
    ChartContext cc;
    cc.context.automaticPowerUnit = true;
    ChartFigures f = figuresWithDefaultCycle();
    f.energyDrive[0] = 1200;
    f.energyExisting[0] = 1800;
    const std::optional<ChartDescription> d =
        chartDescription(ChartName::PowerChart2, f, cc.context);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->series.size(), 2U);
    EXPECT_EQ(d->series[0].name, "PowerRequired_Anu_Compare");
    EXPECT_DOUBLE_EQ(d->series[0].points[0].y, 1.8);
    EXPECT_EQ(d->series[1].name, "PowerRequired_Anu_Drive");
    EXPECT_DOUBLE_EQ(d->series[1].points[0].y, 1.2);
}

TEST(PaybackChart, ANegativeStartFixesTheAxisMinimumBelowIt) {
    ChartContext cc;
    ChartFigures f = figuresWithDefaultCycle();
    f.netSavings = {-50000, -30000, -10000, 10000, 30000, 50000};
    const std::optional<ChartDescription> d =
        chartDescription(ChartName::PaybackChart1, f, cc.context);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->left.automaticMinimum);
    EXPECT_DOUBLE_EQ(d->left.minimum, -55000);
    EXPECT_TRUE(d->left.automaticMaximum);

    f.netSavings = {0, 20000, 40000, 60000, 80000, 100000};
    const std::optional<ChartDescription> fromZero =
        chartDescription(ChartName::PaybackChart1, f, cc.context);
    ASSERT_TRUE(fromZero);
    EXPECT_TRUE(fromZero->left.automaticMinimum);
}

TEST(PaybackChart, LineZeroLineTitlesAndCurrencyMarks) {
    ChartContext cc;
    cc.context.currencySymbol = QStringLiteral("CHF");
    cc.context.decimalSeparator = QStringLiteral(",");
    cc.context.thousandSeparator = QStringLiteral(".");
    ChartFigures f = figuresWithDefaultCycle();
    f.projectName = QStringLiteral("Plant 4");
    f.projectNetSavings = {-1000, 500, 2000, 3500, 5000, 12345.6};
    const std::optional<ChartDescription> d =
        chartDescription(ChartName::PaybackChart2, f, cc.context);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title, "Simple Payback: Plant 4");
    EXPECT_EQ(d->bottom.title, "Years");
    EXPECT_EQ(d->left.title, "Savings (CHF)");
    ASSERT_EQ(d->series.size(), 2U);
    const ChartSeries& line = d->series[0];
    EXPECT_EQ(line.name, "PaybackChart2Total");
    EXPECT_EQ(line.kind, SeriesKind::Line);
    EXPECT_EQ(line.points,
              (std::vector<ChartPoint>{
                  {0, -1000}, {1, 500}, {2, 2000}, {3, 3500}, {4, 5000}, {5, 12345.6}}));
    EXPECT_EQ(markText(*d, line, line.points[5].y), "CHF 12.346");
    EXPECT_EQ(d->series[1].name, "PaybackNull2");
    EXPECT_EQ(d->series[1].points,
              (std::vector<ChartPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
    EXPECT_EQ(d->yearsName, "YearsCombo2");
}

TEST(PaybackChart, YearListSetsTheLastYearShown) {
    ChartContext cc;
    std::optional<ChartDescription> d =
        chartDescription(ChartName::PaybackChart1, figuresWithDefaultCycle(), cc.context);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->yearItems, (QStringList{"1 Year", "2 Years", "3 Years", "4 Years", "5 Years"}));
    EXPECT_EQ(d->yearItem, 4) << "a rebuild shows all five years";
    EXPECT_EQ(d->bottom.maximum, 5);
    setYearRange(*d, 2); // "3 Years"
    EXPECT_EQ(d->bottom.minimum, 0);
    EXPECT_EQ(d->bottom.maximum, 3);
    setYearRange(*d, 5); // no such item
    EXPECT_EQ(d->bottom.maximum, 3);
}

struct ShowValuesCase {
    int item;
    bool existingMarks;
    bool driveMarks;
};

TEST(ShowValues, TwoSeriesListsShowTheDriveOrTheExistingSystemOrNone) {
    ChartContext cc;
    const ChartFigures f = figuresWithDefaultCycle();
    for (const ChartName chart :
         {ChartName::PowerChart1, ChartName::PowerChart2, ChartName::Co2Chart}) {
        std::optional<ChartDescription> d = chartDescription(chart, f, cc.context);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->showValuesItems,
                  (QStringList{"None", "Variable Frequency Drive", "Outlet Damper "}));
        EXPECT_EQ(d->series[0].title, "Outlet Damper ");
        EXPECT_EQ(d->series[1].title, "Variable Frequency Drive");
        EXPECT_EQ(d->series[1].colour, (Rgb{21, 180, 255}));
        for (const ShowValuesCase c :
             {ShowValuesCase{1, false, true}, ShowValuesCase{2, true, false},
              ShowValuesCase{0, false, false}}) {
            showValues(*d, c.item);
            EXPECT_EQ(d->showValuesItem, c.item);
            EXPECT_EQ(d->series[0].marksVisible, c.existingMarks)
                << chartObjectName(chart).toStdString() << " item " << c.item;
            EXPECT_EQ(d->series[1].marksVisible, c.driveMarks)
                << chartObjectName(chart).toStdString() << " item " << c.item;
        }
    }
}

TEST(ShowValues, SingleSeriesListsShowTheSeriesButNeverTheZeroLine) {
    ChartContext cc;
    const ChartFigures f = figuresWithDefaultCycle();
    struct Single {
        ChartName chart;
        const char* list;
        const char* item;
    };
    for (const Single s : {Single{ChartName::DutyChart3, "DutyCycleValue", "Duty Cycle"},
                           Single{ChartName::SaveChart, "EnergySavingsValues", "Energy Savings"},
                           Single{ChartName::PaybackChart1, "PaybackValues", "Payback"},
                           Single{ChartName::PaybackChart2, "PaybackVal2", "Payback"}}) {
        std::optional<ChartDescription> d = chartDescription(s.chart, f, cc.context);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->showValuesName, s.list);
        EXPECT_EQ(d->showValuesItems, (QStringList{"None", s.item}));
        showValues(*d, 1);
        EXPECT_TRUE(d->series[0].marksVisible) << s.list;
        for (std::size_t i = 1; i < d->series.size(); ++i) {
            EXPECT_FALSE(d->series[i].marksVisible) << s.list;
        }
        showValues(*d, 2); // not in the list: nothing changes
        EXPECT_TRUE(d->series[0].marksVisible) << s.list;
        showValues(*d, 0);
        EXPECT_FALSE(d->series[0].marksVisible) << s.list;
    }
}

struct ListsCase {
    ChartName chart;
    const char* showValuesName;
    QStringList showValuesItems;
    const char* yearsName;
    bool comparison;
};

// The lists a graph screen makes before any rebuild: the two-series lists get their other
// items from each rebuild, the charts outside the graph screens have none.
TEST(ChartLists, EachChartNamesItsListsAndTheirItems) {
    const QStringList none{"None"};
    const QStringList years{"1 Year", "2 Years", "3 Years", "4 Years", "5 Years"};
    // clang-format off
    const ListsCase cases[] = {
        {ChartName::DutyChart, "", {}, "", false},
        {ChartName::chtDutyCycle, "", {}, "", false},
        {ChartName::DutyChart3, "DutyCycleValue", {"None", "Duty Cycle"}, "", false},
        {ChartName::PowerChart1, "PowerRequiredValues", none, "", true},
        {ChartName::PowerChart2, "AnnualEnergyValues", none, "", true},
        {ChartName::SaveChart, "EnergySavingsValues", {"None", "Energy Savings"}, "", false},
        {ChartName::Co2Chart, "AnnualCo2Values", none, "", true},
        {ChartName::PaybackChart1, "PaybackValues", {"None", "Payback"}, "YearsCombo", false},
        {ChartName::PaybackChart2, "PaybackVal2", {"None", "Payback"}, "YearsCombo2", false},
    };
    // clang-format on
    ChartContext cc;
    const ChartFigures f = figuresWithDefaultCycle();
    for (const ListsCase& c : cases) {
        const std::string name = chartObjectName(c.chart).toStdString();
        const ChartLists lists = chartLists(c.chart);
        EXPECT_EQ(lists.showValuesName, c.showValuesName) << name;
        EXPECT_EQ(lists.showValuesItems, c.showValuesItems) << name;
        EXPECT_EQ(lists.yearsName, c.yearsName) << name;
        EXPECT_EQ(lists.yearItems, *c.yearsName != '\0' ? years : QStringList{}) << name;
        EXPECT_EQ(isComparisonChart(c.chart), c.comparison) << name;
        // A rebuilt chart carries the same lists, a comparison with its two series added.
        const std::optional<ChartDescription> d = chartDescription(c.chart, f, cc.context);
        ASSERT_TRUE(d) << name;
        EXPECT_EQ(d->showValuesName, lists.showValuesName) << name;
        EXPECT_EQ(d->yearsName, lists.yearsName) << name;
        EXPECT_EQ(d->showValuesItems.size(), lists.showValuesItems.size() + (c.comparison ? 2 : 0))
            << name;
    }
}

TEST(BarCharts, SwitchThreeNarrowsTheFlowAxisOfEveryBarChart) {
    ChartContext zoomed;
    ChartContext whole(quietSwitches(std::array{FeatureSwitch::ZoomedFlowAxis}));
    ChartFigures f = figuresWithDefaultCycle();
    f.flows = {35, 45, 55, 65, 75, 85};
    f.times = {10, 20, 20, 20, 20, 10};
    const std::optional<ChartDescription> z =
        chartDescription(ChartName::DutyChart3, f, zoomed.context);
    const std::optional<ChartDescription> w =
        chartDescription(ChartName::DutyChart3, f, whole.context);
    ASSERT_TRUE(z && w);
    EXPECT_EQ(z->bottom.minimum, 30);
    EXPECT_EQ(z->bottom.maximum, 90);
    EXPECT_EQ(z->barWidthPercent, 21);
    EXPECT_DOUBLE_EQ(barWidthInFlowUnits(*z), 60.0 / 6 * 0.21);
    EXPECT_EQ(w->bottom.minimum, 0);
    EXPECT_EQ(w->bottom.maximum, 100);
    EXPECT_EQ(w->bottom.increment, 10);
    EXPECT_EQ(w->bottom.title, "Flow (%)");
    EXPECT_EQ(w->barWidthPercent, 21);
}

// Every plotted point at the same flow: each bar chart still has a flow axis with room and
// bars a visible share of it wide.
TEST(BarCharts, OneDistinctFlowGivesVisibleBarsOnEveryBarChart) {
    ChartContext zoomed;
    for (const double flow : {100.0, 50.0, 10.0}) {
        ChartFigures f = figuresWithDefaultCycle();
        f.flows = {flow, flow, flow, 0, 0, 0, 0, 0, 0, 0};
        f.times = {50, 30, 20, 0, 0, 0, 0, 0, 0, 0};
        f.powerExisting = {40, 40, 40};
        f.powerDrive = {30, 30, 30};
        f.energyExisting = f.energyDrive = f.energySavings = f.co2Existing =
            f.co2Drive = {900, 600, 300};
        for (const ChartName chart :
             {ChartName::chtDutyCycle, ChartName::DutyChart3, ChartName::PowerChart1,
              ChartName::PowerChart2, ChartName::SaveChart, ChartName::Co2Chart}) {
            const std::optional<ChartDescription> d = chartDescription(chart, f, zoomed.context);
            ASSERT_TRUE(d);
            const std::string name = chartObjectName(chart).toStdString() + " at " +
                                     std::to_string(static_cast<int>(flow));
            EXPECT_LE(d->bottom.minimum, flow) << name;
            EXPECT_GE(d->bottom.maximum, flow) << name;
            EXPECT_GE(d->bottom.maximum - d->bottom.minimum, 10) << name;
            EXPECT_GE(d->bottom.minimum, 0) << name;
            EXPECT_LE(d->bottom.maximum, 100) << name;
            // Three bars, each 3 x (3 + 1) % of a third of the axis, widened as the axis
            // narrows: 4 flow percent whichever side the axis reaches.
            EXPECT_DOUBLE_EQ(barWidthInFlowUnits(*d), 4) << name;
        }
    }
}

TEST(BarCharts, MarksUseTheUsersThousandsSeparator) {
    ChartContext cc;
    cc.context.decimalSeparator = QStringLiteral(",");
    cc.context.thousandSeparator = QStringLiteral(".");
    ChartFigures f = figuresWithDefaultCycle();
    f.energySavings[0] = 123456.7;
    const std::optional<ChartDescription> d = chartDescription(ChartName::SaveChart, f, cc.context);
    ASSERT_TRUE(d);
    EXPECT_EQ(markText(*d, d->series[0], d->series[0].points[0].y), "123.457");
    EXPECT_EQ(d->series[0].colour, (Rgb{0, 255, 0}));
}

TEST(EditorDutyChart, DrawsTheRowsInTheColourOfTheCheck) {
    ChartContext cc;
    DutyCycleRows rows{};
    rows[0] = {100, 60, false};
    rows[1] = {50, 30, false};
    rows[2] = {20, 0, false};
    const std::optional<ChartDescription> d =
        editorDutyChart(rows, DutyCycleErrorColour, cc.context);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->chart, ChartName::DutyChart);
    EXPECT_EQ(d->title, "Duty Cycle");
    EXPECT_EQ(d->left.title, "Time (%)");
    ASSERT_EQ(d->series.size(), 1U);
    EXPECT_EQ(d->series[0].name, "DutySeries1");
    EXPECT_EQ(d->series[0].colour, DutyCycleErrorColour);
    EXPECT_EQ(d->series[0].points, (std::vector<ChartPoint>{{100, 60}, {50, 30}}));
}

// The charts of a real system: what reaches them from the model and the failure rule.
class RebuildChartsTest : public ::testing::Test {
protected:
    WorkflowFixture w;
};

// A system that keeps part of its head gets a line of what the drive would need under the
// cube law on its power chart; a pure-friction system has the two bar series alone.
TEST_F(RebuildChartsTest, PowerChartShowsTheCubeLawBesideTheSystemsOwnCurve) {
    for (const double share : {0.0, 40.0}) {
        w.system(1).SetFixedPressureShare(share);
        const std::optional<SystemCharts> charts =
            rebuildCharts(w.project, 1, w.context(), QString());
        ASSERT_TRUE(charts);
        const ChartDescription* power = findChart(*charts, ChartName::PowerChart1);
        ASSERT_NE(power, nullptr);
        for (const ChartName other : {ChartName::PowerChart2, ChartName::Co2Chart}) {
            EXPECT_EQ(findChart(*charts, other)->series.size(), 2U) << share;
        }
        if (share == 0) {
            EXPECT_EQ(power->series.size(), 2U);
            continue;
        }
        ASSERT_EQ(power->series.size(), 3U);
        const ChartSeries& line = power->series[2];
        EXPECT_EQ(line.kind, SeriesKind::Line);
        EXPECT_EQ(line.title, "VFD if the cube law held");
        const TQfnEnergySystemAnalysis& a = w.system(1);
        ASSERT_EQ(line.points.size(), power->series[1].points.size());
        for (std::size_t i = 0; i < line.points.size(); ++i) {
            const int p = static_cast<int>(i) + 1;
            const double f = a.FlowPercent(p) / 100.0;
            EXPECT_EQ(line.points[i].x, a.FlowPercent(p));
            // The drive's bar over (s + (1 - s) f^2) / f^2: its power under the cube law.
            EXPECT_NEAR(line.points[i].y, a.InputPowerAll(1, p) * f * f / (0.4 + 0.6 * f * f), 1e-9)
                << p;
            EXPECT_LE(line.points[i].y, power->series[1].points[i].y + 1e-12) << p;
        }
        // The line never shows marks; the lists keep choosing the bars.
        ChartDescription shown = *power;
        for (const int item : {1, 2}) {
            showValues(shown, item);
            EXPECT_EQ(shown.series[1].marksVisible, item == 1);
            EXPECT_EQ(shown.series[0].marksVisible, item == 2);
            EXPECT_FALSE(shown.series[2].marksVisible);
        }
    }
}

TEST_F(RebuildChartsTest, EveryResultsChartFromTheModel) {
    const std::optional<SystemCharts> charts =
        rebuildCharts(w.project, 1, w.context(), QStringLiteral("Plant 4"));
    ASSERT_TRUE(charts);
    ASSERT_EQ(charts->size(), static_cast<std::size_t>(ChartNameCount - 1));
    EXPECT_EQ(findChart(*charts, ChartName::DutyChart), nullptr);

    const ChartDescription* duty = findChart(*charts, ChartName::DutyChart3);
    ASSERT_NE(duty, nullptr);
    EXPECT_EQ(duty->title, "Duty Cycle: Supply fan");
    EXPECT_EQ(duty->series[0].name, "DutySeries2");
    EXPECT_EQ(duty->barCount, 9) << "row 10 of the default cycle has no time";

    const ChartDescription* power = findChart(*charts, ChartName::PowerChart1);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->title, "Power Required: Supply fan");
    const TQfnEnergySystemAnalysis& a = w.system(1);
    const QString caption = existingFlowControlText(a.ApplicationType(), a.FlowType(), "Custom 1",
                                                    "Custom 2", w.switches) +
                            QLatin1Char(' ');
    EXPECT_EQ(power->series[0].title, caption);
    ASSERT_EQ(power->series[1].points.size(), 9U);
    for (int p = 1; p <= 9; ++p) {
        const ChartPoint bar = power->series[1].points[static_cast<std::size_t>(p - 1)];
        EXPECT_EQ(bar.x, a.FlowPercent(p));
        EXPECT_DOUBLE_EQ(bar.y, a.InputPowerAll(1, p)) << p;
        EXPECT_DOUBLE_EQ(power->series[0].points[static_cast<std::size_t>(p - 1)].y,
                         a.InputPowerAll(3, p))
            << p;
    }

    const ChartDescription* payback = findChart(*charts, ChartName::PaybackChart1);
    ASSERT_NE(payback, nullptr);
    for (int y = 1; y <= PaybackColumns; ++y) {
        EXPECT_DOUBLE_EQ(payback->series[0].points[static_cast<std::size_t>(y - 1)].y,
                         a.NetSavingsAll(3, y));
    }
    const ChartDescription* project = findChart(*charts, ChartName::PaybackChart2);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->title, "Simple Payback: Plant 4");
    EXPECT_DOUBLE_EQ(project->series[0].points[5].y, w.project.ProjectNetSavings(3, 6));
}

TEST_F(RebuildChartsTest, ASystemWithoutValidResultsGivesNoCharts) {
    EXPECT_FALSE(rebuildCharts(w.project, 2, w.context(), {})) << "not in use";
    EXPECT_FALSE(rebuildCharts(w.project, 0, w.context(), {}));
    w.system(1).SetFlowType(9); // no curve for it: the analysis cannot be brought up to date
    EXPECT_FALSE(rebuildCharts(w.project, 1, w.context(), {}));
}

TEST_F(RebuildChartsTest, ApplicationTypeNamesTheExistingSystemWithoutAFlowControlText) {
    w.system(1).SetFlowType(77); // no list item: the flow-control text is empty
    const ChartFigures f = readChartFigures(w.project, 1, w.context(), {});
    EXPECT_TRUE(f.existingCaption.endsWith(QStringLiteral(" System ")))
        << f.existingCaption.toStdString();
}

} // namespace
