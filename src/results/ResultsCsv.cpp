#include "ResultsCsv.h"

#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Figures of the project that share a column with the system figure of the same meaning.
constexpr std::array<std::pair<ProjectFigure, SystemFigure>, 9> ProjectColumns{{
    {ProjectFigure::ExistingEnergy, SystemFigure::ExistingEnergy},
    {ProjectFigure::VfdEnergy, SystemFigure::VfdEnergy},
    {ProjectFigure::EnergySavings, SystemFigure::EnergySavings},
    {ProjectFigure::CostSavings, SystemFigure::CostSavings},
    {ProjectFigure::AnnualSavings, SystemFigure::TotalAnnualSavings},
    {ProjectFigure::ExistingCo2, SystemFigure::ExistingCo2},
    {ProjectFigure::VfdCo2, SystemFigure::VfdCo2},
    {ProjectFigure::Co2Savings, SystemFigure::Co2Savings},
    {ProjectFigure::Payback, SystemFigure::Payback},
}};

QString heading(const QString& label, const QString& unit) {
    return unit.isEmpty() ? label : label + QStringLiteral(" (") + unit + QLatin1Char(')');
}

QString valueField(const ResultsValue& v) {
    return v.isText ? csvTextField(v.text) : csvNumberField(v.number);
}

// A row being built: one field per column, empty until set.
class Row {
public:
    explicit Row(qsizetype columns) : mFields(columns) {}
    void set(qsizetype column, const QString& field) { mFields[column] = field; }
    QString line() const { return mFields.join(QLatin1Char(',')) + QStringLiteral("\r\n"); }

private:
    QStringList mFields;
};

// Column positions.
constexpr qsizetype ColRecord = 0;
constexpr qsizetype ColSystem = 1;
constexpr qsizetype ColName = 2;
constexpr qsizetype ColApplication = 3;
constexpr qsizetype ColFlowControl = 4;
constexpr qsizetype ColUnits = 5;
constexpr qsizetype ColPoint = 6;
constexpr qsizetype ColPointFigures = 7;
constexpr qsizetype ColSystemFigures = ColPointFigures + PointFigureCount;
constexpr qsizetype ColPeriod = ColSystemFigures + SystemFigureCount;
constexpr qsizetype ColCashFlow = ColPeriod + 1;
constexpr qsizetype ColumnCount = ColCashFlow + CashFlowLineCount;
// Only a table with a system off the cube law or a drive whose efficiency changes along the
// flow points has these two, so that existing exports keep their columns.
constexpr qsizetype ColFixedPressure = ColumnCount;
constexpr qsizetype ColDriveEfficiency = ColumnCount + 1;

qsizetype columnCount(const ResultsTable& t) {
    const bool shaped = std::any_of(t.systems.begin(), t.systems.end(),
                                    [](const ResultsSystem& s) { return s.departsFromCubeLaw(); });
    return shaped ? ColumnCount + 2 : ColumnCount;
}

QString headerLine(const ResultsTable& t) {
    Row row(columnCount(t));
    const QStringList identity{QStringLiteral("Record"),       QStringLiteral("System"),
                               QStringLiteral("Name"),         QStringLiteral("Application"),
                               QStringLiteral("Flow Control"), QStringLiteral("Number of Systems"),
                               QStringLiteral("Point")};
    for (qsizetype c = 0; c < identity.size(); ++c) {
        row.set(c, csvTextField(identity[c]));
    }
    for (int f = 0; f < PointFigureCount; ++f) {
        row.set(ColPointFigures + f, csvTextField(pointFigureHeading(static_cast<PointFigure>(f))));
    }
    const auto fields = systemFigureFields(t.weightLabel);
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const ResultsField& field = fields[f];
        const QString unit = field.value.money ? t.currencySymbol : field.unit;
        row.set(ColSystemFigures + static_cast<qsizetype>(f),
                csvTextField(heading(field.label, unit)));
    }
    row.set(ColPeriod, csvTextField(QStringLiteral("Period")));
    for (int l = 0; l < CashFlowLineCount; ++l) {
        row.set(ColCashFlow + l,
                csvTextField(
                    heading(cashFlowLineLabel(static_cast<CashFlowLine>(l)), t.currencySymbol)));
    }
    if (columnCount(t) > ColumnCount) {
        row.set(ColFixedPressure, csvTextField(QStringLiteral("Fixed Pressure Share (%)")));
        row.set(ColDriveEfficiency, csvTextField(QStringLiteral("Drive Efficiency (%)")));
    }
    return row.line();
}

void setCashFlow(Row& row, const std::vector<ResultsCashFlowLine>& lines, int column) {
    row.set(ColPeriod, csvTextField(cashFlowColumnTitle(column)));
    for (const ResultsCashFlowLine& line : lines) {
        row.set(ColCashFlow + static_cast<qsizetype>(line.line),
                csvNumberField(line.values[static_cast<std::size_t>(column - 1)]));
    }
}

} // namespace

QString csvTextField(const QString& text) {
    QString field = text;
    static const QString FormulaStarts = QStringLiteral("=+-@\t\r");
    if (!field.isEmpty() && FormulaStarts.contains(field.front())) {
        field.prepend(QLatin1Char('\''));
    }
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
        field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))) {
        field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

QString csvNumberField(double number) {
    if (!std::isfinite(number)) {
        return {};
    }
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    return QString::fromLatin1(digits.data(), end - digits.data());
}

QByteArray resultsCsv(const ResultsTable& t) {
    QString text = headerLine(t);
    const qsizetype columns = columnCount(t);
    for (const ResultsSystem& s : t.systems) {
        for (std::size_t p = 0; p < s.points.size(); ++p) {
            Row row(columns);
            row.set(ColRecord, csvTextField(QStringLiteral("System")));
            row.set(ColSystem, csvNumberField(s.index));
            row.set(ColName, csvTextField(s.name));
            row.set(ColApplication, csvTextField(s.application));
            row.set(ColFlowControl, csvTextField(s.flowControl));
            row.set(ColUnits, csvNumberField(s.numberOfSystems));
            row.set(ColPoint, csvNumberField(static_cast<double>(p + 1)));
            for (int f = 0; f < PointFigureCount; ++f) {
                row.set(ColPointFigures + f,
                        csvNumberField(s.points[p][static_cast<std::size_t>(f)]));
            }
            for (std::size_t f = 0; f < s.figures.size(); ++f) {
                row.set(ColSystemFigures + static_cast<qsizetype>(f),
                        valueField(s.figures[f].value));
            }
            setCashFlow(row, s.cashFlow, CashFlowColumnCount);
            if (columns > ColumnCount) {
                row.set(ColFixedPressure, csvNumberField(s.fixedPressureShare));
                row.set(ColDriveEfficiency, csvNumberField(s.driveEfficiency[p]));
            }
            text += row.line();
        }
    }
    for (int column = 1; column <= CashFlowColumnCount; ++column) {
        Row row(columns);
        row.set(ColRecord, csvTextField(QStringLiteral("Project")));
        row.set(ColName, csvTextField(t.projectName));
        row.set(ColUnits,
                valueField(t.totals[static_cast<std::size_t>(ProjectFigure::SystemCount)].value));
        for (const auto& [project, system] : ProjectColumns) {
            row.set(ColSystemFigures + static_cast<qsizetype>(system),
                    valueField(t.totals[static_cast<std::size_t>(project)].value));
        }
        setCashFlow(row, t.cashFlow, column);
        text += row.line();
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

ResultsFileResult writeResultsCsv(const ResultsTable& table, const QString& path) {
    QSaveFile file(path);
    // Never a direct write: a failure must leave the old file as it was.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        return {false, QStringLiteral("%1: %2").arg(path, file.errorString())};
    }
    const QByteArray bytes = resultsCsv(table);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        return {false, QStringLiteral("%1: %2").arg(path, file.errorString())};
    }
    return {true, {}};
}
