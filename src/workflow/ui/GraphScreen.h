#pragma once
// A graph screen of the project window: tabs that each hold one chart, with "&Go Back"
// to the pages and "&Print Page" for the chart of the visible tab. GraphPanel holds the
// six charts of the current system, GraphPanel2 the payback chart of the whole project.

#include "ChartDescription.h"
#include "WizardNavigation.h"

#include <QWidget>

class QTabWidget;

class GraphScreen : public QWidget {
    Q_OBJECT
public:
    static GraphScreen* systemGraphs(bool dutyCycleOffered, QWidget* parent);
    static GraphScreen* projectGraphs(QWidget* parent);

    void selectTab(GraphTab tab);
    QTabWidget* tabs() const { return mTabs; }
    // The chart of the visible tab.
    QWidget* currentChart() const;
    // Draws the rebuilt charts whose places this screen has; the others keep theirs.
    void showCharts(const SystemCharts& charts);

signals:
    void goBack();
    void printPage(QWidget* chart);

private:
    GraphScreen(const char* name, const char* tabsName, QWidget* parent);
    void addChart(const QString& caption, const char* chartName);

    QTabWidget* mTabs = nullptr;
};
