#pragma once
// The results of a project as numbers, for the spreadsheet export: the project's customer,
// utility and settings, its totals and five-year cash flow, and for each system in the print
// order its inputs, duty-cycle points, cash flow and savings. Every figure is the model's
// full-precision number (the same as the results JSON) with the decimals and unit the result
// texts show it with, so the workbook and the CSV file are written from one source.

#include "DisplayContext.h"

#include <QString>

#include <array>
#include <vector>

class TQfnEnergyProjectAnalysis;
struct ProjectReadBuffer;

// A cell: a number with its display decimals (money ones carry the currency symbol), or a
// text such as a name or "Never".
struct ResultsValue {
    bool isText = false;
    double number = 0;
    QString text;
    int decimals = 0;
    bool money = false;

    static ResultsValue ofNumber(double number, int decimals, bool money = false);
    static ResultsValue ofText(const QString& text);
};

// A labelled figure; unit is what follows the number ("kWh", "Lbs", "%"), empty for money
// and plain counts.
struct ResultsField {
    QString label;
    ResultsValue value;
    QString unit;
};

// Columns of the five-year cash flow: the purchase, the years 1 to 5 and their total.
inline constexpr int CashFlowColumnCount = 7;
// Lines of the five-year cash flow; a system has no project incentive.
enum class CashFlowLine {
    DriveCost,
    InstallationCost,
    TotalCost,
    EnergyCostSavings,
    DemandChargeSavings,
    Rebates,
    Incentive,
    NetSavings
};
inline constexpr int CashFlowLineCount = 8;

struct ResultsCashFlowLine {
    CashFlowLine line = CashFlowLine::DriveCost;
    QString label;
    std::array<double, CashFlowColumnCount> values{};
};

// The figures a duty-cycle point shows (row 3 existing, row 1 the drive).
enum class PointFigure {
    FlowPercent,
    TimePercent,
    Hours,
    ExistingPower,
    VfdPower,
    ExistingEnergy,
    VfdEnergy
};
inline constexpr int PointFigureCount = 7;
using ResultsPoint = std::array<double, PointFigureCount>;

// The yearly figures of a system, in this order.
enum class SystemFigure {
    AnnualHours,
    ExistingEnergy,
    VfdEnergy,
    EnergySavings,
    ExistingCost,
    VfdCost,
    CostSavings,
    DemandReduction,
    DemandSavings,
    TotalAnnualSavings,
    ExistingCo2,
    VfdCo2,
    Co2Savings,
    Payback
};
inline constexpr int SystemFigureCount = 14;

// The project totals, in this order.
enum class ProjectFigure {
    SystemCount,
    ExistingEnergy,
    VfdEnergy,
    EnergySavings,
    CostSavings,
    AnnualSavings,
    ExistingCo2,
    VfdCo2,
    Co2Savings,
    Payback
};
inline constexpr int ProjectFigureCount = 10;

struct ResultsSystem {
    int index = 0;       // 1..250, the system's place in the project
    QString name;        // as the systems tree shows it
    QString application; // "Fan", "Pump", "Cooling Tower"
    QString flowControl; // the existing flow control's name
    int numberOfSystems = 0;
    std::vector<ResultsField> inputs;
    std::array<ResultsPoint, 10> points{};
    std::vector<ResultsCashFlowLine> cashFlow; // every line but the incentive
    std::array<ResultsField, SystemFigureCount> figures;
    double fixedPressureShare = 0;            // %, 0 for the cube law
    std::array<double, 10> driveEfficiency{}; // % at each flow point
    // A share above 0 or a drive whose efficiency changes along the flow points.
    bool departsFromCubeLaw() const;
};

struct ResultsTable {
    QString projectName;
    std::vector<ResultsField> customer;
    std::vector<ResultsField> utility;
    std::vector<ResultsField> settings; // units, currency, CO2 source and factor, payback
    std::array<ResultsField, ProjectFigureCount> totals;
    std::vector<ResultsCashFlowLine> cashFlow; // every line
    std::vector<ResultsSystem> systems;        // in the order given
    QString currencySymbol;
    QString weightLabel;
};

// The labels, units and formats of a system's figures, with the value 0.
std::array<ResultsField, SystemFigureCount> systemFigureFields(const QString& weightLabel);
// "Drive Cost", ..., "Net Savings".
QString cashFlowLineLabel(CashFlowLine line);
// "Purchase", "Year 1" .. "Year 5", "5-Year Total".
QString cashFlowColumnTitle(int column);
// Headings of the point figures with their units ("Flow (%)", "Existing Power (kW)").
QString pointFigureHeading(PointFigure figure);
// Decimals a point figure is shown with.
int pointFigureDecimals(PointFigure figure);

// The results of systems `order` (1-based indices; every system in use in index order when
// empty, indices not in use left out) with the customer and utility of `customer`, in the
// units, currency and CO2 source of `context`. The analyses are read as they are: the caller
// has brought them up to date, as for the results JSON.
ResultsTable resultsTable(const TQfnEnergyProjectAnalysis& project,
                          const ProjectReadBuffer& customer, const DisplayContext& context,
                          const std::vector<int>& order = {});

// What writing a results file gave: ok, or why not in one line for the user.
struct ResultsFileResult {
    bool ok = false;
    QString error;
};
