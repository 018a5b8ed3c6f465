#include "ResultsCsv.h"

#include "ResultsFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

// RFC 4180 read back: records of fields, quotes undone; false when the text breaks the rules.
bool parseCsv(const QString& text, std::vector<QStringList>& records) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            if (!field.isEmpty()) {
                return false; // a quote inside an unquoted field
            }
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else if (c == QLatin1Char('\r')) {
            if (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n')) {
                return false;
            }
            ++i;
            fields << field;
            field.clear();
            records.push_back(fields);
            fields.clear();
        } else if (c == QLatin1Char('\n')) {
            return false; // lines end in CR LF
        } else {
            field += c;
        }
    }
    return !quoted && field.isEmpty() && fields.isEmpty();
}

struct ReadCsv {
    bool bom = false;
    bool valid = false;
    QStringList header;
    std::vector<QStringList> rows;

    int column(const QString& heading) const { return static_cast<int>(header.indexOf(heading)); }
};

ReadCsv readCsv(const QByteArray& bytes) {
    ReadCsv csv;
    csv.bom = bytes.startsWith("\xEF\xBB\xBF");
    std::vector<QStringList> records;
    csv.valid = parseCsv(QString::fromUtf8(bytes.mid(csv.bom ? 3 : 0)), records);
    if (!records.empty()) {
        csv.header = records.front();
        csv.rows.assign(records.begin() + 1, records.end());
    }
    return csv;
}

TEST(ResultsCsvFields, TextIsQuotedAndFormulaStartsGetAnApostrophe) {
    const struct {
        QString text;
        QString field;
    } cases[] = {
        {QStringLiteral("Plant A"), QStringLiteral("Plant A")},
        {QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("a,b"), QStringLiteral("\"a,b\"")},
        {QStringLiteral("say \"hi\""), QStringLiteral("\"say \"\"hi\"\"\"")},
        {QStringLiteral("two\nlines"), QStringLiteral("\"two\nlines\"")},
        {QStringLiteral("semi;colon"), QStringLiteral("semi;colon")},
        {QStringLiteral("=cmd|' /C calc'!A0"), QStringLiteral("'=cmd|' /C calc'!A0")},
        {QStringLiteral("+1"), QStringLiteral("'+1")},
        {QStringLiteral("-x"), QStringLiteral("'-x")},
        {QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        {QStringLiteral("\tx"), QStringLiteral("'\tx")},
        {QStringLiteral("=1,2"), QStringLiteral("\"'=1,2\"")},
        {QStringLiteral("a=b"), QStringLiteral("a=b")},
        {QStringLiteral("€ 5"), QStringLiteral("€ 5")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csvTextField(c.text), c.field) << c.text.toStdString();
    }
}

TEST(ResultsCsvFields, NumbersReadBackExactlyAndNeverGetAnApostrophe) {
    for (const double value : {0.0, -1250.5, 0.1, 1.0 / 3.0, 123456789.123, -0.000125, 1e20}) {
        const QString field = csvNumberField(value);
        EXPECT_FALSE(field.contains(QLatin1Char(','))) << field.toStdString();
        EXPECT_FALSE(field.startsWith(QLatin1Char('\''))) << field.toStdString();
        bool ok = false;
        EXPECT_EQ(field.toDouble(&ok), value) << field.toStdString();
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(csvNumberField(-1250.5), QStringLiteral("-1250.5"));
    EXPECT_EQ(csvNumberField(std::numeric_limits<double>::quiet_NaN()), QString());
}

// A row per system and duty-cycle point, then a project row per cash-flow column, every row
// as wide as the header; the figures are the results JSON's, exactly.
TEST(ResultsCsv, OneTidyTableWithTheJsonFigures) {
    const auto p = testsupport::threeSystemProject();
    ASSERT_TRUE(p->loaded);
    const ReadCsv csv = readCsv(resultsCsv(p->table()));
    EXPECT_TRUE(csv.bom);
    ASSERT_TRUE(csv.valid);
    ASSERT_EQ(csv.rows.size(), 3u * 10u + CashFlowColumnCount);
    for (const QStringList& row : csv.rows) {
        EXPECT_EQ(row.size(), csv.header.size());
    }
    const int record = csv.column(QStringLiteral("Record"));
    const int point = csv.column(QStringLiteral("Point"));
    const int flow = csv.column(QStringLiteral("Flow (%)"));
    const int vfdKwh = csv.column(QStringLiteral("VFD Energy (kWh)"));
    const int savings = csv.column(QStringLiteral("Total Annual Savings (€$)"));
    const int co2 = csv.column(QStringLiteral("CO2 Savings (Kg)"));
    const int netSavings = csv.column(QStringLiteral("Net Savings (€$)"));
    const int name = csv.column(QStringLiteral("Name"));
    for (const int c : {record, point, flow, vfdKwh, savings, co2, netSavings, name}) {
        ASSERT_GE(c, 0) << csv.header.join(QLatin1Char('|')).toStdString();
    }
    for (int s = 1; s <= 3; ++s) {
        const QJsonObject json = p->system(s);
        for (int pt = 1; pt <= 10; ++pt) {
            const QStringList& row = csv.rows[static_cast<std::size_t>((s - 1) * 10 + pt - 1)];
            const QJsonObject jp = json[QStringLiteral("points")].toArray()[pt - 1].toObject();
            EXPECT_EQ(row[record], QStringLiteral("System"));
            EXPECT_EQ(row[name], json[QStringLiteral("name")].toString());
            EXPECT_EQ(row[point].toInt(), pt);
            EXPECT_EQ(row[flow].toDouble(), jp[QStringLiteral("flow")].toDouble());
            EXPECT_EQ(row[vfdKwh].toDouble(), jp[QStringLiteral("vfd_kwh")].toDouble());
            EXPECT_EQ(row[savings].toDouble(),
                      json[QStringLiteral("total_annual_savings")].toDouble());
            EXPECT_EQ(row[co2].toDouble(), json[QStringLiteral("co2_savings")].toDouble());
            EXPECT_EQ(row[netSavings].toDouble(),
                      json[QStringLiteral("yearly")][QStringLiteral("net_savings")][6].toDouble());
        }
    }
    const QJsonObject project = p->json[QStringLiteral("project")].toObject();
    for (int c = 1; c <= CashFlowColumnCount; ++c) {
        const QStringList& row = csv.rows[static_cast<std::size_t>(30 + c - 1)];
        EXPECT_EQ(row[record], QStringLiteral("Project"));
        EXPECT_EQ(row[name], project[QStringLiteral("name")].toString());
        EXPECT_EQ(row[savings].toDouble(), project[QStringLiteral("annual_savings")].toDouble());
        EXPECT_EQ(
            row[netSavings].toDouble(),
            project[QStringLiteral("yearly")][QStringLiteral("net_savings")][c - 1].toDouble());
    }
}

// A system's fixed pressure share and the drive's efficiency at each point get columns of
// their own, and rows among the system's inputs, only once some system has them.
TEST(ResultsCsv, FixedPressureAndDriveCurveColumnsOnlyWhenUsed) {
    const auto p = testsupport::threeSystemProject();
    ASSERT_TRUE(p->loaded);
    const QStringList plainHeader = readCsv(resultsCsv(p->table())).header;
    EXPECT_FALSE(plainHeader.contains(QStringLiteral("Fixed Pressure Share (%)")));
    for (const ResultsSystem& s : p->table().systems) {
        for (const ResultsField& field : s.inputs) {
            EXPECT_FALSE(field.label.startsWith(QStringLiteral("Fixed Pressure")));
            EXPECT_FALSE(field.label.startsWith(QStringLiteral("Drive Efficiency at")));
        }
    }

    const std::array<double, 10> falling{97, 96, 95, 94, 93, 92, 91, 90, 89, 88};
    TQfnEnergyProjectAnalysis& project = p->core().Project();
    project.System(2)->SetFixedPressureShare(40);
    for (int a = 1; a <= 3; ++a) {
        for (int pt = 1; pt <= 10; ++pt) {
            project.SetControlCurve(a, 1, pt, falling[pt - 1]);
        }
    }
    ASSERT_TRUE(project.PushSettings());
    const ResultsTable table = p->table();
    const ReadCsv csv = readCsv(resultsCsv(table));
    ASSERT_TRUE(csv.valid);
    EXPECT_EQ(csv.header.mid(0, plainHeader.size()), plainHeader) << "old columns stay in place";
    const int share = csv.column(QStringLiteral("Fixed Pressure Share (%)"));
    const int drive = csv.column(QStringLiteral("Drive Efficiency (%)"));
    ASSERT_GE(share, 0);
    ASSERT_GE(drive, 0);
    for (int s = 1; s <= 3; ++s) {
        for (int pt = 1; pt <= 10; ++pt) {
            const QStringList& row = csv.rows[static_cast<std::size_t>((s - 1) * 10 + pt - 1)];
            EXPECT_EQ(row[share].toDouble(), s == 2 ? 40.0 : 0.0) << s;
            EXPECT_EQ(row[drive].toDouble(), falling[static_cast<std::size_t>(pt - 1)]) << s;
        }
    }
    const std::vector<ResultsField>& inputs = table.systems[1].inputs;
    const auto labelled = [&inputs](const char* label) {
        return std::find_if(inputs.begin(), inputs.end(), [label](const ResultsField& f) {
            return f.label == QLatin1String(label);
        });
    };
    ASSERT_NE(labelled("Fixed Pressure Share"), inputs.end());
    EXPECT_EQ(labelled("Fixed Pressure Share")->value.number, 40.0);
    EXPECT_EQ(labelled("Fixed Pressure Share")->unit, QStringLiteral("%"));
    ASSERT_NE(labelled("Drive Efficiency at 30 % Flow"), inputs.end());
    EXPECT_EQ(labelled("Drive Efficiency at 30 % Flow")->value.number, 90.0); // point 8
    EXPECT_EQ(labelled("Minimum Head") + 1, labelled("Fixed Pressure Share"));
}

TEST(ResultsCsv, TheLargestProjectHasARowPerSystemAndPoint) {
    const auto p = testsupport::largestProject();
    ASSERT_TRUE(p->loaded);
    const ReadCsv csv = readCsv(resultsCsv(p->table()));
    ASSERT_TRUE(csv.valid);
    EXPECT_EQ(csv.rows.size(), 250u * 10u + CashFlowColumnCount);
}

TEST(ResultsCsv, HostileTextsStayTextsAndNeverStartAFormula) {
    const auto p = testsupport::fanProject();
    p->core().Project().System(1)->SetSystemName("=cmd|' /C calc'!A0");
    p->core().ReadBuffer().customer.projectName = QStringLiteral("Smith; \"Jr\", -2");
    const ResultsTable table = p->table();
    const ReadCsv csv = readCsv(resultsCsv(table));
    ASSERT_TRUE(csv.valid);
    ASSERT_EQ(csv.rows.size(), 10u + CashFlowColumnCount);
    const int name = csv.column(QStringLiteral("Name"));
    EXPECT_EQ(csv.rows.front()[name], QStringLiteral("'=cmd|' /C calc'!A0"));
    EXPECT_EQ(csv.rows.back()[name], QStringLiteral("Smith; \"Jr\", -2"));
    // Negative figures stay numbers.
    const int net =
        csv.column(QStringLiteral("Net Savings (") + table.currencySymbol + QLatin1Char(')'));
    ASSERT_GE(net, 0) << csv.header.join(QLatin1Char('|')).toStdString();
    const QString purchase = csv.rows[10][net];
    EXPECT_FALSE(purchase.startsWith(QLatin1Char('\''))) << purchase.toStdString();
    bool ok = false;
    purchase.toDouble(&ok);
    EXPECT_TRUE(ok) << purchase.toStdString();
}

TEST(ResultsCsv, AProjectWithoutSystemsHasItsProjectRows) {
    ResultsTable table;
    table.currencySymbol = QStringLiteral("$");
    const ReadCsv csv = readCsv(resultsCsv(table));
    ASSERT_TRUE(csv.valid);
    EXPECT_EQ(csv.rows.size(), static_cast<std::size_t>(CashFlowColumnCount));
}

TEST(ResultsCsv, WritesWholeFilesAndReportsAFailure) {
    const auto p = testsupport::fanProject();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.csv"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const ResultsFileResult written = writeResultsCsv(p->table(), path);
    EXPECT_TRUE(written.ok) << written.error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), resultsCsv(p->table()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("results.csv")});

    const QString missing = dir.filePath(QStringLiteral("missing/results.csv"));
    const ResultsFileResult failed = writeResultsCsv(p->table(), missing);
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.error.startsWith(missing)) << failed.error.toStdString();
}

} // namespace
