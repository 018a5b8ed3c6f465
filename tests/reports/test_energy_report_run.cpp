// A report run over a project of three systems with the report engine: the print order,
// one load per record, the page plan of every report choice, the memos the run fills, the
// pictures it loads and the objects it shows or hides.

#include "EnergyReportRun.h"

#include "ReportCommand.h"
#include "ReportEngine.h"
#include "ReportTemplate.h"
#include "ResultsTestSupport.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <set>

using namespace resultstest;

namespace {

// Builds a memo item; the name is a Latin-1 literal, and the text defaults to empty for memos
// whose content the run fills in.
ReportItem memo(const char* name, const QString& text = {}) {
    ReportItem item;
    item.kind = ReportItemKind::Memo;
    item.name = QString::fromLatin1(name);
    item.text = text;
    return item;
}

// A picture item has no text: the run either supplies its image or chart, or leaves it off the
// page.
ReportItem picture(const char* name) {
    ReportItem item;
    item.kind = ReportItemKind::Picture;
    item.name = QString::fromLatin1(name);
    return item;
}

// Used for the Shape and Frame objects, which the run only shows or hides by name.
ReportItem frame(ReportItemKind kind, const char* name) {
    ReportItem item;
    item.kind = kind;
    item.name = QString::fromLatin1(name);
    return item;
}

// The five pages of the energy report with the objects the run treats by name, in the
// case of the standard template.
ReportTemplate energyTemplate() {
    // The data set name ArrayDS matches the [ArrayDS."..."] variables written in the memo texts
    // below.
    ReportTemplate t;
    t.name = QStringLiteral("Report");
    t.description = QStringLiteral("made by the test");
    t.dataSetName = QStringLiteral("ArrayDS");
    ReportTemplatePage page1;
    page1.name = QStringLiteral("Page1");
    // Page1 is the title page: the expected page lists hold it once per report, while every other
    // page repeats for each record.
    page1.titlePage = true;
    page1.objects = {memo("COMPANY_INFO_FIELD"),
                     memo("PREPBY_INFO_FIELD"),
                     memo("TO_Field", QStringLiteral("To:")),
                     frame(ReportItemKind::Shape, "Shape2"),
                     memo("CUSTOMER_INFO_FIELD"),
                     memo("PROJECT_NAME_FIELD"),
                     memo("SUMMARY_PAGE_UTILITY_LABEL"),
                     memo("Utility_Label_Main", QStringLiteral("Utility:")),
                     memo("SUMMARY_PAGE_BASE_RATE_LABEL"),
                     memo("SUMMARY_PAGE_PRESENT_SYSTEM_LABEL"),
                     memo("SUMMARY_PAGE_SIMPLE_PAYBACK_LABEL"),
                     memo("fmvSummary_UtilityIncentiveRebate"),
                     memo("Summury_Page_Utility_Incentive_Label"),
                     memo("CO2LABEL"),
                     memo("WEIGHTLABEL"),
                     memo("Footer", QStringLiteral("Page [Page#] of [TotalPages#]")),
                     picture("Company_Logo_Field"),
                     picture("fpvSummary_PaybackPerYear"),
                     picture("Summary_Page_Total_Payback_Chart")};
    ReportTemplatePage page2;
    page2.name = QStringLiteral("Page2");
    // These texts are templates. Title becomes the record's system name, e.g. "Return fan" for
    // system 2. Hours joins the label variable and the total-hours variable with one space.
    page2.objects = {memo("Title", QStringLiteral("[ArrayDS.\"Application_Name\"]")),
                     memo("Hours", QStringLiteral("[ArrayDS.\"Field_TOTHOURS_LABEL\"] "
                                                  "[ArrayDS.\"Field_TotalHours\"]")),
                     frame(ReportItemKind::Frame, "FRAME1")};
    t.pages = {page1, page2};
    // Pages 3 to 5 each get a title and two chart slots. k runs from 2n-5 to 2n-4, so n=3 gives
    // slots 1-2, n=4 gives 3-4 and n=5 gives 5-6: six slots for the six chart choices. The titles
    // ask for Application_Name4 to Application_Name6.
    for (int n = 3; n <= 5; ++n) {
        ReportTemplatePage page;
        page.name = QStringLiteral("Page%1").arg(n);
        page.objects = {
            memo("Title", QStringLiteral("[ArrayDS.\"Application_Name%1\"]").arg(n + 1))};
        for (int k = 2 * n - 5; k <= 2 * n - 4; ++k) {
            // The temporary from toLatin1 lasts until the end of the statement, long enough for
            // picture to copy the name.
            page.objects.push_back(picture(QStringLiteral("ENERGY_PICTURE%1").arg(k).toLatin1()));
        }
        t.pages.push_back(page);
    }
    return t;
}

// Linear, case-sensitive search returning the first item of that name. Tests read nullptr as "the
// run left this object out". The pointer stays valid only while the page does.
const ReportItem* find(const PreparedPage& page, const QString& name) {
    for (const ReportItem& item : page.items) {
        if (item.name == name) {
            return &item;
        }
    }
    return nullptr;
}

class EnergyReportRunTest : public ::testing::Test {
protected:
    // Shared project, table, preferences and switches; the constructor below edits them before any
    // test runs.
    WorkflowFixture w{testsupport::allSwitchesOn()};
    QTemporaryDir temp;
    // prepare() reads this member, so the page-plan test can swap templates by assigning it.
    ReportTemplate reportTemplate = energyTemplate();
    std::vector<int> written;                      // systems whose charts were made, in order
    std::vector<ReportChartsWanted> picturesAsked; // the charts asked for, in the same order
    // Systems passed to the system-shown callback, in call order; callers clear it between runs.
    std::vector<int> shown;
    // Chart numbers n, from 1, that the writer skips even when they are asked for.
    std::set<int> failingPictures; // charts the writer cannot make

    // Systems 2 and 3 start as copies of system 1, then differ so each record can be told apart.
    // System 2 is renamed, system 3 gets an empty name and 12 hours per day. The tests expect
    // 4,368 hours for system 3 against 8,760 for system 1.
    EnergyReportRunTest() {
        for (int i = 2; i <= 3; ++i) {
            EXPECT_TRUE(w.system(i).CopyFrom(w.system(1)));
        }
        w.system(2).SetSystemName("Return fan");
        w.system(3).SetSystemName("");
        w.system(3).SetHoursPerDay(12);
        w.systemCount = 3;
        EXPECT_TRUE(w.project.PushSettings());
    }

    // A writer like the program's: every chart asked for, titled "<system> <n>" so that a
    // page shows whose chart it holds.
    ReportChartSource writer() {
        // The lambda captures this, so each call appends to written and picturesAsked. made starts
        // with every entry null. Entry i = n-1 is filled only when the mask asks for it and n is
        // not failing. Titles read "<system> <n>", e.g. "3 1" for system 3's first chart.
        return [this](int system, const ReportChartsWanted& wanted) {
            written.push_back(system);
            picturesAsked.push_back(wanted);
            ReportCharts made{};
            for (int n = 1; n <= ReportChartCount; ++n) {
                const auto i = static_cast<std::size_t>(n - 1);
                if (failingPictures.count(n) == 0 && wanted[i]) {
                    ChartDescription d;
                    d.chart = ReportChartOrder[i];
                    d.title = QStringLiteral("%1 %2").arg(system).arg(n);
                    made[i] = std::make_shared<const ReportChart>(d, QSizeF(800, 500));
                }
            }
            return made;
        };
    }

    // The company name holds markup characters so the "To:" test can check they print as given.
    // The true and {3, 1, 2} make the run print systems 3, 1 and 2 in that order, as the tests
    // expect.
    EnergyReportRunInputs inputs(const ReportChoices& choices = {}) {
        CustomerFields customer;
        customer.projectName = QStringLiteral("Plant A");
        customer.contact = QStringLiteral("Ann Lee");
        customer.company = QStringLiteral("Acme <b>&\"x\"");
        customer.city = QStringLiteral("Springfield");
        customer.state = QStringLiteral("IL");
        customer.zip = QStringLiteral("62701");
        return {
            w.project, w.table, w.preferences, w.switches, {customer, QStringLiteral("City Power")},
            choices,   true,    {3, 1, 2},     writer()};
    }

    // A fixed date keeps dated output the same on every day. EXPECT rather than ASSERT lets the
    // helper still return, and value_or hands back an empty report when the engine fails.
    PreparedReport prepare(EnergyReportRun& run) {
        const std::optional<PreparedReport> report =
            ReportEngine(reportTemplate).prepare(run, QDate(2026, 12, 13));
        EXPECT_TRUE(report.has_value());
        return report.value_or(PreparedReport{});
    }
    // A fresh run for each call, with the callback recording which systems the run shows.
    PreparedReport prepare(const EnergyReportRunInputs& in) {
        EnergyReportRun run(in);
        run.setSystemShown([this](int system) { shown.push_back(system); });
        return prepare(run);
    }
};

// "Page1", "Page2:0" ...: the template page and, for system pages, the record.
QStringList pageList(const PreparedReport& report) {
    // Page1 is listed without a record because it prints once; every other page is listed as
    // "name:record".
    QStringList out;
    for (const PreparedPage& page : report.pages) {
        out << (page.templatePage == QStringLiteral("Page1")
                    ? page.templatePage
                    : page.templatePage + QLatin1Char(':') + QString::number(page.record));
    }
    return out;
}

// Builds report choices in one call; charts holds one flag per chart choice.
ReportChoices choices(bool full, bool systemData, bool chartPages,
                      std::array<bool, ChartPageCount> charts) {
    ReportChoices c;
    c.fullReport = full;
    c.systemData = systemData;
    c.chartPages = chartPages;
    c.charts = charts;
    return c;
}

// Six chart choices: all on, or all off through value-initialisation.
constexpr std::array<bool, ChartPageCount> AllCharts{true, true, true, true, true, true};
constexpr std::array<bool, ChartPageCount> NoCharts{};

struct PlanCase {
    const char* name;
    ReportChoices choices;
    // A space-separated list of the pages printed for each system. An empty list means the report
    // prints only Page1.
    const char* pages; // per system, {r} standing for the record
};

// The page plan with the template made here and with the standard template of the program.
TEST_F(EnergyReportRunTest, PagePlanPrintsTheChosenPagesForEverySystemInTreeOrder) {
    // Expected plans, worked through. Two charts fit slots 1-2, so only Page3 prints. Three charts
    // fill Page3 and Page4. Five charts reach Page5. With chart pages on but no chart chosen,
    // Page2 still prints, even when system data is off.
    const std::array<PlanCase, 9> cases{{
        {"summary only", choices(false, true, true, AllCharts), ""},
        {"summary only, sections off", choices(false, false, false, NoCharts), ""},
        {"everything", choices(true, true, true, AllCharts), "Page2 Page3 Page4 Page5"},
        {"chart pages, two charts",
         choices(true, false, true, {false, true, false, false, true, false}), "Page3"},
        {"chart pages, no chart box", choices(true, true, true, NoCharts), "Page2"},
        {"only chart pages, no chart box", choices(true, false, true, NoCharts), "Page2"},
        {"system data only", choices(true, true, false, AllCharts), "Page2"},
        {"three charts", choices(true, true, true, {true, true, true, false, false, false}),
         "Page2 Page3 Page4"},
        {"five charts", choices(true, false, true, {true, true, true, true, true, false}),
         "Page3 Page4 Page5"},
    }};
    QString error;
    const std::optional<ReportTemplate> standard = loadEnergyReportTemplate(&error);
    // The loader's error text goes into the failure message.
    ASSERT_TRUE(standard) << error.toStdString();
    // Every case runs against both templates. The template description in the failure message
    // tells which one failed.
    for (const ReportTemplate& t : {energyTemplate(), *standard}) {
        reportTemplate = t;
        for (const PlanCase& c : cases) {
            // The fixture keeps appending to shown, so each case starts it empty.
            shown.clear();
            QStringList expected{QStringLiteral("Page1")};
            const QStringList perSystem =
                QString::fromLatin1(c.pages).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The expected list repeats the per-system pages for records 0 to 2. For "everything"
            // that is Page1, then Page2:0 to Page5:0, then the same for records 1 and 2: 13
            // entries.
            for (int record = 0; record < 3 && !perSystem.isEmpty(); ++record) {
                for (const QString& page : perSystem) {
                    expected << page + QLatin1Char(':') + QString::number(record);
                }
            }
            const PreparedReport report = prepare(inputs(c.choices));
            EXPECT_EQ(pageList(report), expected) << c.name << " " << t.description.toStdString();
            // A full report shows each system in print order; a summary-only report shows only the
            // first system, 3.
            EXPECT_EQ(shown,
                      (c.choices.fullReport ? std::vector<int>{3, 1, 2} : std::vector<int>{3}))
                << c.name;
        }
        // Everything: page 1 and four pages for each of three systems.
        EXPECT_EQ(prepare(inputs(choices(true, true, true, AllCharts))).pages.size(), 13u);
    }
}

// Every variable the standard template prints is answered, and every object the run treats
// by name is found in it.
TEST_F(EnergyReportRunTest, StandardTemplateAsksOnlyForKnownVariables) {
    const std::optional<ReportTemplate> standard = loadEnergyReportTemplate();
    ASSERT_TRUE(standard);
    EnergyReportRun run(inputs());
    run.value(QStringLiteral("Application_Name"), 0);
    // Captures the name between the quotes of each [ArrayDS."name"]. globalMatch finds every one
    // in a text, e.g. both variables of the Hours memo.
    const QRegularExpression expression(QStringLiteral("\\[ArrayDS\\.\"([^\"]+)\"\\]"));
    QStringList asked;
    QStringList objects;
    for (const ReportTemplatePage& page : standard->pages) {
        for (const ReportItem& object : page.objects) {
            // Object names are compared in lower case, so a difference in case between templates
            // does not fail the check.
            objects << object.name.toLower();
            for (const QRegularExpressionMatch& m : expression.globalMatch(object.text)) {
                asked << m.captured(1);
            }
        }
    }
    // A floor on the count, so a pattern that matches nothing cannot pass the loop below with no
    // checks.
    EXPECT_GE(asked.size(), 90);
    for (const QString& name : asked) {
        EXPECT_TRUE(run.variables().contains(name)) << name.toStdString();
    }
    for (const char* name : {"frame1", "shape2", "to_field", "customer_info_field",
                             "company_logo_field", "fpvsummary_paybackperyear", "energy_picture1",
                             "energy_picture6", "summary_page_simple_payback_label"}) {
        EXPECT_TRUE(objects.contains(QString::fromLatin1(name))) << name;
    }
}

// One run object reused: each run starts again from the first system and prints its pages.
TEST_F(EnergyReportRunTest, ASecondRunOfTheSameReportPrintsTheSamePages) {
    // The same run is prepared twice. The last page is Page5 of record 2, which is system 2, so
    // its title must be "Return fan" on the second pass too.
    EnergyReportRun run(inputs());
    const PreparedReport first = prepare(run);
    const PreparedReport second = prepare(run);
    EXPECT_EQ(first.pages.size(), 13u);
    EXPECT_EQ(pageList(second), pageList(first));
    EXPECT_EQ(find(second.pages.back(), QStringLiteral("Title"))->text, "Return fan");
}

// A full report after a summary-only one and the reverse: each prints its own pages only.
TEST_F(EnergyReportRunTest, SummaryAndFullReportsInTurnEachPrintTheirOwnPages) {
    const ReportChoices summary = choices(false, true, true, AllCharts);
    const ReportChoices full = choices(true, true, false, AllCharts);
    // Chart pages are off in the full report, so only Page2 prints for each of the three records.
    EXPECT_EQ(pageList(prepare(inputs(summary))), QStringList{"Page1"});
    EXPECT_EQ(pageList(prepare(inputs(full))),
              (QStringList{"Page1", "Page2:0", "Page2:1", "Page2:2"}));
    // A summary prepared after a full report must not keep the full report's pages.
    EXPECT_EQ(pageList(prepare(inputs(summary))), QStringList{"Page1"});
}

// Values are those of the record's system; a system is loaded once per record, however many
// values and objects ask for it.
TEST_F(EnergyReportRunTest, EachRecordLoadsItsSystemOnceAndAnswersWithItsValues) {
    // Charts are made once per system, in print order. Page indexes work out as: 0 is Page1, 1-4
    // are record 0, 5-8 are record 1, 9-12 are record 2. So page 1 is system 3, which has no name;
    // page 5 is system 1; page 9 is system 2.
    const PreparedReport report = prepare(inputs());
    EXPECT_EQ(written, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(shown, (std::vector<int>{3, 1, 2}));
    const std::array<std::pair<int, const char*>, 3> titles{
        {{1, "<No Name>: 003"}, {5, "Supply fan"}, {9, "Return fan"}}};
    for (const auto& [page, title] : titles) {
        EXPECT_EQ(find(report.pages[static_cast<std::size_t>(page)], QStringLiteral("Title"))->text,
                  title);
    }
    EXPECT_EQ(find(report.pages[1], QStringLiteral("Hours"))->text,
              "Total Hours: 4,368 Hours/Year");
    EXPECT_EQ(find(report.pages[5], QStringLiteral("Hours"))->text,
              "Total Hours: 8,760 Hours/Year");
    // Page index 4 is Page5 of record 0. Its Application_Name6 still resolves to record 0's
    // system.
    EXPECT_EQ(find(report.pages[4], QStringLiteral("Title"))->text, "<No Name>: 003")
        << "Application_Name6 on page 5";
    EXPECT_EQ(find(report.pages[0], QStringLiteral("Footer"))->text, "Page 1 of 13");
}

// Expected print orders: a complete tree order is followed. An empty, duplicated ({1, 1, 2}) or
// incomplete ({1, 2}) order falls back to index order 1, 2, 3. A single-system run prints system 1
// alone.
TEST_F(EnergyReportRunTest, PrintOrderIsTheTreesOrIndexOrderOrSystemOneAlone) {
    struct Case {
        bool multi;
        std::vector<int> order;
        std::vector<int> printed;
    };
    const std::array<Case, 5> cases{{
        {true, {3, 1, 2}, {3, 1, 2}},
        {true, {}, {1, 2, 3}},
        {true, {1, 1, 2}, {1, 2, 3}},
        {true, {1, 2}, {1, 2, 3}},
        {false, {3, 1, 2}, {1}},
    }};
    for (const Case& c : cases) {
        EnergyReportRunInputs in = inputs(choices(true, true, false, AllCharts));
        in.multiSystem = c.multi;
        in.printOrder = c.order;
        EnergyReportRun run(in);
        EXPECT_EQ(run.printOrder(), c.printed);
        // Before any run: no current system and no records counted.
        EXPECT_EQ(run.currentSystem(), -1);
        EXPECT_EQ(run.recordCounter(), 0);
        written.clear();
        // One Page2 for each printed system, plus Page1.
        EXPECT_EQ(prepare(run).pages.size(), c.printed.size() + 1);
        EXPECT_EQ(written, c.printed);
        EXPECT_EQ(run.recordCounter(), static_cast<int>(c.printed.size()));
        // After rewound() the run is back at the state it had before the first record.
        run.rewound();
        EXPECT_EQ(run.currentSystem(), -1);
        EXPECT_EQ(run.recordCounter(), 0);
    }
}

// The "To:" block follows preference L1: caption and frame hidden and no customer lines
// when it is off.
TEST_F(EnergyReportRunTest, CustomerBlockFollowsPreferenceL1) {
    for (const bool l1 : {true, false}) {
        w.setPreferences([l1](SetupFields& f) { f.L1 = l1; });
        const PreparedPage page1 = prepare(inputs()).pages.front();
        EXPECT_EQ(find(page1, QStringLiteral("TO_Field")) != nullptr, l1);
        EXPECT_EQ(find(page1, QStringLiteral("Shape2")) != nullptr, l1);
        const ReportItem* customer = find(page1, QStringLiteral("CUSTOMER_INFO_FIELD"));
        ASSERT_NE(customer, nullptr);
        // Lines are contact, company, then "city, state zip". The company's markup characters are
        // printed as given, not interpreted.
        EXPECT_EQ(customer->text, l1 ? "Ann Lee\nAcme <b>&\"x\"\nSpringfield, IL 62701" : "") << l1;
    }
}

TEST_F(EnergyReportRunTest, SummaryMemosTakeTheProjectAndSetupTexts) {
    w.setPreferences([](SetupFields& f) {
        f.CompanyInfo = QStringLiteral("Dovrel Sales\nMain Street 1");
        f.PreparedBy = QStringLiteral("Bo Chen");
    });
    // The expected slot texts come from refreshResults rather than written-out numbers, so the
    // test checks which slot feeds which memo.
    const std::optional<ResultTexts> t = refreshResults(w.project, 3, 3, w.preferences, w.switches);
    ASSERT_TRUE(t);
    const auto slot = [&t](int n) { return t->resultSlots[static_cast<std::size_t>(n)].text; };

    const PreparedPage page1 = prepare(inputs()).pages.front();
    const std::array<std::pair<const char*, QString>, 11> expected{{
        {"COMPANY_INFO_FIELD", QStringLiteral("Dovrel Sales\nMain Street 1")},
        {"PREPBY_INFO_FIELD", QStringLiteral("Bo Chen")},
        {"PROJECT_NAME_FIELD", QStringLiteral("Plant A")},
        {"SUMMARY_PAGE_UTILITY_LABEL", QStringLiteral("City Power")},
        {"SUMMARY_PAGE_BASE_RATE_LABEL", QStringLiteral("$ 0.100")},
        {"SUMMARY_PAGE_PRESENT_SYSTEM_LABEL", slot(16)},
        {"SUMMARY_PAGE_SIMPLE_PAYBACK_LABEL", slot(20)},
        {"fmvSummary_UtilityIncentiveRebate", QStringLiteral("$ 0.0; One-time")},
        {"Summury_Page_Utility_Incentive_Label", QString()},
        {"CO2LABEL", slot(3)},
        {"WEIGHTLABEL", QStringLiteral("Weight Units: English")},
    }};
    for (const auto& [name, text] : expected) {
        const ReportItem* item = find(page1, QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->text, text) << name;
    }
    // Guards against the present-system check passing with both sides empty.
    EXPECT_FALSE(slot(16).isEmpty());
    // The utility caption is hidden for this three-system project; the next test shows it in a
    // single-system one.
    EXPECT_EQ(find(page1, QStringLiteral("Utility_Label_Main")), nullptr) << "three systems";
}

TEST_F(EnergyReportRunTest, ASingleSystemProjectShowsItsIncentiveAndUtilityCaption) {
    // The rebate set on system 1 is expected back as "12.5 $/HP" on the summary page.
    w.system(1).SetMotorPowerRebate(12.5f);
    EnergyReportRunInputs in = inputs(choices(false, true, true, AllCharts));
    in.multiSystem = false;
    const PreparedPage page1 = prepare(in).pages.front();
    ASSERT_NE(find(page1, QStringLiteral("Utility_Label_Main")), nullptr);
    EXPECT_EQ(find(page1, QStringLiteral("Summury_Page_Utility_Incentive_Label"))->text,
              "12.5 $/HP");
}

// The k-th chosen chart goes to slot k; the slots after the last chosen chart print nothing,
// even after a run that printed them.
TEST_F(EnergyReportRunTest, ChartSlotsHoldTheChosenChartsInOrder) {
    // The first run prints all six chart slots; the second must not carry any of them over.
    prepare(inputs());
    const PreparedReport report =
        prepare(inputs(choices(true, false, true, {false, true, false, false, true, false})));
    ASSERT_EQ(report.pages.size(), 4u);
    const PreparedPage& charts = report.pages[1];
    EXPECT_EQ(charts.templatePage, "Page3");
    const std::array<std::pair<const char*, ChartName>, 2> chartSlots{
        {{"ENERGY_PICTURE1", ChartName::DutyChart3}, {"ENERGY_PICTURE2", ChartName::Co2Chart}}};
    for (const auto& [name, chart] : chartSlots) {
        const ReportItem* item = find(charts, QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        ASSERT_NE(item->chart, nullptr) << name;
        EXPECT_EQ(item->chart->description().chart, chart) << name;
        // The chart is held in memory rather than loaded from a picture file.
        EXPECT_TRUE(item->picturePath.isEmpty()) << name;
    }
    for (const PreparedPage& page : report.pages) {
        for (int k = 3; k <= 6; ++k) {
            EXPECT_EQ(find(page, QStringLiteral("ENERGY_PICTURE%1").arg(k)), nullptr) << k;
        }
    }

    const PreparedReport three =
        prepare(inputs(choices(true, false, true, {true, false, true, true, false, false})));
    const ReportItem* slot3 = find(three.pages[2], QStringLiteral("ENERGY_PICTURE3"));
    ASSERT_NE(slot3, nullptr);
    ASSERT_NE(slot3->chart, nullptr);
    EXPECT_EQ(slot3->chart->description().chart, ChartName::PowerChart2);
    EXPECT_EQ(find(three.pages[2], QStringLiteral("ENERGY_PICTURE4")), nullptr);
}

// Drawing a chart costs milliseconds: a run asks only for the charts it prints, the
// payback charts of page 1 with the first record alone.
TEST_F(EnergyReportRunTest, OnlyTheChartsTheReportPrintsAreMade) {
    using Mask = ReportChartsWanted;
    // Masks have seven entries: the six chart choices, then the project payback chart. The first
    // record alone also asks for entries 1 and 7, which page 1 prints. Later records of a
    // system-data report are still passed to the writer, with empty masks.
    const Mask firstOnly{true, false, false, false, false, false, true};
    const struct {
        const char* name;
        ReportChoices choices;
        std::vector<Mask> asked;
    } cases[] = {
        {"summary only", choices(false, true, true, AllCharts), {firstOnly}},
        {"system data only", choices(true, true, false, AllCharts), {firstOnly, Mask{}, Mask{}}},
        {"two charts",
         choices(true, false, true, {false, true, false, false, true, false}),
         {Mask{true, true, false, false, true, false, true},
          Mask{false, true, false, false, true, false, false},
          Mask{false, true, false, false, true, false, false}}},
    };
    for (const auto& c : cases) {
        picturesAsked.clear();
        prepare(inputs(c.choices));
        EXPECT_EQ(picturesAsked, c.asked) << c.name;
    }
}

// The pages are drawn after the whole report is built: each system's chart page must still
// show that system's charts, not those of the last system loaded.
TEST_F(EnergyReportRunTest, ChartPagesKeepTheirOwnSystemsCharts) {
    // Chart pages only, all charts: one Page3 per system.
    const PreparedReport report = prepare(inputs(choices(true, false, true, AllCharts)));
    const std::array<int, 3> printOrder{3, 1, 2};
    int chartPages = 0;
    for (const PreparedPage& page : report.pages) {
        if (page.templatePage != QStringLiteral("Page3")) {
            continue;
        }
        ++chartPages;
        const ReportItem* payback = find(page, QStringLiteral("ENERGY_PICTURE1"));
        ASSERT_NE(payback, nullptr);
        ASSERT_NE(payback->chart, nullptr);
        // Maps the record to its system through the print order. Record 0 must therefore show "3
        // 1".
        const int system = printOrder[static_cast<std::size_t>(page.record)];
        EXPECT_EQ(payback->chart->description().title, QStringLiteral("%1 1").arg(system))
            << "record " << page.record;
    }
    EXPECT_EQ(chartPages, 3);
}

// A missing logo or a logo file that is no picture leaves its object out, and so do the
// chart objects of a run without a chart writer; the rest of the report is still built.
TEST_F(EnergyReportRunTest, PicturesThatCannotBeLoadedAreHidden) {
    // A real 4×4 PNG, and a .jpg file that holds plain text and no picture.
    const QString logo = temp.filePath(QStringLiteral("logo.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(logo));
    const QString notAPicture = temp.filePath(QStringLiteral("logo.jpg"));
    QFile bad(notAPicture);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly) && bad.write("no picture") > 0);
    bad.close();

    struct Case {
        const char* name;
        QString logo;
        std::set<int> failing;
        bool writer;
        bool logoShown, summaryShown, projectShown, slot1Shown;
    };
    // Columns: logo path, failing charts, writer present, then whether the logo, summary payback
    // chart, project payback chart and slot 1 are expected on the page. Every case still builds
    // all 13 pages.
    const std::array<Case, 4> cases{{
        {"all there", logo, {}, true, true, true, true, true},
        {"no logo file",
         temp.filePath(QStringLiteral("none.png")),
         {},
         true,
         false,
         true,
         true,
         true},
        {"logo no picture", notAPicture, {}, true, false, true, true, true},
        {"no writer", logo, {}, false, true, false, false, false},
    }};
    for (const Case& c : cases) {
        w.setPreferences([&c](SetupFields& f) { f.LogoFileName = c.logo; });
        failingPictures = c.failing;
        EnergyReportRunInputs in = inputs();
        if (!c.writer) {
            // No writer at all, so no chart can be made for any page.
            in.makeCharts = nullptr;
        }
        const PreparedReport report = prepare(in);
        ASSERT_EQ(report.pages.size(), 13u) << c.name;
        const PreparedPage& page1 = report.pages.front();
        EXPECT_EQ(find(page1, QStringLiteral("Company_Logo_Field")) != nullptr, c.logoShown)
            << c.name;
        EXPECT_EQ(find(page1, QStringLiteral("Summary_Page_Total_Payback_Chart")) != nullptr,
                  c.summaryShown)
            << c.name;
        EXPECT_EQ(find(page1, QStringLiteral("fpvSummary_PaybackPerYear")) != nullptr,
                  c.projectShown)
            << c.name;
        // Page index 2 is Page3 of record 0; slot 2 is expected there exactly when a writer is
        // present.
        EXPECT_EQ(find(report.pages[2], QStringLiteral("ENERGY_PICTURE1")) != nullptr, c.slot1Shown)
            << c.name;
        EXPECT_EQ(find(report.pages[2], QStringLiteral("ENERGY_PICTURE2")) != nullptr, c.writer)
            << c.name;
    }
}

// A chart the report prints that the writer could not make is an error of the run, told
// with the system, never a blank box: the run stops and no report comes out.
TEST_F(EnergyReportRunTest, AChartThatWasNotMadeFailsTheRun) {
    // Chart 4 fails the run only when chosen. In the last case index 3 is off, so chart 4 is never
    // asked for and the run succeeds.
    const struct {
        const char* name;
        std::set<int> failing;
        ReportChoices choices;
        bool fails;
    } cases[] = {
        {"payback of page 1", {1}, choices(true, true, true, AllCharts), true},
        {"project payback", {7}, choices(false, true, true, AllCharts), true},
        {"a chosen chart", {4}, choices(true, false, true, AllCharts), true},
        {"a chart not chosen",
         {4},
         choices(true, false, true, {true, true, false, false, true, true}),
         false},
    };
    for (const auto& c : cases) {
        failingPictures = c.failing;
        EnergyReportRun run(inputs(c.choices));
        // No progress callback is set, so a failure here can only come from a chart error, never
        // from cancelling.
        const PreparedEnergyReport prepared = prepareEnergyReport(run, QDate(2026, 12, 13));
        EXPECT_EQ(prepared.report.has_value(), !c.fails) << c.name;
        EXPECT_FALSE(prepared.cancelled) << c.name;
        if (c.fails) {
            EXPECT_TRUE(prepared.error.startsWith(QStringLiteral("The charts of system ")))
                << c.name << ": " << prepared.error.toStdString();
            // The run keeps the same error text that the prepared result reports.
            EXPECT_EQ(run.error(), prepared.error) << c.name;
        } else {
            EXPECT_TRUE(prepared.error.isEmpty()) << c.name;
        }
    }
}

// FRAME1 is left out of an RTF document only, whoever exports it; a preview after it
// shows it again.
TEST_F(EnergyReportRunTest, Frame1IsLeftOutOfRtfOnly) {
    // Previews (no format) run before and after the exports, so the last one checks FRAME1 returns
    // after an RTF export.
    const std::optional<ReportFormat> formats[] = {
        std::nullopt, ReportFormat::Rtf, ReportFormat::Pdf, ReportFormat::Html, std::nullopt};
    for (const std::optional<ReportFormat> format : formats) {
        const bool rtf = format == ReportFormat::Rtf;
        EnergyReportRunInputs in = inputs(choices(true, true, false, AllCharts));
        in.exportFormat = format;
        const PreparedReport report = prepare(in);
        // Page1 is skipped because only the system pages hold FRAME1.
        for (std::size_t p = 1; p < report.pages.size(); ++p) {
            EXPECT_EQ(find(report.pages[p], QStringLiteral("FRAME1")) != nullptr, !rtf) << rtf;
        }
    }
}

TEST_F(EnergyReportRunTest, ProgressMayCancelTheRun) {
    EnergyReportRun run(inputs());
    std::vector<std::pair<int, int>> asked;
    // The callback receives the record and page count and cancels by returning false. Here it
    // cancels at the sixth page, so the test expects seven calls, the last at record 1, and no
    // report.
    run.setProgress([&asked](int record, int pages) {
        asked.emplace_back(record, pages);
        return pages < 6;
    });
    EXPECT_FALSE(ReportEngine(reportTemplate).prepare(run, QDate(2026, 12, 13)).has_value());
    ASSERT_EQ(asked.size(), 7u);
    EXPECT_EQ(asked.back(), std::make_pair(1, 6));
}

// A system whose results cannot be computed prints "N/A" like the cleared results display,
// never the texts of the system printed before it; no charts are made for it.
TEST_F(EnergyReportRunTest, SystemWithoutResultsPrintsNotAvailable) {
    // Flow type 9 on system 1 leaves its results uncomputable. Systems 2 and 3 were copied in the
    // constructor, before this change.
    w.system(1).SetFlowType(9);
    EnergyReportRunInputs in = inputs(choices(true, true, false, AllCharts));
    EnergyReportRun run(in);
    // Asking twice for the same value on record 0 must give the same answer.
    EXPECT_EQ(run.value(QStringLiteral("Field_Savings02"), 0),
              run.value(QStringLiteral("Field_Savings02"), 0));
    EXPECT_NE(run.value(QStringLiteral("Field_Savings02"), 0), "N/A");
    EXPECT_EQ(run.value(QStringLiteral("Field_Savings02"), 1), "N/A");
    EXPECT_EQ(run.value(QStringLiteral("Application_Name"), 1), "N/A");
    // Only the results go to "N/A": this flow value still prints for system 1.
    EXPECT_EQ(run.value(QStringLiteral("Field_Flow100"), 1), "100 %");
    // Only record 0's system gets charts; the counter shows both records were loaded.
    EXPECT_EQ(written, (std::vector<int>{3}));
    EXPECT_EQ(run.recordCounter(), 2);
}

} // namespace
