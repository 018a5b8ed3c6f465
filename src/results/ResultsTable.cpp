#include "ResultsTable.h"

#include "ApplicationTypes.h"
#include "CodeLists.h"
#include "CurveKinds.h"
#include "ParameterTable.h"
#include "ProjectReadBuffer.h"
#include "QfnEnergyUiHelper.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <algorithm>
#include <cmath>

namespace {

using Analysis = TQfnEnergySystemAnalysis;
constexpr int kExisting = Analysis::RowExisting;
constexpr int kVfd = Analysis::RowVfd;

// Decimals of the result texts.
constexpr int kMoney = 0;
constexpr int kEnergy = 0;
constexpr int kCo2 = 2;
constexpr int kHours = 0;
constexpr int kPayback = 3;
constexpr int kPercent = 0;
constexpr int kPower = 2;
constexpr int kRate = 4;

ResultsValue money(double value, int decimals = kMoney) {
    return ResultsValue::ofNumber(value, decimals, true);
}

// Nf of the result texts: one decimal when the value has a fractional part.
ResultsValue plain(double value) {
    return ResultsValue::ofNumber(value, std::trunc(value) == value ? 0 : 1);
}

ResultsValue payback(double years) {
    if (std::isinf(years) && years > 0) {
        return ResultsValue::ofText(QStringLiteral("Never"));
    }
    return ResultsValue::ofNumber(years, kPayback);
}

// Inputs as the user entered them. The model keeps them in single precision, where 0.213
// is 0.2129999995231628 and 67.8 is 67.80000305175781; the fields and the project file
// keep each to the decimals of its parameter, and so do the results.
class EnteredInputs {
public:
    explicit EnteredInputs(const FeatureSwitches& switches) : mRows(ParameterRowsFor(switches)) {}
    double operator()(int parameter, double value) const {
        const double scale =
            std::pow(10.0, DecimalsOfScale(mRows[static_cast<std::size_t>(parameter - 1)].Scale));
        return std::round(value * scale) / scale;
    }

private:
    ParameterRows mRows;
};

ResultsField text(const char* label, const QString& value) {
    return {QLatin1String(label), ResultsValue::ofText(value), {}};
}

// The type's name as the lists give it, also for a type this variant does not offer.
QString applicationName(int type) {
    const ApplicationTypeEntry* entry = findApplicationType(type);
    return entry != nullptr ? QString::fromLatin1(entry->name) : QString();
}

// The figures of a cash-flow line, columns 1..7.
template <class Get> std::array<double, CashFlowColumnCount> columns(Get get) {
    std::array<double, CashFlowColumnCount> values{};
    for (int y = 1; y <= CashFlowColumnCount; ++y) {
        values[static_cast<std::size_t>(y - 1)] = get(y);
    }
    return values;
}

std::vector<ResultsCashFlowLine> systemCashFlow(const Analysis& s) {
    const int m = kExisting;
    const auto line = [](CashFlowLine l, std::array<double, CashFlowColumnCount> values) {
        return ResultsCashFlowLine{l, cashFlowLineLabel(l), values};
    };
    return {
        line(CashFlowLine::DriveCost, columns([&](int y) { return s.DriveCostAll(m, y); })),
        line(CashFlowLine::InstallationCost,
             columns([&](int y) { return s.InstallationCostAll(m, y); })),
        line(CashFlowLine::TotalCost, columns([&](int y) { return s.TotalCostAll(m, y); })),
        line(CashFlowLine::EnergyCostSavings,
             columns([&](int y) { return s.EnergyCostSavingsAll(m, y); })),
        line(CashFlowLine::DemandChargeSavings,
             columns([&](int y) { return s.DemandChargeSavingsAll(m, y); })),
        line(CashFlowLine::Rebates, columns([&](int y) { return s.RebatesAll(m, y); })),
        line(CashFlowLine::NetSavings, columns([&](int y) { return s.NetSavingsAll(m, y); })),
    };
}

std::vector<ResultsCashFlowLine> projectCashFlow(const TQfnEnergyProjectAnalysis& p) {
    const int m = kExisting;
    const auto line = [](CashFlowLine l, std::array<double, CashFlowColumnCount> values) {
        return ResultsCashFlowLine{l, cashFlowLineLabel(l), values};
    };
    return {
        line(CashFlowLine::DriveCost, columns([&](int y) { return p.ProjectDriveCost(m, y); })),
        line(CashFlowLine::InstallationCost,
             columns([&](int y) { return p.ProjectInstallationCost(m, y); })),
        line(CashFlowLine::TotalCost, columns([&](int y) { return p.ProjectTotalCost(m, y); })),
        line(CashFlowLine::EnergyCostSavings,
             columns([&](int y) { return p.ProjectEnergyCostSavings(m, y); })),
        line(CashFlowLine::DemandChargeSavings,
             columns([&](int y) { return p.ProjectDemandChargeSavings(m, y); })),
        line(CashFlowLine::Rebates, columns([&](int y) { return p.ProjectRebates(m, y); })),
        line(CashFlowLine::Incentive, columns([&](int y) { return p.ProjectIncentive(m, y); })),
        line(CashFlowLine::NetSavings, columns([&](int y) { return p.ProjectNetSavings(m, y); })),
    };
}

std::vector<ResultsField> systemInputs(const Analysis& s, const ResultFigures& f,
                                       const DisplayContext& c, bool powerInKw) {
    namespace P = ParameterNumber;
    const EnteredInputs entered(*c.switches);
    const auto slot = [&f](int n) { return f.values[static_cast<std::size_t>(n)]; };
    // Slot n of the result figures, the input of parameter p.
    const auto input = [&](int n, int p) { return entered(p, slot(n)); };
    const QString per = s.MotorPowerRebatePer() == 1 ? QStringLiteral("per system")
                                                     : QStringLiteral("per ") + c.powerUnit;
    const QString demandPer =
        QStringLiteral("per ") + QLatin1String(DemandUnitEntries[s.DemandUnit() == 1 ? 1 : 0]);
    const bool perYear = f.hoursSelection == 1;
    std::vector<ResultsField> inputs{
        text("Catalog Number", f.catalogNumber),
        {QStringLiteral("Number of Systems"), ResultsValue::ofNumber(slot(45), 0), {}},
        {QStringLiteral("Motor Power"), plain(input(41, P::MotorPower)),
         powerInKw ? QStringLiteral("kW") : QStringLiteral("HP")},
        {QStringLiteral("Motor Voltage"), plain(slot(44)), QStringLiteral("V")},
        {QStringLiteral("Motor Full Load Amps"), plain(input(39, P::FullLoadAmps)),
         QStringLiteral("A")},
        {QStringLiteral("Motor Efficiency"), plain(input(37, P::MotorEfficiency)),
         QStringLiteral("%")},
        {QStringLiteral("Efficiency Lost per Rewind"), plain(input(38, P::LostPerRewind)),
         QStringLiteral("%")},
        {QStringLiteral("Number of Times Rewound"), plain(input(40, P::TimesRewound)), {}},
        {QStringLiteral("Motor RPM"), plain(input(43, P::MotorRpm)), {}},
        {QStringLiteral("Drive Motor Efficiency"), plain(input(4, P::DriveMotorEfficiency)),
         QStringLiteral("%")},
        {QStringLiteral("Minimum Head"), plain(input(6, P::MinimumHead)), c.headUnit},
        {QStringLiteral("Drive Price"), money(input(5, P::DrivePrice)), {}},
        {QStringLiteral("Drive Installation Cost"), money(input(36, P::InstallationCost)), {}},
        {QStringLiteral("Motor Price"), money(input(42, P::MotorPrice)), {}},
        {perYear ? QStringLiteral("Hours per Year") : QStringLiteral("Hours per Day"),
         plain(input(50, perYear ? P::HoursPerYear : P::HoursPerDay)), QStringLiteral("hours")},
        {QStringLiteral("Days per Week"), plain(input(48, P::DaysPerWeek)), QStringLiteral("days")},
        {QStringLiteral("Weeks per Year"), plain(input(51, P::WeeksPerYear)),
         QStringLiteral("weeks")},
        {QStringLiteral("Utility Rate"), money(entered(P::UtilityRate, s.UtilityRate()), kRate),
         QStringLiteral("per kWh")},
        {QStringLiteral("Alternate Rate"),
         money(entered(P::AlternateRate, s.UtilityAlternateRate()), kRate),
         QStringLiteral("per kWh")},
        {QStringLiteral("Demand Charge"), money(entered(P::DemandCharge, s.DemandCharge()), 2),
         demandPer},
        {QStringLiteral("Demand Charge Rebate"),
         money(entered(P::DemandChargeRebate, s.DemandChargeRebate()), 2), demandPer},
        {QStringLiteral("Motor Power Rebate"), money(input(86, P::Incentive), 2),
         per + (f.motorPowerRebateInterval == 0 ? QStringLiteral("; Yearly")
                                                : QStringLiteral("; One-time"))},
        {QStringLiteral("CO2 Factor"), ResultsValue::ofNumber(f.co2Factor, 3),
         QStringLiteral("of CO2/") + c.weightLabel},
    };
    // Rows of their own only where a system departs from the cube law or the drive from one
    // efficiency, so that existing sheets keep their rows.
    std::vector<ResultsField> shape;
    if (f.fixedPressureShare != 0) {
        shape.push_back({QStringLiteral("Fixed Pressure Share"),
                         ResultsValue::ofNumber(f.fixedPressureShare, 1), QStringLiteral("%")});
    }
    if (!flatDriveCurve(f.driveEfficiency)) {
        for (int p = 1; p <= TQfnEnergySystem::PointCount; ++p) {
            shape.push_back(
                {QStringLiteral("Drive Efficiency at %1 % Flow").arg(CurveFlowPercent(p)),
                 ResultsValue::ofNumber(f.driveEfficiency[static_cast<std::size_t>(p - 1)], 1),
                 QStringLiteral("%")});
        }
    }
    const auto minimumHead =
        std::find_if(inputs.begin(), inputs.end(), [](const ResultsField& field) {
            return field.label == QLatin1String("Minimum Head");
        });
    inputs.insert(minimumHead == inputs.end() ? inputs.end() : minimumHead + 1, shape.begin(),
                  shape.end());
    return inputs;
}

ResultsSystem systemResults(const TQfnEnergyProjectAnalysis& project, int index,
                            const DisplayContext& c) {
    const Analysis& s = *project.System(index);
    const ResultFigures f = readResultFigures(project, index);
    const int m = kExisting;
    ResultsSystem r;
    r.index = index;
    r.name = systemTreeText(f.systemName, index);
    r.application = applicationName(s.ApplicationType());
    r.flowControl = existingFlowControlText(s.ApplicationType(), s.FlowType(), c.custom1Title,
                                            c.custom2Title, *c.switches);
    r.numberOfSystems = s.NumberOfSystems();
    r.inputs = systemInputs(s, f, c, project.PowerInKw());
    for (int p = 1; p <= TQfnEnergySystem::PointCount; ++p) {
        r.points[static_cast<std::size_t>(p - 1)] = {
            s.FlowPercentAt(kVfd, p), s.TimePercentAt(kVfd, p), s.OperatingHours(kVfd, p),
            s.InputPower(m, p),       s.InputPower(kVfd, p),    s.PointEnergy(m, p),
            s.PointEnergy(kVfd, p)};
    }
    r.cashFlow = systemCashFlow(s);
    r.fixedPressureShare = f.fixedPressureShare;
    r.driveEfficiency = f.driveEfficiency;
    r.figures = systemFigureFields(c.weightLabel);
    const std::array<double, SystemFigureCount> values{
        s.AnnualHours(),    s.AnnualEnergy(m),       s.AnnualEnergy(kVfd), s.EnergySavings(m),
        s.AnnualCost(m),    s.AnnualCost(kVfd),      s.CostSavings(m),     s.DemandReduction(m),
        s.DemandSavings(m), s.TotalAnnualSavings(m), s.AnnualCo2(m),       s.AnnualCo2(kVfd),
        s.Co2Savings(m),    s.SimplePayback(m)};
    for (std::size_t k = 0; k < values.size(); ++k) {
        r.figures[k].value.number = values[k];
    }
    r.figures[static_cast<std::size_t>(SystemFigure::Payback)].value = payback(s.SimplePayback(m));
    return r;
}

double co2Factor(const TQfnEnergyProjectAnalysis& p) {
    switch (p.Co2Source()) {
    case 1:
        return p.Co2FactorNaturalGas();
    case 2:
        return p.Co2FactorOil();
    case 3:
        return p.Co2FactorUserDefined();
    default:
        return p.Co2FactorCoal();
    }
}

} // namespace

bool ResultsSystem::departsFromCubeLaw() const {
    return fixedPressureShare != 0 || !flatDriveCurve(driveEfficiency);
}

ResultsValue ResultsValue::ofNumber(double number, int decimals, bool money) {
    ResultsValue v;
    v.number = number;
    v.decimals = decimals;
    v.money = money;
    return v;
}

ResultsValue ResultsValue::ofText(const QString& text) {
    ResultsValue v;
    v.isText = true;
    v.text = text;
    return v;
}

std::array<ResultsField, SystemFigureCount> systemFigureFields(const QString& weightLabel) {
    const auto field = [](const char* label, int decimals, bool isMoney, const QString& unit) {
        return ResultsField{QLatin1String(label), ResultsValue::ofNumber(0, decimals, isMoney),
                            unit};
    };
    const QString kwh = QStringLiteral("kWh");
    return {{
        field("Annual Operating Hours", kHours, false, QStringLiteral("Hrs")),
        field("Existing Annual Energy", kEnergy, false, kwh),
        field("VFD Annual Energy", kEnergy, false, kwh),
        field("Energy Savings", kEnergy, false, kwh),
        field("Existing Annual Cost", kMoney, true, {}),
        field("VFD Annual Cost", kMoney, true, {}),
        field("Energy Cost Savings", kMoney, true, {}),
        field("Demand Reduction", kPower, false, QStringLiteral("kW")),
        field("Demand Savings", kMoney, true, {}),
        field("Total Annual Savings", kMoney, true, {}),
        field("Existing CO2", kCo2, false, weightLabel),
        field("VFD CO2", kCo2, false, weightLabel),
        field("CO2 Savings", kCo2, false, weightLabel),
        field("Payback", kPayback, false, QStringLiteral("Years")),
    }};
}

QString cashFlowLineLabel(CashFlowLine line) {
    switch (line) {
    case CashFlowLine::DriveCost:
        return QStringLiteral("Drive Cost");
    case CashFlowLine::InstallationCost:
        return QStringLiteral("Installation Cost");
    case CashFlowLine::TotalCost:
        return QStringLiteral("Total Cost");
    case CashFlowLine::EnergyCostSavings:
        return QStringLiteral("Energy Cost Savings");
    case CashFlowLine::DemandChargeSavings:
        return QStringLiteral("Demand Charge Savings");
    case CashFlowLine::Rebates:
        return QStringLiteral("Utility Rebates");
    case CashFlowLine::Incentive:
        return QStringLiteral("Incentive");
    case CashFlowLine::NetSavings:
        return QStringLiteral("Net Savings");
    }
    return {};
}

QString cashFlowColumnTitle(int column) {
    if (column == 1) {
        return QStringLiteral("Purchase");
    }
    if (column == CashFlowColumnCount) {
        return QStringLiteral("5-Year Total");
    }
    return QStringLiteral("Year %1").arg(column - 1);
}

QString pointFigureHeading(PointFigure figure) {
    switch (figure) {
    case PointFigure::FlowPercent:
        return QStringLiteral("Flow (%)");
    case PointFigure::TimePercent:
        return QStringLiteral("Time (%)");
    case PointFigure::Hours:
        return QStringLiteral("Hours (Hrs)");
    case PointFigure::ExistingPower:
        return QStringLiteral("Existing Power (kW)");
    case PointFigure::VfdPower:
        return QStringLiteral("VFD Power (kW)");
    case PointFigure::ExistingEnergy:
        return QStringLiteral("Existing Energy (kWh)");
    case PointFigure::VfdEnergy:
        return QStringLiteral("VFD Energy (kWh)");
    }
    return {};
}

int pointFigureDecimals(PointFigure figure) {
    switch (figure) {
    case PointFigure::FlowPercent:
    case PointFigure::TimePercent:
        return kPercent;
    case PointFigure::Hours:
        return kHours;
    case PointFigure::ExistingPower:
    case PointFigure::VfdPower:
        return kPower;
    case PointFigure::ExistingEnergy:
    case PointFigure::VfdEnergy:
        return kEnergy;
    }
    return 0;
}

ResultsTable resultsTable(const TQfnEnergyProjectAnalysis& project, const ProjectReadBuffer& read,
                          const DisplayContext& context, const std::vector<int>& order) {
    const CustomerFields& customer = read.customer;
    ResultsTable t;
    t.projectName = customer.projectName;
    t.currencySymbol = context.currencySymbol;
    t.weightLabel = context.weightLabel;
    const QString telephone = customer.areaCode.isEmpty()
                                  ? customer.telephone
                                  : customer.areaCode + QLatin1Char(' ') + customer.telephone;
    t.customer = {
        text("Project", customer.projectName),
        text("Contact", customer.contact),
        text("Company", customer.company),
        text("Title", customer.title),
        text("Address", customer.address),
        text("City", customer.city),
        text("State", customer.state),
        text("Zip", customer.zip),
        text("Country", customer.country),
        text("Telephone", telephone),
        text("Fax", customer.fax),
        text("E-mail", customer.email),
    };
    const QString demandPer =
        QStringLiteral("per ") + QLatin1String(DemandUnitEntries[read.demandUnit == 1 ? 1 : 0]);
    t.utility = {
        text("Utility", read.utilityName),
        {QStringLiteral("Utility Rate"), money(read.utilityRate, kRate), QStringLiteral("per kWh")},
        {QStringLiteral("Alternate Rate"), money(read.alternateRate, kRate),
         QStringLiteral("per kWh")},
        {QStringLiteral("Demand Charge"), money(read.demandCharge, 2), demandPer},
        {QStringLiteral("Demand Charge Rebate"), money(read.demandChargeRebate, 2), demandPer},
        {QStringLiteral("Incentive"),
         money(EnteredInputs(*context.switches)(ParameterNumber::ProjectRebate,
                                                project.IncentiveRebate())),
         project.IncentiveRebateInterval() == 0 ? QStringLiteral("Yearly")
                                                : QStringLiteral("One-time")},
    };
    t.settings = {
        text("Weight Units", context.metric ? QStringLiteral("Metric") : QStringLiteral("English")),
        text("Motor Power Unit", project.PowerInKw() ? QStringLiteral("kW") : QStringLiteral("HP")),
        text("Head Unit", context.headUnit),
        text("Currency Symbol", context.currencySymbol),
        text("CO2 Source", context.co2SourceName),
        {QStringLiteral("CO2 Factor"), ResultsValue::ofNumber(co2Factor(project), 3),
         QStringLiteral("of CO2/") + context.weightLabel},
        text("Payback", project.CumulativePayback() ? QStringLiteral("Cumulative")
                                                    : QStringLiteral("Non-Cumulative")),
    };
    const int m = kExisting;
    const QString weight = context.weightLabel;
    const auto energy = [](double v) { return ResultsValue::ofNumber(v, kEnergy); };
    const auto co2 = [](double v) { return ResultsValue::ofNumber(v, kCo2); };
    t.totals = {{
        {QStringLiteral("Number of Systems"), ResultsValue::ofNumber(project.SystemCount(), 0), {}},
        {QStringLiteral("Existing Annual Energy"), energy(project.ProjectEnergy(m)),
         QStringLiteral("kWh")},
        {QStringLiteral("VFD Annual Energy"), energy(project.ProjectEnergy(kVfd)),
         QStringLiteral("kWh")},
        {QStringLiteral("Energy Savings"), energy(project.ProjectEnergySavings(m)),
         QStringLiteral("kWh")},
        {QStringLiteral("Energy Cost Savings"), money(project.ProjectCostSavings(m)), {}},
        {QStringLiteral("Total Annual Savings"), money(project.ProjectAnnualSavings(m)), {}},
        {QStringLiteral("Existing CO2"), co2(project.ProjectCo2(m)), weight},
        {QStringLiteral("VFD CO2"), co2(project.ProjectCo2(kVfd)), weight},
        {QStringLiteral("CO2 Savings"), co2(project.ProjectCo2Savings(m)), weight},
        {QStringLiteral("Payback"), payback(project.ProjectPayback(m)), QStringLiteral("Years")},
    }};
    t.cashFlow = projectCashFlow(project);

    const auto add = [&](int index) {
        if (project.IsSystemInUse(index)) {
            t.systems.push_back(systemResults(project, index, context));
        }
    };
    if (order.empty()) {
        for (int i = 1; i <= project.SystemCount(); ++i) {
            add(i);
        }
    } else {
        for (const int i : order) {
            add(i);
        }
    }
    return t;
}
