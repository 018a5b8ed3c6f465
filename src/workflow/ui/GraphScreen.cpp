#include "GraphScreen.h"

#include "ChartDrawing.h"

#include <QChartView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

struct ChartTab {
    GraphTab tab;
    const char* caption;
    const char* chart;
};
// In the order of GraphTab.
constexpr std::array<ChartTab, 6> SystemChartTabs{{
    {GraphTab::DutyCycle, "Duty Cycle", "DutyChart3"},
    {GraphTab::Payback, "Payback", "PaybackChart1"},
    {GraphTab::PowerRequired, "Power Required", "PowerChart1"},
    {GraphTab::EnergyUsage, "Energy Usage", "PowerChart2"},
    {GraphTab::EnergySavings, "Energy Savings", "SaveChart"},
    {GraphTab::Co2Emissions, "CO2 Emissions", "Co2Chart"},
}};

} // namespace

GraphScreen::GraphScreen(const char* name, const char* tabsName, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QLatin1String(name));
    mTabs = new QTabWidget(this);
    mTabs->setObjectName(QLatin1String(tabsName));
    auto* back = new QPushButton(QStringLiteral("&Go Back"), this);
    back->setObjectName(QStringLiteral("btnGrph_GoBack"));
    back->setAutoDefault(false);
    auto* print = new QPushButton(QStringLiteral("&Print Page"), this);
    print->setObjectName(QStringLiteral("btnGrph_PrntPage"));
    print->setAutoDefault(false);
    connect(back, &QPushButton::clicked, this, &GraphScreen::goBack);
    connect(print, &QPushButton::clicked, this, [this] { emit printPage(currentChart()); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(back);
    auto* screen = new QVBoxLayout(this);
    screen->setContentsMargins(0, 0, 0, 0);
    screen->addWidget(mTabs, 1);
    screen->addLayout(buttons);
}

void GraphScreen::addChart(const QString& caption, const char* chartName) {
    auto* chart = new QWidget(mTabs);
    chart->setObjectName(QLatin1String(chartName));
    chart->setAccessibleName(caption);
    addChartView(chart);
    mTabs->addTab(chart, caption);
}

void GraphScreen::showCharts(const SystemCharts& charts) {
    for (const ChartDescription& d : charts) {
        if (auto* view =
                findChild<QChartView*>(chartObjectName(d.chart) + QStringLiteral("View"))) {
            drawChart(*view->chart(), d);
        }
    }
}

GraphScreen* GraphScreen::systemGraphs(bool dutyCycleOffered, QWidget* parent) {
    auto* screen = new GraphScreen("GraphPanel", "pgcGrph_Syst", parent);
    for (const ChartTab& t : SystemChartTabs) {
        screen->addChart(QLatin1String(t.caption), t.chart);
    }
    if (!dutyCycleOffered) {
        screen->mTabs->setTabVisible(static_cast<int>(GraphTab::DutyCycle), false);
    }
    return screen;
}

GraphScreen* GraphScreen::projectGraphs(QWidget* parent) {
    auto* screen = new GraphScreen("GraphPanel2", "pgcGrph_Proj", parent);
    screen->addChart(QStringLiteral("Payback"), "PaybackChart2");
    return screen;
}

void GraphScreen::selectTab(GraphTab tab) {
    mTabs->setCurrentIndex(static_cast<int>(tab));
}

QWidget* GraphScreen::currentChart() const {
    return mTabs->currentWidget();
}
