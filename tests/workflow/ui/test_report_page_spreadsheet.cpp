// Step 5's "Export Results to Spreadsheet…": the file dialog with its two filters and the
// report base name, the overwrite question, the written file and the failure message.

#include "ReportPage.h"

#include "FakeMessages.h"
#include "ReportCommand.h"
#include "ReportPort.h"
#include "TestSwitches.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::FakeMessages;

// Every report action is a no-op, so the page can be built while only the spreadsheet export is
// exercised.
struct NoReports : ReportPort {
    void ViewReport(const ReportChoices&) override {}
    void PrintReport(const ReportChoices&) override {}
    void ExportReport(int, const ReportChoices&) override {}
    void EmailReport(const ReportChoices&) override {}
};

// Builds a results table with one system so there is something to export. The figure fields are
// made from the same weight label the table carries.
ResultsTable oneSystem() {
    ResultsTable table;
    table.projectName = QStringLiteral("Plant A");
    table.currencySymbol = QStringLiteral("$");
    table.weightLabel = QStringLiteral("Lbs");
    ResultsSystem system;
    system.index = 1;
    system.name = QStringLiteral("Supply fan");
    system.figures = systemFigureFields(table.weightLabel);
    table.systems.push_back(system);
    return table;
}

// Reads the whole file, or yields an empty array when it cannot be opened. A missing file then
// fails the startsWith checks instead of throwing.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ReportPageSpreadsheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The results source counts its reads and returns the fixture's table. The base-name
        // source points inside the temporary directory, so every export stays there.
        page.setSpreadsheetSource({[this] {
                                       ++resultsRead;
                                       return table;
                                   },
                                   [this] { return dir.filePath(QStringLiteral("Plant A")); }});
        // Stands in for the file dialog: it records the proposed path and the filters it was
        // offered, then returns answerPath. An empty answerPath acts as a cancel.
        page.setSpreadsheetFileChooser(
            [this](const QString& proposed, const QString& filters, QString& selected) {
                proposedPaths << proposed;
                offeredFilters = filters;
                // When no filter is set, selected is left as the page passed it, so the page's own
                // choice stands.
                if (!answerFilter.isEmpty()) {
                    selected = answerFilter;
                }
                return answerPath;
            });
        // On each reportStarting, records how many reads had happened so far. A test can then
        // check that the signal comes before the read.
        QObject::connect(&page, &ReportPage::reportStarting, [this] { starts << resultsRead; });
    }
    void clickExport() {
        auto* b = page.findChild<QPushButton*>(QStringLiteral("btnStp5_ExptRslt"));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QTemporaryDir dir;
    FakeMessages messages;
    NoReports reports;
    FeatureSwitches switches = testsupport::standardSwitches();
    // Declared after reports, messages and switches because members are built in declaration order
    // and the page is given those three.
    ReportPage page{reports, messages, switches};
    ResultsTable table = oneSystem();
    int resultsRead = 0;
    QList<int> starts; // results read before each reportStarting
    QStringList proposedPaths;
    QString offeredFilters;
    QString answerPath;
    QString answerFilter;
};

TEST_F(ReportPageSpreadsheetTest, ButtonCaption) {
    auto* b = page.findChild<QPushButton*>(QStringLiteral("btnStp5_ExptRslt"));
    ASSERT_NE(b, nullptr);
    // The caption ends in one ellipsis character, not three dots.
    EXPECT_EQ(b->text(), QStringLiteral("Export Results to Spreadsheet") + QChar(0x2026));
}

// The window hands its values to the project before the results are read; the dialog offers
// both kinds and proposes the report base name as a workbook.
TEST_F(ReportPageSpreadsheetTest, WorkbookOrCsvByFilterOrExtension) {
    // Each case gives what the user typed, the filter picked in the dialog (null keeps the
    // page's), the file expected on disk and its expected leading bytes. With "b" and the CSV
    // filter, the extension comes from the filter; with "d.csv" and the workbook filter, the typed
    // extension wins.
    const struct {
        const char* typed;
        const char* filter;
        const char* written;
        const char* starts;
    } cases[] = {
        {"a.xlsx", nullptr, "a.xlsx", "PK\x03\x04"},
        {"b", "CSV File (*.csv)", "b.csv", "\xEF\xBB\xBF"},
        {"c", "Excel Workbook (*.xlsx)", "c.xlsx", "PK\x03\x04"},
        {"d.csv", "Excel Workbook (*.xlsx)", "d.csv", "\xEF\xBB\xBF"},
        {"e.CSV", nullptr, "e.CSV", "\xEF\xBB\xBF"},
    };
    // All cases share one fixture, so each export must leave no message behind for the next case's
    // check.
    for (const auto& c : cases) {
        answerPath = dir.filePath(QLatin1String(c.typed));
        answerFilter = c.filter != nullptr ? QLatin1String(c.filter) : QString();
        clickExport();
        EXPECT_TRUE(contents(dir.filePath(QLatin1String(c.written))).startsWith(c.starts))
            << c.typed;
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join('|').toStdString();
    }
    // The first proposal is the base name from the source with the workbook extension added.
    EXPECT_EQ(proposedPaths.front(), dir.filePath(QStringLiteral("Plant A.xlsx")));
    EXPECT_EQ(offeredFilters, QStringLiteral("Excel Workbook (*.xlsx);;CSV File (*.csv)"));
    // One entry per export, each equal to the reads done before it: 0 before the first read, 4
    // before the fifth. So the signal always comes before the read.
    EXPECT_EQ(starts, QList<int>({0, 1, 2, 3, 4}));
}

TEST_F(ReportPageSpreadsheetTest, CancelledDialogWritesNothing) {
    answerPath.clear();
    clickExport();
    EXPECT_EQ(proposedPaths.size(), 1);
    EXPECT_TRUE(messages.shown.empty());
    // A cancel leaves the directory empty: no file, not even a partial one.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ReportPageSpreadsheetTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
    answerPath = dir.filePath(QStringLiteral("old.csv"));
    {
        QFile old(answerPath);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The fake message service answers the overwrite question from this queue.
    messages.answers = {MessageService::No};
    clickExport();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().text, overwriteQuestion(answerPath));
    EXPECT_EQ(contents(answerPath), QByteArray("old"));

    // Clearing before the second try makes the count of one cover only the new question.
    messages.clear();
    messages.answers = {MessageService::Yes};
    clickExport();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(contents(answerPath).startsWith("\xEF\xBB\xBF"));
}

TEST_F(ReportPageSpreadsheetTest, AFailedWriteIsAnErrorMessage) {
    // The subdirectory does not exist, so the write cannot succeed.
    answerPath = dir.filePath(QStringLiteral("missing/results.xlsx"));
    clickExport();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().kind, MessageService::Kind::Error);
    EXPECT_TRUE(messages.shown.front().text.contains(answerPath))
        << messages.shown.front().text.toStdString();
    EXPECT_FALSE(QFile::exists(answerPath));
}

TEST_F(ReportPageSpreadsheetTest, AProjectWithoutSystemsIsRefusedBeforeTheDialog) {
    // With no systems the page shows NoSystemsMessage and never calls the chooser, as the empty
    // proposedPaths shows.
    table.systems.clear();
    answerPath = dir.filePath(QStringLiteral("x.xlsx"));
    clickExport();
    EXPECT_TRUE(proposedPaths.isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{NoSystemsMessage});
    EXPECT_FALSE(QFile::exists(answerPath));
}

} // namespace
