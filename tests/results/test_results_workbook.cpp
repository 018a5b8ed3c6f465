#include "ResultsWorkbook.h"

#include "QfnEnergyUiHelper.h"
#include "ResultsFixture.h"
#include "ScopedUmask.h"
#include "XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace {

using testsupport::XlsxCell;
using testsupport::XlsxSheet;
using testsupport::XlsxWorkbook;

// A double as the workbook stores it: 16 significant digits, whatever the locale.
QString stored(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.16G", value);
    QString s = QString::fromLatin1(text);
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}

// The cell holds the JSON figure as a number to the last stored digit, or the same text.
void expectFigure(const XlsxCell* cell, const QJsonValue& json, const QString& where) {
    ASSERT_NE(cell, nullptr) << where.toStdString();
    if (json.isString()) {
        EXPECT_NE(cell->type, QLatin1String("n")) << where.toStdString();
        EXPECT_EQ(cell->value, json.toString()) << where.toStdString();
        return;
    }
    EXPECT_EQ(cell->type, QLatin1String("n")) << where.toStdString();
    EXPECT_EQ(cell->value, stored(json.toDouble())) << where.toStdString();
}

struct LabelledFigure {
    const char* label;
    const char* key;
    const char* sub = nullptr; // "existing" or "vfd" for the keys of those objects
};

const LabelledFigure ProjectTotals[] = {
    {"Number of Systems", "system_count"},   {"Existing Annual Energy", "existing_energy_kwh"},
    {"VFD Annual Energy", "vfd_energy_kwh"}, {"Energy Savings", "energy_savings_kwh"},
    {"Energy Cost Savings", "cost_savings"}, {"Total Annual Savings", "annual_savings"},
    {"Existing CO2", "existing_co2"},        {"VFD CO2", "vfd_co2"},
    {"CO2 Savings", "co2_savings"},          {"Payback", "payback_years"},
};

const LabelledFigure SystemFigures[] = {
    {"Number of Systems", "number_of_systems"},
    {"Annual Operating Hours", "annual_hours"},
    {"Existing Annual Energy", "energy_kwh", "existing"},
    {"VFD Annual Energy", "energy_kwh", "vfd"},
    {"Energy Savings", "energy_savings_kwh"},
    {"Existing Annual Cost", "cost", "existing"},
    {"VFD Annual Cost", "cost", "vfd"},
    {"Energy Cost Savings", "cost_savings"},
    {"Demand Reduction", "demand_reduction_kw"},
    {"Demand Savings", "demand_savings"},
    {"Total Annual Savings", "total_annual_savings"},
    {"Existing CO2", "co2", "existing"},
    {"VFD CO2", "co2", "vfd"},
    {"CO2 Savings", "co2_savings"},
    {"Payback", "payback_years"},
};

const std::pair<const char*, const char*> CashFlowKeys[] = {
    {"Drive Cost", "drive_cost"},
    {"Installation Cost", "installation_cost"},
    {"Total Cost", "total_cost"},
    {"Energy Cost Savings", "energy_cost_savings"},
    {"Demand Charge Savings", "demand_charge_savings"},
    {"Utility Rebates", "rebates"},
    {"Incentive", "incentive"},
    {"Net Savings", "net_savings"},
};

const char* const PointKeys[] = {"flow",   "time",         "hours",  "existing_kw",
                                 "vfd_kw", "existing_kwh", "vfd_kwh"};

void expectCashFlow(const XlsxSheet& sheet, const QJsonObject& yearly, const QString& where) {
    const int heading = sheet.rowOf(QStringLiteral("Five-Year Cash Flow"));
    ASSERT_GT(heading, 0) << where.toStdString();
    for (const auto& [label, key] : CashFlowKeys) {
        if (!yearly.contains(QLatin1String(key))) {
            continue; // a system has no incentive line
        }
        const int row = sheet.rowOf(QLatin1String(label), heading);
        ASSERT_GT(row, 0) << where.toStdString() << " " << label;
        const QJsonArray values = yearly[QLatin1String(key)].toArray();
        for (int c = 1; c <= CashFlowColumnCount; ++c) {
            expectFigure(sheet.at(row, c + 1), values[c - 1],
                         where + QStringLiteral(" ") + QLatin1String(label) +
                             QStringLiteral(" column %1").arg(c));
        }
    }
}

void expectSameFiguresAsJson(const XlsxWorkbook& book, const testsupport::OpenedProject& p) {
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    const QJsonObject project = p.json[QStringLiteral("project")].toObject();
    const QJsonArray systems = p.json[QStringLiteral("systems")].toArray();
    ASSERT_EQ(book.sheetNames.size(), systems.size() + 1);
    EXPECT_EQ(book.sheetNames.front(), QStringLiteral("Project"));

    const XlsxSheet& sheet = book.sheets[QStringLiteral("Project")];
    const int totals = sheet.rowOf(QStringLiteral("Project Totals"));
    ASSERT_GT(totals, 0);
    for (const LabelledFigure& f : ProjectTotals) {
        expectFigure(sheet.at(sheet.rowOf(QLatin1String(f.label), totals), 2),
                     project[QLatin1String(f.key)], QStringLiteral("Project ") + f.label);
    }
    expectCashFlow(sheet, project[QStringLiteral("yearly")].toObject(), QStringLiteral("Project"));

    for (qsizetype i = 0; i < systems.size(); ++i) {
        const QJsonObject json = systems[i].toObject();
        const QString name = book.sheetNames[i + 1];
        const XlsxSheet& s = book.sheets[name];
        const auto label = [&s](const char* text) { return s.rowOf(QLatin1String(text)); };
        // Named as the systems tree names it.
        EXPECT_EQ(s.text(label("System"), 2),
                  systemTreeText(json[QStringLiteral("name")].toString(),
                                 json[QStringLiteral("index")].toInt()));
        EXPECT_EQ(s.text(label("Application"), 2), json[QStringLiteral("application")].toString());
        EXPECT_EQ(s.text(label("Flow Control"), 2),
                  json[QStringLiteral("flow_control")].toString());
        const int results = label("Results");
        ASSERT_GT(results, 0);
        for (const LabelledFigure& f : SystemFigures) {
            const QJsonObject from = f.sub ? json[QLatin1String(f.sub)].toObject() : json;
            const int row = QLatin1String(f.label) == QLatin1String("Number of Systems")
                                ? label(f.label)
                                : s.rowOf(QLatin1String(f.label), results);
            expectFigure(s.at(row, 2), from[QLatin1String(f.key)],
                         name + QStringLiteral(" ") + f.label);
        }
        const int points = s.rowOf(QStringLiteral("Point"));
        ASSERT_GT(points, 0);
        const QJsonArray jsonPoints = json[QStringLiteral("points")].toArray();
        for (int n = 1; n <= 10; ++n) {
            const QJsonObject point = jsonPoints[n - 1].toObject();
            EXPECT_EQ(s.text(points + n, 1), QString::number(n));
            for (int k = 0; k < PointFigureCount; ++k) {
                expectFigure(s.at(points + n, k + 2), point[QLatin1String(PointKeys[k])],
                             name + QStringLiteral(" point %1 %2").arg(n).arg(PointKeys[k]));
            }
        }
        expectCashFlow(s, json[QStringLiteral("yearly")].toObject(), name);
    }
}

// No cell of any sheet holds a formula.
void expectNoFormula(const XlsxWorkbook& book) {
    for (auto sheet = book.sheets.begin(); sheet != book.sheets.end(); ++sheet) {
        for (auto cell = sheet->cells.begin(); cell != sheet->cells.end(); ++cell) {
            EXPECT_FALSE(cell->formula)
                << sheet.key().toStdString() << " " << cell.key().toStdString();
            EXPECT_NE(cell->type, QLatin1String("str")) << cell.key().toStdString();
        }
    }
}

class ResultsWorkbookTest : public ::testing::Test {
protected:
    QString write(const ResultsTable& table, const QString& name = QStringLiteral("r.xlsx")) {
        const QString path = dir.filePath(name);
        const ResultsFileResult result = writeResultsWorkbook(table, path);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(ResultsWorkbookTest, HoldsTheFiguresOfTheResultsJsonToTheLastDigit) {
    const std::unique_ptr<testsupport::OpenedProject> projects[] = {
        testsupport::fanProject(), testsupport::threeSystemProject()};
    for (const auto& p : projects) {
        ASSERT_TRUE(p->loaded);
        const XlsxWorkbook book = testsupport::readXlsx(write(p->table()));
        expectSameFiguresAsJson(book, *p);
        expectNoFormula(book);
    }
}

TEST_F(ResultsWorkbookTest, TheLargestProjectReadsBackWhole) {
    const auto p = testsupport::largestProject();
    ASSERT_TRUE(p->loaded);
    const XlsxWorkbook book = testsupport::readXlsx(write(p->table()));
    EXPECT_EQ(book.sheetNames.size(), 251);
    expectSameFiguresAsJson(book, *p);
}

TEST_F(ResultsWorkbookTest, SystemsFollowThePrintOrder) {
    const auto p = testsupport::threeSystemProject();
    const XlsxWorkbook book = testsupport::readXlsx(write(p->table({3, 1, 2})));
    ASSERT_EQ(book.sheetNames.size(), 4);
    const QStringList expected{p->system(3)[QStringLiteral("name")].toString(),
                               p->system(1)[QStringLiteral("name")].toString(),
                               p->system(2)[QStringLiteral("name")].toString()};
    for (int i = 0; i < 3; ++i) {
        const XlsxSheet& s = book.sheets[book.sheetNames[i + 1]];
        EXPECT_EQ(s.text(s.rowOf(QStringLiteral("System")), 2), expected[i]);
    }
}

// Money shows the currency symbol (here the file's own "€$"), every figure has thousands
// separators and the decimals of the result texts; "Never" is a text.
TEST_F(ResultsWorkbookTest, NumberFormatsShowCurrencyThousandsAndDisplayDecimals) {
    const auto p = testsupport::threeSystemProject();
    ResultsTable table = p->table();
    ASSERT_EQ(table.currencySymbol, QStringLiteral("€$"));
    table.systems.front().figures[static_cast<std::size_t>(SystemFigure::Payback)].value =
        ResultsValue::ofText(QStringLiteral("Never"));
    const XlsxWorkbook book = testsupport::readXlsx(write(table));
    const XlsxSheet& s = book.sheets[book.sheetNames[1]];
    const int results = s.rowOf(QStringLiteral("Results"));
    const auto formatOf = [&](const char* label) {
        const XlsxCell* c = s.at(s.rowOf(QLatin1String(label), results), 2);
        return c == nullptr ? QString() : c->format;
    };
    EXPECT_EQ(formatOf("Total Annual Savings"), QStringLiteral("\\€\\$\\ #,##0"));
    EXPECT_EQ(formatOf("Existing Annual Energy"), QStringLiteral("#,##0"));
    EXPECT_EQ(formatOf("Existing CO2"), QStringLiteral("#,##0.00"));
    EXPECT_EQ(formatOf("Demand Reduction"), QStringLiteral("#,##0.00"));
    const XlsxCell* payback = s.at(s.rowOf(QStringLiteral("Payback"), results), 2);
    ASSERT_NE(payback, nullptr);
    EXPECT_NE(payback->type, QLatin1String("n"));
    EXPECT_EQ(payback->value, QStringLiteral("Never"));
    const XlsxSheet& project = book.sheets[QStringLiteral("Project")];
    const XlsxCell* paybackYears = project.at(
        project.rowOf(QStringLiteral("Payback"), project.rowOf(QStringLiteral("Project Totals"))),
        2);
    ASSERT_NE(paybackYears, nullptr);
    if (paybackYears->type == QLatin1String("n")) {
        EXPECT_EQ(paybackYears->format, QStringLiteral("#,##0.000"));
    }
}

// Texts that look like formulas or carry separators and quotes stay the very texts.
TEST_F(ResultsWorkbookTest, HostileTextsAreStoredAsTextNeverAsFormulas) {
    const auto p = testsupport::fanProject();
    const QString hostileName = QStringLiteral("=cmd|' /C calc'!A0");
    const QString hostileCustomer = QStringLiteral("Smith; \"Jr\" & <Co>, =1+1");
    p->core().Project().System(1)->SetSystemName(hostileName.toStdString());
    p->core().ReadBuffer().customer.company = hostileCustomer;
    p->core().ReadBuffer().customer.projectName = QStringLiteral("@SUM(A1)");
    const XlsxWorkbook book = testsupport::readXlsx(write(p->table()));
    ASSERT_TRUE(book.error.isEmpty());
    expectNoFormula(book);
    ASSERT_EQ(book.sheetNames.size(), 2);
    EXPECT_EQ(book.sheetNames[1], QStringLiteral("=cmd|' _C calc'!A0"));
    const XlsxSheet& system = book.sheets[book.sheetNames[1]];
    const XlsxCell* name = system.at(system.rowOf(QStringLiteral("System")), 2);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->type, QLatin1String("s"));
    EXPECT_EQ(name->value, hostileName);
    const XlsxSheet& project = book.sheets[QStringLiteral("Project")];
    EXPECT_EQ(project.text(project.rowOf(QStringLiteral("Company")), 2), hostileCustomer);
    EXPECT_EQ(project.text(project.rowOf(QStringLiteral("Project")), 2),
              QStringLiteral("@SUM(A1)"));
}

TEST_F(ResultsWorkbookTest, SheetNamesAreSafeShortAndUnique) {
    const QString long40 = QStringLiteral("Cooling tower pump on the north roof, B7");
    const QString emoji = QString(30, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x94\xA5");
    struct Case {
        QStringList wanted; // after "Project"
        QStringList expected;
    } const cases[] = {
        {{QStringLiteral("Fan [1]: a/b\\c*?")}, {QStringLiteral("Fan _1__ a_b_c__")}},
        {{QStringLiteral("'quoted'")}, {QStringLiteral("quoted")}},
        {{QString(), QStringLiteral("'")}, {QStringLiteral("Sheet"), QStringLiteral("Sheet (2)")}},
        {{QStringLiteral("project"), QStringLiteral("HISTORY")},
         {QStringLiteral("project (2)"), QStringLiteral("HISTORY (2)")}},
        {{QStringLiteral("Pump"), QStringLiteral("pump"), QStringLiteral("PUMP")},
         {QStringLiteral("Pump"), QStringLiteral("pump (2)"), QStringLiteral("PUMP (3)")}},
        {{long40, long40}, {long40.left(31), long40.left(27) + QStringLiteral(" (2)")}},
        // A cut never splits a character outside the basic plane.
        {{emoji, emoji}, {emoji, QString(27, QLatin1Char('x')) + QStringLiteral(" (2)")}},
        {{QStringLiteral("Tab\there\nline")}, {QStringLiteral("Tab_here_line")}},
    };
    for (const Case& c : cases) {
        ResultsTable table;
        for (const QString& name : c.wanted) {
            ResultsSystem s;
            s.name = name;
            table.systems.push_back(s);
        }
        const QStringList names = resultsSheetNames(table);
        EXPECT_EQ(names, QStringList{QStringLiteral("Project")} + c.expected)
            << names.join(QLatin1Char('|')).toStdString();
        for (const QString& name : names) {
            EXPECT_LE(name.toUcs4().size(), MaxSheetNameLength) << name.toStdString();
        }
        // The spreadsheet library takes every one of them.
        const XlsxWorkbook book = testsupport::readXlsx(write(table));
        EXPECT_EQ(book.sheetNames, names) << book.error.toStdString();
    }
}

TEST_F(ResultsWorkbookTest, ReplacesAnOldFileWholeAndLeavesNoTemporaryFile) {
    const auto p = testsupport::fanProject();
    const QString path = dir.filePath(QStringLiteral("results.xlsx"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    const QFile::Permissions kept =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, kept));
    write(p->table(), QStringLiteral("results.xlsx"));
    EXPECT_TRUE(testsupport::readXlsx(path).error.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("results.xlsx")});
    // The replacement keeps the old file's rights; a new file gets what the user's umask
    // gives, as any document the user saves.
    const QFile::Permissions now = QFile::permissions(path);
    EXPECT_TRUE(now.testFlag(QFileDevice::ReadGroup));
    EXPECT_FALSE(now.testFlag(QFileDevice::ReadOther));
    EXPECT_FALSE(now.testFlag(QFileDevice::WriteGroup));
    for (const auto& [mask, mode] : std::vector<std::pair<mode_t, int>>{{022, 0644}, {077, 0600}}) {
        const testsupport::ScopedUmask umask(mask);
        const QString fresh = write(p->table(), QStringLiteral("new %1.xlsx").arg(mask));
        EXPECT_EQ(testsupport::fileMode(fresh), mode) << std::oct << mask;
    }
}

TEST_F(ResultsWorkbookTest, AFolderThatIsNotThereIsAnErrorValue) {
    const auto p = testsupport::fanProject();
    const QString path = dir.filePath(QStringLiteral("missing/results.xlsx"));
    const ResultsFileResult result = writeResultsWorkbook(p->table(), path);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith(path)) << result.error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

// A locale with a decimal comma (as the program runs in when the user's is German) must not
// leak into the stored numbers. Without an installed German locale one is compiled into a
// folder of the test when the system has the locale sources.
TEST_F(ResultsWorkbookTest, NumbersAreStoredWithAPointInAnyLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const QByteArray savedPath = qgetenv("LOCPATH");
    const auto german = [] { return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr; };
    if (!german() && QFile::exists(QStringLiteral("/usr/share/i18n/locales/de_DE"))) {
        QProcess::execute(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                           QStringLiteral("UTF-8"), dir.filePath(QStringLiteral("de_DE.UTF-8"))});
        qputenv("LOCPATH", dir.path().toLocal8Bit());
    }
    if (!german()) {
        qputenv("LOCPATH", savedPath);
        GTEST_SKIP() << "no German locale";
    }
    char comma[8];
    std::snprintf(comma, sizeof comma, "%.1f", 1.5);
    EXPECT_STREQ(comma, "1,5") << "the locale in force writes a decimal comma";
    const auto p = testsupport::fanProject();
    const QString path = write(p->table());
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (savedPath.isEmpty()) {
        qunsetenv("LOCPATH");
    } else {
        qputenv("LOCPATH", savedPath);
    }
    expectSameFiguresAsJson(testsupport::readXlsx(path), *p);
}

// An input is the decimal the user entered, to the decimals the project file keeps it with,
// not its single-precision neighbour (the model holds 0.213 as 0.2129999995231628); the
// results keep every digit.
TEST_F(ResultsWorkbookTest, InputsAreTheDecimalsTheUserEntered) {
    const auto p = testsupport::fanProject();
    ASSERT_TRUE(p->loaded);
    TQfnEnergyProjectAnalysis& project = p->core().Project();
    TQfnEnergySystemAnalysis& s = *project.System(1);
    s.SetUtilityRate(0.213f);
    // Typed in the project's power unit.
    if (project.PowerInKw()) {
        s.SetMotorPowerKw(67.8f);
    } else {
        s.SetMotorPowerHp(67.8f);
    }
    s.SetMotorEfficiency(93.6f);
    s.SetMotorFla(96.3f);
    s.SetDemandCharge(12.35f);
    s.SetUtilityAlternateRate(0.071f);
    project.SetIncentiveRebate(1500.3f);
    ASSERT_TRUE(project.PushSettings());
    p->refreshJson();
    const XlsxWorkbook book = testsupport::readXlsx(write(p->table()));
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();

    const XlsxSheet& system = book.sheets[book.sheetNames[1]];
    const XlsxSheet& projectSheet = book.sheets[QStringLiteral("Project")];
    const struct {
        const XlsxSheet& sheet;
        const char* section;
        const char* label;
        double value;
    } cases[] = {
        {system, "Inputs", "Utility Rate", 0.213},
        {system, "Inputs", "Alternate Rate", 0.071},
        {system, "Inputs", "Motor Power", 67.8},
        {system, "Inputs", "Motor Efficiency", 93.6},
        {system, "Inputs", "Motor Full Load Amps", 96.3},
        {system, "Inputs", "Demand Charge", 12.35},
        {projectSheet, "Utility", "Incentive", 1500.3},
    };
    for (const auto& c : cases) {
        const int row =
            c.sheet.rowOf(QLatin1String(c.label), c.sheet.rowOf(QLatin1String(c.section)));
        const XlsxCell* cell = c.sheet.at(row, 2);
        ASSERT_NE(cell, nullptr) << c.label;
        EXPECT_EQ(cell->type, QLatin1String("n")) << c.label;
        // The number a spreadsheet reads from the cell, to the last bit.
        EXPECT_EQ(cell->value.toDouble(), c.value) << c.label << ": " << cell->value.toStdString();
    }
    expectSameFiguresAsJson(book, *p);
}

} // namespace
