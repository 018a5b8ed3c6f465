#pragma once
// A graph screen of the project window: tabs that each hold one chart with its "Show
// values:" list (and "X-axis Max:" on the payback tabs), "&Go Back" to the pages and
// "&Print Page" for the chart of the visible tab. GraphPanel holds the six charts of the
// current system, GraphPanel2 the payback chart of the whole project.

#include "ChartDescription.h"
#include "QfnEnergyUiHelper.h"
#include "WizardNavigation.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QChartView;
class QComboBox;
class QPrinter;
class QTabWidget;
class ResultLabels;

class GraphScreen : public QWidget {
    Q_OBJECT
public:
    static GraphScreen* systemGraphs(bool dutyCycleOffered, QWidget* parent);
    static GraphScreen* projectGraphs(QWidget* parent);
    ~GraphScreen() override;

    void selectTab(GraphTab tab);
    QTabWidget* tabs() const { return mTabs; }
    // The chart of the visible tab.
    QWidget* currentChart() const;
    // Draws the rebuilt charts whose places this screen has; the others keep theirs. The
    // two-series "Show values:" lists start again at "None"; the other lists keep their
    // choice, which the new charts take.
    void showCharts(const SystemCharts& charts);
    // The chart as drawn now, with the lists' choices; nothing before its first rebuild.
    const ChartDescription* drawnChart(ChartName chart) const;
    // The result labels of the screen: under each payback chart, how its breakeven point
    // is read (the same slot as the Step 4 panels).
    void showResultSlots(const ResultSlots& results);
    // Every "X-axis Max:" list at "5 Years", as each showing of the project window starts.
    void showAllYears();

    // The printer-setup step before a page is printed: true to print on the printer as set
    // up. The window shows the print dialog; tests answer without one.
    using PrintSetup = std::function<bool(QPrinter&)>;
    void setPrintSetup(PrintSetup setup);
    // "&Print Page": the chart of the visible tab on one page, after the printer setup was
    // confirmed. False when it was cancelled or the printer could not be started.
    bool printPage();

signals:
    void goBack();

private:
    struct ChartPlace {
        ChartName chart;
        QWidget* area = nullptr; // named after the chart, holding its view
        QChartView* view = nullptr;
        QComboBox* showValues = nullptr;
        QComboBox* years = nullptr;
        std::optional<ChartDescription> drawn;
    };

    GraphScreen(const char* name, const char* tabsName, QWidget* parent);
    void addChart(const QString& caption, ChartName chart, const char* breakevenLabel = nullptr);
    // The drawn chart again with the lists' choices.
    void redraw(ChartPlace& place);

    QTabWidget* mTabs = nullptr;
    std::vector<ChartPlace> mPlaces; // in the order of the tabs
    PrintSetup mPrintSetup;
    std::unique_ptr<ResultLabels> mLabels; // found once every tab is made
};
