// The graph screens under both switch sets, with the charts of a real system: the "Show
// values:" and "X-axis Max:" lists with their captions, what each choice draws and what a
// rebuild keeps, "&Go Back", and "&Print Page" through the printer setup onto a PDF.

#include "ChartDrawing.h"
#include "EditorTestSupport.h"
#include "GraphScreen.h"

#include <QAbstractButton>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QPrinter>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using editortest::Variant;
using resultstest::WorkflowFixture;

// Expected tooltip of every "Show values:" list; the two "X-axis Max:" lists must carry no tooltip
// at all.
const QString ShowValuesHint = QStringLiteral("Select to show values in the graph");

// Parameterised over the two variants; each test gets a fresh workflow fixture plus one system
// graph screen and one project graph screen. Fields are built in declaration order, so w exists
// before the system screen reads its switches.
class GraphScreenTest : public ::testing::TestWithParam<Variant> {
protected:
    // The variant hands over its switch set through a callable, called once per test.
    GraphScreenTest() : w(GetParam().switches()) {}

    // Builds the charts of system 1 of the fixture's project under the name "Plant 4"; a failed
    // build records a failure but still returns an empty chart set so the test can go on.
    SystemCharts rebuild() {
        std::optional<SystemCharts> charts =
            rebuildCharts(w.project, 1, w.context(), QStringLiteral("Plant 4"));
        EXPECT_TRUE(charts);
        return charts.value_or(SystemCharts{});
    }
    // Looks a control up by object name; when it is missing the failure names it and null is
    // returned, so callers that dereference must assert first.
    template <class T> T* find(const GraphScreen& screen, const QString& name) {
        auto* control = screen.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    // A chart's view is named after the chart's object name with "View" added, e.g. PowerChart1
    // gives PowerChart1View; null when no such view exists.
    QChart* chartOf(const GraphScreen& screen, ChartName chart) {
        auto* view = find<QChartView>(screen, chartObjectName(chart) + QStringLiteral("View"));
        return view != nullptr ? view->chart() : nullptr;
    }
    // The value marks the view draws now.
    static QStringList marks(const QChart& chart) {
        QStringList out;
        // Only two levels are walked, the chart's direct children and their children; simple text
        // items found there count as value marks.
        for (const QGraphicsItem* group : chart.childItems()) {
            for (const QGraphicsItem* item : group->childItems()) {
                if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item)) {
                    out << text->text();
                }
            }
        }
        return out;
    }
    // The marks a series of the drawn chart would carry.
    static QStringList marksOf(const ChartDescription& d, std::size_t series) {
        QStringList out;
        // One expected mark per point, built with the same markText formatting the drawing uses,
        // so comparisons do not depend on separators or currency.
        for (const ChartPoint& p : d.series[series].points) {
            out << markText(d, d.series[series], p.y);
        }
        return out;
    }
    // Focus first, then the index change, as a user picking an item would; the screens react to
    // the change of index.
    static void choose(QComboBox* list, int item) {
        list->setFocus();
        list->setCurrentIndex(item);
    }

    WorkflowFixture w;
    // Duty-cycle graphs are built unless the DutyCycle switch is off; with a null parent the
    // unique_ptr alone owns the screen.
    std::unique_ptr<GraphScreen> system{
        GraphScreen::systemGraphs(!w.switches.IsSwitchOff(FeatureSwitch::DutyCycle), nullptr)};
    std::unique_ptr<GraphScreen> project{GraphScreen::projectGraphs(nullptr)};
};

TEST_P(GraphScreenTest, ListsAreNamedWithTheirItemsHintsAndCaptionsAsBuddies) {
    // One list to check: its screen, object name, caption without mnemonic, its items and the
    // index selected at the start.
    struct ListCase {
        GraphScreen* screen;
        const char* name;
        const char* caption;
        QStringList items;
        int selected;
    };
    const QStringList years{"1 Year", "2 Years", "3 Years", "4 Years", "5 Years"};
    // The year lists start at index 4, "5 Years"; the two-series lists hold only "None" until a
    // chart has been shown.
    const ListCase cases[] = {
        {system.get(), "DutyCycleValue", "Show values:", {"None", "Duty Cycle"}, 0},
        {system.get(), "PaybackValues", "Show values:", {"None", "Payback"}, 0},
        {system.get(), "PowerRequiredValues", "Show values:", {"None"}, 0},
        {system.get(), "AnnualEnergyValues", "Show values:", {"None"}, 0},
        {system.get(), "EnergySavingsValues", "Show values:", {"None", "Energy Savings"}, 0},
        {system.get(), "AnnualCo2Values", "Show values:", {"None"}, 0},
        {system.get(), "YearsCombo", "X-axis Max:", years, 4},
        {project.get(), "PaybackVal2", "Show values:", {"None", "Payback"}, 0},
        {project.get(), "YearsCombo2", "X-axis Max:", years, 4},
    };
    for (const ListCase& c : cases) {
        auto* list = find<QComboBox>(*c.screen, QLatin1String(c.name));
        ASSERT_NE(list, nullptr);
        QStringList items;
        for (int i = 0; i < list->count(); ++i) {
            items << list->itemText(i);
        }
        EXPECT_EQ(items, c.items) << c.name;
        EXPECT_EQ(list->currentIndex(), c.selected) << c.name;
        // Only the "Show values:" lists must carry the hint; the year lists are checked for an
        // empty tooltip.
        const bool showValues = QLatin1String(c.caption) == QLatin1String("Show values:");
        EXPECT_EQ(list->toolTip(), showValues ? ShowValuesHint : QString()) << c.name;
        QLabel* caption = nullptr;
        // The caption is the label whose buddy is this list; if several labels point at it, the
        // last one found is taken.
        for (QLabel* label : c.screen->findChildren<QLabel*>()) {
            if (label->buddy() == list) {
                caption = label;
            }
        }
        ASSERT_NE(caption, nullptr) << c.name;
        // The mnemonic '&' is dropped before comparing; the accessible name is the caption without
        // its colon, e.g. "X-axis Max:" gives "X-axis Max".
        EXPECT_EQ(caption->text().remove(QLatin1Char('&')), c.caption) << c.name;
        EXPECT_EQ(list->accessibleName(), QString(c.caption).remove(QLatin1Char(':'))) << c.name;
        // The list sits on the tab of its chart.
        EXPECT_EQ(list->parentWidget(), caption->parentWidget()) << c.name;
    }
    // Both screens carry the same two buttons with the same mnemonics.
    for (GraphScreen* screen : {system.get(), project.get()}) {
        EXPECT_EQ(find<QAbstractButton>(*screen, "btnGrph_GoBack")->text(), "&Go Back");
        EXPECT_EQ(find<QAbstractButton>(*screen, "btnGrph_PrntPage")->text(), "&Print Page");
    }
    // Only the system note's tooltip is checked; for the project screen the note just has to
    // exist.
    EXPECT_EQ(find<QLabel>(*system, "CmLabel")->toolTip(),
              "Select Cumulative/Non-Cumulative in program setup");
    EXPECT_NE(find<QLabel>(*project, "CmLabel2"), nullptr);
}

TEST_P(GraphScreenTest, TwoSeriesListsShowTheDriveOrTheExistingSystemOrNone) {
    system->showCharts(rebuild());
    // Each pair ties a two-series chart to the list that picks which series gets value marks.
    for (const auto& [chart, listName] : {std::pair{ChartName::PowerChart1, "PowerRequiredValues"},
                                          std::pair{ChartName::PowerChart2, "AnnualEnergyValues"},
                                          std::pair{ChartName::Co2Chart, "AnnualCo2Values"}}) {
        auto* list = find<QComboBox>(*system, QLatin1String(listName));
        const ChartDescription* d = system->drawnChart(chart);
        ASSERT_TRUE(list != nullptr && d != nullptr);
        const auto shown = [&] { return marks(*chartOf(*system, chart)); };
        // Series 0 is the existing system; its title ends in a space, and list item 2 must equal
        // it exactly, space included.
        const QString existing = d->series[0].title;
        EXPECT_TRUE(existing.endsWith(QLatin1Char(' '))) << listName;
        ASSERT_EQ(list->count(), 3) << listName;
        EXPECT_EQ(list->itemText(1), "Variable Frequency Drive");
        EXPECT_EQ(list->itemText(2), existing);
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_TRUE(shown().isEmpty()) << listName;

        // Item 1 marks series 1, the drive; item 2 marks series 0, the existing system; the two
        // mark lists must differ so the check means something.
        choose(list, 1);
        EXPECT_EQ(shown(), marksOf(*d, 1)) << listName << ": the drive's marks only";
        EXPECT_EQ(shown().size(), 9) << "a mark over each bar";
        choose(list, 2);
        EXPECT_EQ(shown(), marksOf(*d, 0)) << listName << ": the existing system's only";
        EXPECT_NE(marksOf(*d, 0), marksOf(*d, 1));
        choose(list, 0);
        EXPECT_TRUE(shown().isEmpty()) << listName;

        // A rebuild starts the list again at "None", and the marks with it.
        choose(list, 1);
        system->showCharts(rebuild());
        EXPECT_EQ(list->currentIndex(), 0) << listName;
        EXPECT_EQ(list->count(), 3) << listName;
        EXPECT_TRUE(shown().isEmpty()) << listName;
    }
}

TEST_P(GraphScreenTest, SingleSeriesListsKeepTheirChoiceThroughARebuild) {
    auto* duty = find<QComboBox>(*system, "DutyCycleValue");
    auto* savings = find<QComboBox>(*system, "EnergySavingsValues");
    auto* payback = find<QComboBox>(*project, "PaybackVal2");
    // Chosen before there is a chart: the first rebuild takes the choice.
    choose(duty, 1);
    system->showCharts(rebuild());
    project->showCharts(rebuild());
    EXPECT_EQ(marks(*chartOf(*system, ChartName::DutyChart3)).size(), 9);
    EXPECT_EQ(marks(*chartOf(*system, ChartName::DutyChart3)).value(0), "1")
        << "the time of the 100 % row";
    EXPECT_TRUE(marks(*chartOf(*system, ChartName::SaveChart)).isEmpty());

    choose(savings, 1);
    choose(payback, 1);
    system->showCharts(rebuild());
    project->showCharts(rebuild());
    EXPECT_EQ(duty->currentIndex(), 1);
    EXPECT_EQ(savings->currentIndex(), 1);
    EXPECT_EQ(marks(*chartOf(*system, ChartName::DutyChart3)).size(), 9);
    EXPECT_EQ(marks(*chartOf(*system, ChartName::SaveChart)).size(), 9);
    const QStringList projectMarks = marks(*chartOf(*project, ChartName::PaybackChart2));
    // The payback chart carries a zero line as well, but only the six points of the savings line
    // get marks.
    ASSERT_EQ(projectMarks.size(), 6) << "the line's six values, never the zero line";
    EXPECT_TRUE(projectMarks[0].startsWith(QStringLiteral("$ "))) << projectMarks[0].toStdString();
    EXPECT_TRUE(marks(*chartOf(*system, ChartName::PaybackChart1)).isEmpty())
        << "the project's list is the project chart's only";

    choose(duty, 0);
    EXPECT_TRUE(marks(*chartOf(*system, ChartName::DutyChart3)).isEmpty());
}

TEST_P(GraphScreenTest, TheYearListLimitsThePaybackAxis) {
    system->showCharts(rebuild());
    project->showCharts(rebuild());
    // Returns -1 when the horizontal axis is not a category axis, which fails every comparison
    // below.
    const auto lastYear = [this](const GraphScreen& screen, ChartName chart) {
        auto* axis = qobject_cast<QCategoryAxis*>(chartOf(screen, chart)->axes(Qt::Horizontal)[0]);
        return axis != nullptr ? axis->max() : -1;
    };
    EXPECT_EQ(lastYear(*system, ChartName::PaybackChart1), 5);
    // Index 2 of "1 Year" .. "5 Years" is "3 Years", so the axis ends at 3.
    choose(find<QComboBox>(*system, "YearsCombo"), 2); // "3 Years"
    EXPECT_EQ(lastYear(*system, ChartName::PaybackChart1), 3);
    EXPECT_EQ(lastYear(*project, ChartName::PaybackChart2), 5) << "each chart has its own list";
    choose(find<QComboBox>(*project, "YearsCombo2"), 0); // "1 Year"
    EXPECT_EQ(lastYear(*project, ChartName::PaybackChart2), 1);

    system->showCharts(rebuild());
    EXPECT_EQ(lastYear(*system, ChartName::PaybackChart1), 3) << "a rebuild keeps the choice";

    // Showing the project window again starts both at "5 Years".
    system->showAllYears();
    project->showAllYears();
    EXPECT_EQ(find<QComboBox>(*system, "YearsCombo")->currentText(), "5 Years");
    EXPECT_EQ(lastYear(*system, ChartName::PaybackChart1), 5);
    EXPECT_EQ(lastYear(*project, ChartName::PaybackChart2), 5);
}

TEST_P(GraphScreenTest, ChartsMissingFromARebuildKeepWhatTheyShow) {
    system->showCharts(rebuild());
    const QString title = chartOf(*system, ChartName::PowerChart1)->title();
    EXPECT_EQ(title, "Power Required: Supply fan");
    // The system is renamed before the rebuild, so a redrawn chart shows "Return fan" and a kept
    // one still shows "Supply fan".
    w.system(1).SetSystemName("Return fan");
    SystemCharts some = rebuild();
    std::erase_if(some,
                  [](const ChartDescription& d) { return d.chart == ChartName::PowerChart1; });
    system->showCharts(some);
    // showCharts replaces only the charts it is given; PowerChart1, left out, keeps its old title
    // while PowerChart2 takes the new name.
    EXPECT_EQ(chartOf(*system, ChartName::PowerChart1)->title(), title);
    EXPECT_EQ(chartOf(*system, ChartName::PowerChart2)->title(), "Annual Energy Usage: Return fan");
}

TEST_P(GraphScreenTest, UnderEachPaybackChartHowItsBreakevenIsRead) {
    auto* systemNote = find<QLabel>(*system, "CmLabel");
    auto* projectNote = find<QLabel>(*project, "CmLabel2");
    for (const bool cumulative : {true, false}) {
        w.project.SetCumulativePayback(cumulative);
        // The cumulative setting is read by the results refresh; its result slots are what set
        // both notes.
        const std::optional<ResultTexts> texts = refreshResults(w.project, 1, 3, w.context());
        ASSERT_TRUE(texts);
        system->showResultSlots(texts->resultSlots);
        project->showResultSlots(texts->resultSlots);
        const QString note = cumulative ? "Cumulative (Zero-crossing indicates breakeven point)"
                                        : "Non-Cumulative (Red Circle indicates breakeven point)";
        EXPECT_EQ(systemNote->text(), note);
        EXPECT_EQ(projectNote->text(), note);
    }
}

TEST_P(GraphScreenTest, GoBackLeavesTheScreen) {
    for (GraphScreen* screen : {system.get(), project.get()}) {
        // Each click on "&Go Back" must emit goBack exactly once, on either screen.
        QSignalSpy back(screen, &GraphScreen::goBack);
        find<QAbstractButton>(*screen, "btnGrph_GoBack")->click();
        EXPECT_EQ(back.count(), 1);
    }
}

// Counts the pages of a PDF as Qt writes it: one "/Type /Page" object per page.
int pdfPages(const QByteArray& pdf) {
    // Each suffix (newline, CR, slash, space) rules out "/Type /Pages", whose next character is
    // 's', so the page-tree object is not counted as a page.
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                            pdf.count("/Type /Page/") + pdf.count("/Type /Page "));
}

TEST_P(GraphScreenTest, PrintPagePrintsTheVisibleChartAfterThePrinterSetup) {
    system->showCharts(rebuild());
    system->selectTab(GraphTab::PowerRequired);
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    int asked = 0;
    bool confirm = false;
    QString document;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // Stands in for the printer dialog: counts the calls, notes the document name and orientation
    // as the screen set them, sends output to a PDF and returns confirm as accept or cancel.
    system->setPrintSetup([&](QPrinter& printer) {
        ++asked;
        document = printer.docName();
        orientation = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return confirm;
    });
    auto* print = find<QAbstractButton>(*system, "btnGrph_PrntPage");

    // With confirm false the setup is cancelled, so no file may appear.
    print->click();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(pdf)) << "a cancelled setup prints nothing";

    confirm = true;
    print->click();
    EXPECT_EQ(asked, 2);
    // The document is named after the visible tab and printed in landscape, on exactly one page.
    EXPECT_EQ(document, "Power Required");
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray printed = file.readAll();
    EXPECT_TRUE(printed.startsWith("%PDF"));
    EXPECT_EQ(pdfPages(printed), 1);

    // A printer that cannot be started is not a printed page.
    system->setPrintSetup([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("no/such/folder/page.pdf")));
        return true;
    });
    EXPECT_FALSE(system->printPage());
}

// Every test runs under both switch sets; variantName gives each run its readable name.
INSTANTIATE_TEST_SUITE_P(Variants, GraphScreenTest,
                         ::testing::Values(editortest::StandardVariant, editortest::FullVariant),
                         editortest::variantName);

} // namespace
