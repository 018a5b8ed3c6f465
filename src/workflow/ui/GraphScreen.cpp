#include "GraphScreen.h"

#include "ChartDrawing.h"
#include "PanelParts.h"
#include "ResultLabels.h"

#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct ChartTab {
    GraphTab tab;
    const char* caption;
    ChartName chart;
};
// In the order of GraphTab.
constexpr std::array<ChartTab, 6> SystemChartTabs{{
    {GraphTab::DutyCycle, "Duty Cycle", ChartName::DutyChart3},
    {GraphTab::Payback, "Payback", ChartName::PaybackChart1},
    {GraphTab::PowerRequired, "Power Required", ChartName::PowerChart1},
    {GraphTab::EnergyUsage, "Energy Usage", ChartName::PowerChart2},
    {GraphTab::EnergySavings, "Energy Savings", ChartName::SaveChart},
    {GraphTab::Co2Emissions, "CO2 Emissions", ChartName::Co2Chart},
}};

const QString ShowValuesHint = QStringLiteral("Select to show values in the graph");
const QString BreakevenHint = QStringLiteral("Select Cumulative/Non-Cumulative in program setup");

QComboBox* makeList(const QString& name, const QStringList& items, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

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
    connect(print, &QPushButton::clicked, this, [this] { printPage(); });
    mPrintSetup = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(back);
    auto* screen = new QVBoxLayout(this);
    screen->setContentsMargins(0, 0, 0, 0);
    screen->addWidget(mTabs, 1);
    screen->addLayout(buttons);
}

GraphScreen::~GraphScreen() = default;

void GraphScreen::showResultSlots(const ResultSlots& results) {
    if (!mLabels) {
        mLabels = std::make_unique<ResultLabels>(this);
    }
    mLabels->show(results);
}

void GraphScreen::addChart(const QString& caption, ChartName chart, const char* breakevenLabel) {
    auto* page = new QWidget(mTabs);
    auto* area = new QWidget(page);
    area->setObjectName(chartObjectName(chart));
    area->setAccessibleName(caption);
    ChartPlace place{chart, area, addChartView(area), nullptr, nullptr, std::nullopt};

    const ChartLists lists = chartLists(chart);
    auto* row = new QHBoxLayout;
    if (!lists.showValuesName.isEmpty()) {
        place.showValues = makeList(lists.showValuesName, lists.showValuesItems, page);
        place.showValues->setToolTip(ShowValuesHint);
        row->addWidget(makeCaption(QStringLiteral("Show &values:"), place.showValues, page));
        row->addWidget(place.showValues);
    }
    if (!lists.yearsName.isEmpty()) {
        place.years = makeList(lists.yearsName, lists.yearItems, page);
        place.years->setCurrentIndex(static_cast<int>(lists.yearItems.size()) - 1);
        row->addSpacing(24);
        row->addWidget(makeCaption(QStringLiteral("X-axis &Max:"), place.years, page));
        row->addWidget(place.years);
    }
    row->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(area, 1);
    layout->addLayout(row);
    if (breakevenLabel != nullptr) {
        // The result texts tell how the breakeven point is read.
        QLabel* breakeven = makeLabel(QLatin1String(breakevenLabel), QString(), page);
        breakeven->setToolTip(BreakevenHint);
        layout->addWidget(breakeven);
    }

    const std::size_t index = mPlaces.size();
    for (QComboBox* list : {place.showValues, place.years}) {
        if (list != nullptr) {
            connect(list, &QComboBox::currentIndexChanged, this,
                    [this, index] { redraw(mPlaces[index]); });
        }
    }
    mPlaces.push_back(std::move(place));
    mTabs->addTab(page, caption);
}

void GraphScreen::redraw(ChartPlace& place) {
    if (!place.drawn) {
        return; // the next rebuild takes the choice
    }
    if (place.showValues != nullptr) {
        showValues(*place.drawn, place.showValues->currentIndex());
    }
    if (place.years != nullptr) {
        setYearRange(*place.drawn, place.years->currentIndex());
    }
    showChart(*place.view, place.drawn);
}

void GraphScreen::showCharts(const SystemCharts& charts) {
    for (const ChartDescription& d : charts) {
        const auto it = std::find_if(mPlaces.begin(), mPlaces.end(),
                                     [&d](const ChartPlace& p) { return p.chart == d.chart; });
        if (it == mPlaces.end()) {
            continue;
        }
        if (it->showValues != nullptr && isComparisonChart(d.chart)) {
            // Its items name this system's existing control.
            const QSignalBlocker quiet(it->showValues);
            it->showValues->clear();
            it->showValues->addItems(d.showValuesItems);
            it->showValues->setCurrentIndex(0);
        }
        it->drawn = d;
        redraw(*it);
    }
}

const ChartDescription* GraphScreen::drawnChart(ChartName chart) const {
    const auto it = std::find_if(mPlaces.begin(), mPlaces.end(),
                                 [chart](const ChartPlace& p) { return p.chart == chart; });
    return it != mPlaces.end() && it->drawn ? &*it->drawn : nullptr;
}

void GraphScreen::showAllYears() {
    for (const ChartPlace& place : mPlaces) {
        if (place.years != nullptr) {
            place.years->setCurrentIndex(place.years->count() - 1);
        }
    }
}

GraphScreen* GraphScreen::systemGraphs(bool dutyCycleOffered, QWidget* parent) {
    auto* screen = new GraphScreen("GraphPanel", "pgcGrph_Syst", parent);
    for (const ChartTab& t : SystemChartTabs) {
        screen->addChart(QLatin1String(t.caption), t.chart,
                         t.chart == ChartName::PaybackChart1 ? "CmLabel" : nullptr);
    }
    if (!dutyCycleOffered) {
        screen->mTabs->setTabVisible(static_cast<int>(GraphTab::DutyCycle), false);
    }
    return screen;
}

GraphScreen* GraphScreen::projectGraphs(QWidget* parent) {
    auto* screen = new GraphScreen("GraphPanel2", "pgcGrph_Proj", parent);
    screen->addChart(QStringLiteral("Payback"), ChartName::PaybackChart2, "CmLabel2");
    return screen;
}

void GraphScreen::selectTab(GraphTab tab) {
    mTabs->setCurrentIndex(static_cast<int>(tab));
}

QWidget* GraphScreen::currentChart() const {
    const int tab = mTabs->currentIndex();
    return tab >= 0 && tab < static_cast<int>(mPlaces.size())
               ? mPlaces[static_cast<std::size_t>(tab)].area
               : nullptr;
}

void GraphScreen::setPrintSetup(PrintSetup setup) {
    mPrintSetup = std::move(setup);
}

bool GraphScreen::printPage() {
    const int tab = mTabs->currentIndex();
    if (tab < 0 || tab >= static_cast<int>(mPlaces.size())) {
        return false;
    }
    const ChartPlace& place = mPlaces[static_cast<std::size_t>(tab)];
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(mTabs->tabText(tab));
    if (!mPrintSetup || !mPrintSetup(printer)) {
        return false;
    }
    // Before a first rebuild the page shows the empty chart, as the screen does.
    ChartDescription empty;
    empty.chart = place.chart;
    return printChart(place.drawn ? *place.drawn : empty, printer);
}
