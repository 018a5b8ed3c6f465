/*
 * Runs ReportEngine::prepare against a scripted ReportHooks fake over a five-page template shaped
 * like the energy report: a title page, then four pages that repeat for each record. FakeHooks
 * supplies the record count, the field values and an optional before-print callback, and logs each
 * call so the tests can check the protocol. That protocol is a rewind per run, keepGoing before
 * each page, beforePrint on each object of a copied page, and pageDone only when the page count is
 * given beforehand. applyPagePlan reproduces the report choices by hiding template pages through
 * Object::pageVisible, and pagePlan reduces a prepared report to "templatePage/record" strings so
 * a whole run can be compared at once.
 */
#include "ReportEngine.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// The name is what the before-print callbacks match on. The fixed rectangle does not matter here,
// because nothing is drawn.
ReportItem memo(const QString& name, const QString& text) {
    ReportItem item;
    item.kind = ReportItemKind::Memo;
    item.name = name;
    item.text = text;
    item.rectMm = QRectF(10, 10, 50, 5);
    return item;
}

// No picture path is set; a callback may fill one in, as the copy test does.
ReportItem picture(const QString& name) {
    ReportItem item;
    item.kind = ReportItemKind::Picture;
    item.name = name;
    item.rectMm = QRectF(10, 20, 50, 30);
    return item;
}

// Five pages shaped like the energy report: a title page, then pages printed per record.
ReportTemplate fivePages() {
    // Each page holds a Title memo with a data field expression, a picture, and a Footer with page
    // number expressions. The Footer is always the last item, which is what pageDone and the
    // page-number tests read.
    ReportTemplate t;
    t.name = "Report";
    t.dataSetName = "ArrayDS";
    for (int i = 1; i <= 5; ++i) {
        ReportTemplatePage page;
        page.name = QStringLiteral("Page%1").arg(i);
        page.titlePage = i == 1;
        page.objects.push_back(memo("Title", "[ArrayDS.\"Application_Name\"]"));
        page.objects.push_back(picture(QStringLiteral("Picture%1").arg(i)));
        page.objects.push_back(memo("Footer", "Page [Page#] of [TotalPages#] "));
        t.pages.push_back(page);
    }
    return t;
}

// Records and values of a fixed number of systems; the before-print behaviour is a function
// so each test says only what its hook does.
class FakeHooks : public ReportHooks {
public:
    explicit FakeHooks(int records) : mRecords(records) {}

    // Resetting stopAfterRecord here means that a summary-only run, which ends the data early,
    // does not shorten the next prepare on the same hooks.
    void rewound() override {
        ++rewinds;
        stopAfterRecord = -1;
    }
    // Data ends after mRecords records, or earlier once a callback has set stopAfterRecord: with
    // stopAfterRecord 0, record 1 already counts as past the end.
    bool endOfData(int recordNumber) override {
        return recordNumber >= mRecords || (stopAfterRecord >= 0 && recordNumber > stopAfterRecord);
    }
    // Application_Name answers "System n", with n one above the zero-based record, so "System 2"
    // marks record 1. Any other name comes from values, or is empty when missing. Every name asked
    // for is logged, so a test can tell whether an expression was evaluated at all.
    QString value(const QString& name, int recordNumber) override {
        asked.push_back(name);
        if (name == "Application_Name") {
            return QStringLiteral("System %1").arg(recordNumber + 1);
        }
        const auto it = values.find(name);
        return it != values.end() ? it->second : QString();
    }
    // Logs "page/item" before the callback runs, so even objects the callback hides appear in
    // printed.
    void beforePrint(Object& object) override {
        printed.push_back(object.page.name + "/" + object.item.name);
        if (onBeforePrint) {
            onBeforePrint(object);
        }
    }
    // Logs how many pages are finished and cancels once that count reaches cancelAtPage; with -1
    // it never cancels.
    bool keepGoing(int, int pagesSoFar) override {
        pagesBegun.push_back(pagesSoFar);
        return cancelAtPage < 0 || pagesSoFar < cancelAtPage;
    }
    // Keeps the index and the last item's text, which is the Footer in fivePages, so a test sees
    // the page number each handed-over page carries.
    void pageDone(const PreparedPage& page, int index) override {
        done.emplace_back(index, page.items.back().text);
    }

    int stopAfterRecord = -1; // the data set ends after this record (summary page)
    // A negative value never cancels.
    int cancelAtPage = -1;
    int rewinds = 0;
    std::map<QString, QString> values;
    std::function<void(Object&)> onBeforePrint;
    std::vector<QString> asked;
    std::vector<QString> printed;
    std::vector<int> pagesBegun;
    std::vector<std::pair<int, QString>> done; // pages handed over: index and footer

private:
    int mRecords;
};

// The report choices and the page plan of the energy report, as a before-print hook.
struct Choices {
    // Aggregate initialisation fills these fields in order, so {true} is a summary-only plan with
    // the other fields at their defaults.
    bool summaryOnly = false;
    bool systemData = true;
    bool chartPages = true;
    int charts = 6;
};

// Index i of pageVisible is template page i+1. Summary only ends the data after the current record
// and hides pages 2 to 5, leaving the title page alone. Otherwise the title page is hidden from
// its first object on, but the page already begun is still finished, so it appears once.
void applyPagePlan(FakeHooks& hooks, const Choices& c, ReportHooks::Object& o) {
    auto& visible = o.pageVisible;
    if (c.summaryOnly) {
        hooks.stopAfterRecord = o.recordNumber;
        visible[1] = visible[2] = visible[3] = visible[4] = false;
        return;
    }
    visible[0] = false;
    // Without system data, Page2 is dropped only while chart pages are shown.
    if (!c.systemData && c.chartPages) {
        visible[1] = false;
    }
    // Page3 stays for any chart count; Page4 needs more than two charts and Page5 more than four.
    // Five charts thus give Page3 to Page5, and two charts give Page3 alone.
    if (c.charts > 0 && c.chartPages) {
        visible[4] = c.charts > 4;
        visible[3] = c.charts > 2;
    } else {
        // No charts, or chart pages turned off, hide every chart page.
        visible[2] = visible[3] = visible[4] = false;
    }
}

// Turns each prepared page into "template page/record", for example "Page3/1" for the third
// template page printed for record 1.
std::vector<QString> pagePlan(const PreparedReport& report) {
    std::vector<QString> plan;
    for (const PreparedPage& page : report.pages) {
        plan.push_back(QStringLiteral("%1/%2").arg(page.templatePage).arg(page.record));
    }
    return plan;
}

std::vector<QString> texts(const PreparedPage& page) {
    std::vector<QString> result;
    for (const ReportItem& item : page.items) {
        result.push_back(item.text);
    }
    return result;
}

// One fixed day, so the [Date] case can be compared with QLocale's short format of the same date.
const QDate Day(2026, 3, 14);

} // namespace

TEST(ReportEngine, PagePlansFollowFromTheHooks) {
    struct Case {
        const char* name;
        int systems;
        Choices choices;
        std::vector<QString> plan;
    };
    // For example "full, three systems": the title page once, then Page2 to Page5 for each of
    // records 0 to 2, which makes 1 + 3 × 4 = 13 pages.
    const std::vector<Case> cases{
        {"summary only, one system", 1, {true}, {"Page1/0"}},
        {"summary only, three systems", 3, {true}, {"Page1/0"}},
        {"full, both sections, six charts, three systems",
         3,
         {false, true, true, 6},
         {"Page1/0", "Page2/0", "Page3/0", "Page4/0", "Page5/0", "Page2/1", "Page3/1", "Page4/1",
          "Page5/1", "Page2/2", "Page3/2", "Page4/2", "Page5/2"}},
        {"charts only, two charts",
         3,
         {false, false, true, 2},
         {"Page1/0", "Page3/0", "Page3/1", "Page3/2"}},
        {"chart pages without a chart box",
         3,
         {false, true, true, 0},
         {"Page1/0", "Page2/0", "Page2/1", "Page2/2"}},
        {"system data only", 2, {false, true, false, 6}, {"Page1/0", "Page2/0", "Page2/1"}},
        {"four charts, one system",
         1,
         {false, true, true, 4},
         {"Page1/0", "Page2/0", "Page3/0", "Page4/0"}},
        {"five charts, no system data",
         2,
         {false, false, true, 5},
         {"Page1/0", "Page3/0", "Page4/0", "Page5/0", "Page3/1", "Page4/1", "Page5/1"}},
    };
    const ReportTemplate t = fivePages();
    for (const Case& c : cases) {
        FakeHooks hooks(c.systems);
        hooks.onBeforePrint = [&](ReportHooks::Object& o) { applyPagePlan(hooks, c.choices, o); };
        const auto report = ReportEngine(t).prepare(hooks, Day);
        ASSERT_TRUE(report.has_value()) << c.name;
        EXPECT_EQ(pagePlan(*report), c.plan) << c.name;
        // One rewind per prepare, however many pages the plan gives.
        EXPECT_EQ(hooks.rewinds, 1) << c.name;
    }
}

TEST(ReportEngine, EachRunStartsWithEveryPageVisible) {
    const ReportTemplate t = fivePages();
    const ReportEngine engine(t);
    FakeHooks hooks(2);
    Choices choices{true};
    hooks.onBeforePrint = [&](ReportHooks::Object& o) { applyPagePlan(hooks, choices, o); };

    // The first run hides pages 2 to 5 and ends the data. The second run still gets Page2 and
    // Page3 for both records, which shows that neither the hidden pages nor the early end carried
    // over. Three runs, three rewinds.
    EXPECT_EQ(pagePlan(*engine.prepare(hooks, Day)), (std::vector<QString>{"Page1/0"}));
    choices = {false, true, true, 1};
    EXPECT_EQ(pagePlan(*engine.prepare(hooks, Day)),
              (std::vector<QString>{"Page1/0", "Page2/0", "Page3/0", "Page2/1", "Page3/1"}));
    choices = {true};
    EXPECT_EQ(pagePlan(*engine.prepare(hooks, Day)), (std::vector<QString>{"Page1/0"}));
    EXPECT_EQ(hooks.rewinds, 3);
}

TEST(ReportEngine, TitlePageOnceAndBegunPagesFinished) {
    const ReportTemplate t = fivePages();
    FakeHooks hooks(3);
    // Hides the page it is on at its first object: the page is still finished, whole.
    hooks.onBeforePrint = [](ReportHooks::Object& o) {
        // Page2 is hidden at its own first object on record 0.
        if (o.page.name == "Page2" && o.item.name == "Title") {
            o.pageVisible[1] = false;
        }
    };
    const auto report = ReportEngine(t).prepare(hooks, Day);
    ASSERT_TRUE(report.has_value());
    // Page2/0 is still there because it had begun; records 1 and 2 skip Page2.
    EXPECT_EQ(pagePlan(*report), (std::vector<QString>{"Page1/0", "Page2/0", "Page3/0", "Page4/0",
                                                       "Page5/0", "Page3/1", "Page4/1", "Page5/1",
                                                       "Page3/2", "Page4/2", "Page5/2"}));
    // The finished page keeps all three items, and its paper size and margins come from its
    // template page.
    EXPECT_EQ(report->pages[1].items.size(), 3u);
    EXPECT_EQ(report->pages[1].sizeMm, t.pages[1].sizeMm);
    EXPECT_EQ(report->pages[1].marginsMm, t.pages[1].marginsMm);
}

TEST(ReportEngine, NoRecordsGiveNoPages) {
    const ReportTemplate t = fivePages();
    FakeHooks hooks(0);
    // With zero records the data set is still rewound once, but no page is made, not even the
    // title page.
    const auto report = ReportEngine(t).prepare(hooks, Day);
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->pages.empty());
    EXPECT_EQ(hooks.rewinds, 1);
}

TEST(ReportEngine, BeforePrintSeesEveryObjectInOrderOnACopy) {
    ReportTemplate t = fivePages();
    // Only two pages are kept. Page2's picture is hidden in the template, so its being shown below
    // can only come from the callback.
    t.pages.resize(2);
    t.pages[1].objects[1].visible = false; // shown by the hook below
    FakeHooks hooks(1);
    hooks.onBeforePrint = [](ReportHooks::Object& o) {
        if (o.item.name == "Picture2") {
            o.item.visible = true;
            o.item.picturePath = "/tmp/002KEL.svg";
        }
        if (o.item.name == "Picture1") {
            o.item.visible = false;
        }
        if (o.item.name == "Title" && o.page.name == "Page1") {
            o.item.text = "Filled";
        }
    };
    const auto report = ReportEngine(t).prepare(hooks, Day);
    ASSERT_TRUE(report.has_value());
    // The callback sees the objects page by page in template order, including the object hidden in
    // the template.
    EXPECT_EQ(hooks.printed,
              (std::vector<QString>{"Page1/Title", "Page1/Picture1", "Page1/Footer", "Page2/Title",
                                    "Page2/Picture2", "Page2/Footer"}));
    ASSERT_EQ(report->pages.size(), 2u);
    // The hidden picture is left out; the template itself is unchanged.
    EXPECT_EQ(texts(report->pages[0]), (std::vector<QString>{"Filled", "Page 1 of 2 "}));
    ASSERT_EQ(report->pages[1].items.size(), 3u);
    EXPECT_EQ(report->pages[1].items[1].picturePath, "/tmp/002KEL.svg");
    // The template still holds its expression, its hidden picture and an empty path: the callback
    // only changed the engine's copies.
    EXPECT_EQ(t.pages[0].objects[0].text, "[ArrayDS.\"Application_Name\"]");
    EXPECT_FALSE(t.pages[1].objects[1].visible);
    EXPECT_TRUE(t.pages[1].objects[1].picturePath.isEmpty());
}

TEST(ReportEngine, MemoExpressionsAreReplaced) {
    struct Case {
        const char* text;
        QString expected;
    };
    // The date as the engine is expected to print it, in the locale's short format.
    const QString date = QLocale().toString(Day, QLocale::ShortFormat);
    // The data set name and the words Date, Page# and TotalPages# match in any case, and an
    // unknown variable becomes empty. Another data set, an unknown word or a missing bracket stay
    // as they are. A value that itself looks like an expression is inserted as it is, not read
    // again.
    const std::vector<Case> cases{
        {"[ArrayDS.\"Field_Flow100\"]", "100 %"},
        {"Flow: [ArrayDS.\"Field_Flow100\"] at [ArrayDS.\"Field_TimeFlow100\"]!",
         "Flow: 100 % at 10 %!"},
        {"[arrayds.\"Field_Flow100\"]", "100 %"}, // the data set's name in any case
        {"[ArrayDS.\"No_Such_Variable\"]", ""},
        {"Date: [Date]", "Date: " + date},
        {"[date] [PAGE#]/[totalpages#]", date + " 2/3"},
        {"[Other.\"Field_Flow100\"] [Total] [ArrayDS.\"Field_Flow100\"", // not expressions
         "[Other.\"Field_Flow100\"] [Total] [ArrayDS.\"Field_Flow100\""},
        {"[ArrayDS.\"Typed\"]", "[Page#] & [Date] [ArrayDS.\"Field_Flow100\"]"},
        {"", ""},
    };
    ReportTemplate t;
    t.name = "Report";
    t.dataSetName = "ArrayDS";
    ReportTemplatePage page;
    page.name = "Detail";
    for (const Case& c : cases) {
        page.objects.push_back(memo("", QString::fromUtf8(c.text)));
    }
    t.pages.push_back(page);

    // Three records over the one Detail page give three pages; the second of them numbers itself
    // "2/3".
    FakeHooks hooks(3);
    hooks.values = {{"Field_Flow100", "100 %"},
                    {"Field_TimeFlow100", "10 %"},
                    {"Typed", "[Page#] & [Date] [ArrayDS.\"Field_Flow100\"]"}};
    const auto report = ReportEngine(t).prepare(hooks, Day);
    ASSERT_TRUE(report.has_value());
    ASSERT_EQ(report->pages.size(), 3u);
    const std::vector<QString> second = texts(report->pages[1]);
    ASSERT_EQ(second.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(second[i], cases[i].expected) << cases[i].text;
    }
    // The variable name is asked as the template writes it.
    EXPECT_NE(std::find(hooks.asked.begin(), hooks.asked.end(), "No_Such_Variable"),
              hooks.asked.end());
}

TEST(ReportEngine, TextsTheHookPutInAreNotReadAsExpressions) {
    ReportTemplate t = fivePages();
    t.pages.resize(1);
    FakeHooks hooks(1);
    // The callback's text contains markup and expression syntax. It comes out unchanged, and asked
    // staying empty shows that neither it nor the template's own expression was evaluated.
    hooks.onBeforePrint = [](ReportHooks::Object& o) {
        if (o.item.name == "Title") {
            o.item.text = "<b>&\"x\" [Date] [Page#] [ArrayDS.\"Application_Name\"]";
        }
    };
    const auto report = ReportEngine(t).prepare(hooks, Day);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->pages[0].items[0].text,
              "<b>&\"x\" [Date] [Page#] [ArrayDS.\"Application_Name\"]");
    EXPECT_TRUE(hooks.asked.empty());
}

TEST(ReportEngine, PageNumbersCountThePreparedPages) {
    const ReportTemplate t = fivePages();
    FakeHooks hooks(2);
    hooks.onBeforePrint = [&](ReportHooks::Object& o) {
        // Two records and two charts give Page1/0, Page2/0, Page3/0, Page2/1 and Page3/1: five
        // pages, each numbered against five.
        applyPagePlan(hooks, {false, true, true, 2}, o);
    };
    const auto report = ReportEngine(t).prepare(hooks, Day);
    ASSERT_TRUE(report.has_value());
    ASSERT_EQ(report->pages.size(), 5u);
    for (std::size_t i = 0; i < report->pages.size(); ++i) {
        EXPECT_EQ(report->pages[i].items.back().text, QStringLiteral("Page %1 of 5 ").arg(i + 1));
    }
    // pages[3] is Page2 for record 1, hence "System 2".
    EXPECT_EQ(report->pages[3].items.front().text, "System 2");
    EXPECT_EQ(report->name, "Report");
}

// With the page count known, each page is handed over finished as soon as it is printed;
// a count that comes out otherwise is corrected in the report returned.
TEST(ReportEngine, AKnownPageCountHandsOverEachPageAsItIsDone) {
    const ReportTemplate t = fivePages();
    const auto plan = [](FakeHooks& hooks) {
        hooks.onBeforePrint = [&hooks](ReportHooks::Object& o) {
            applyPagePlan(hooks, {false, true, true, 2}, o);
        };
    };
    FakeHooks counted(2);
    plan(counted);
    // With no page count given, nothing is handed over while preparing.
    const auto unknown = ReportEngine(t).prepare(counted, Day);
    ASSERT_TRUE(unknown.has_value());
    EXPECT_TRUE(counted.done.empty()) << "nothing handed over without a known count";

    FakeHooks hooks(2);
    plan(hooks);
    // Given the right count of 5, each page is handed over as it is finished, in order, with the
    // same footer the two-pass run gives.
    const auto report = ReportEngine(t).prepare(hooks, Day, 5);
    ASSERT_TRUE(report.has_value());
    ASSERT_EQ(hooks.done.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hooks.done[std::size_t(i)],
                  std::make_pair(i, QStringLiteral("Page %1 of 5 ").arg(i + 1)));
        EXPECT_EQ(report->pages[std::size_t(i)].items.back().text,
                  unknown->pages[std::size_t(i)].items.back().text);
    }

    FakeHooks wrong(2);
    plan(wrong);
    // A wrong count of 7 reaches the pages already handed over, but the report returned is
    // renumbered against the 5 pages it really has.
    const auto corrected = ReportEngine(t).prepare(wrong, Day, 7);
    ASSERT_TRUE(corrected.has_value());
    EXPECT_EQ(wrong.done.front().second, "Page 1 of 7 ");
    EXPECT_EQ(corrected->pages.front().items.back().text, "Page 1 of 5 ");
}

TEST(ReportEngine, KeepGoingIsAskedBeforeEachPageAndCancels) {
    const ReportTemplate t = fivePages();
    {
        FakeHooks hooks(2);
        const auto report = ReportEngine(t).prepare(hooks, Day);
        ASSERT_TRUE(report.has_value());
        // No callback, two records: 1 + 4 + 4 = 9 pages, and keepGoing is asked before each one
        // with the count so far, 0 to 8.
        EXPECT_EQ(hooks.pagesBegun, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    }
    {
        FakeHooks hooks(2);
        hooks.cancelAtPage = 3;
        // Cancelling when three pages are finished makes prepare return no report at all.
        EXPECT_FALSE(ReportEngine(t).prepare(hooks, Day).has_value());
        EXPECT_EQ(hooks.pagesBegun, (std::vector<int>{0, 1, 2, 3}));
        // Nothing of the cancelled page was printed.
        EXPECT_EQ(hooks.printed.size(), 9u);
    }
}
