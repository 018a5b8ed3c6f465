#include "QfnEnergyUiHelper.h"

#include "CodeLists.h"
#include "QfnShared.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <QStringList>

#include <algorithm>

namespace {

using Analysis = TQfnEnergySystemAnalysis;
using Project = TQfnEnergyProjectAnalysis;

constexpr int Vfd = Analysis::RowVfd;
constexpr int Existing = Analysis::RowExisting;

enum class Format {
    Payback,
    Plain,
    Incentive,
    Hours,
    SystemEnergy,
    ProjectEnergy,
    SystemCo2,
    ProjectCo2,
    Money
};
enum class Unit { None, Head, Power, Volt, Amps, Percent, HoursWord, DaysWord, WeeksWord };

// Reads a slot's figure; column is the yearly column for the five-year lines.
using Reader = double (*)(const Analysis& a, const Project& p, int column);

struct NumericSlot {
    int slot;
    Format format;
    Reader read;
    int column = 0;
    Unit unit = Unit::None;
};

// clang-format off
constexpr Reader simplePayback = [](const Analysis& a, const Project&, int) { return a.SimplePayback(Existing); };
constexpr Reader projectPayback = [](const Analysis&, const Project& p, int) { return p.ProjectPayback(Existing); };
constexpr Reader minimumHead = [](const Analysis& a, const Project&, int) { return static_cast<double>(a.MinimumHead()); };
constexpr Reader motorPower = [](const Analysis& a, const Project& p, int) { return static_cast<double>(a.MotorPowerInProjectUnit(p.PowerInKw())); };
// The record keeps the position of the voltage item; the figure is the item's text.
constexpr Reader motorVoltage = [](const Analysis& a, const Project&, int) {
    return ParseReal(codeItemText(voltageItems(), a.MotorVoltage()).value_or(QString()), 0, 0.0); };
constexpr Reader motorFla = [](const Analysis& a, const Project&, int) { return static_cast<double>(a.MotorFla()); };
constexpr Reader motorEfficiency = [](const Analysis& a, const Project&, int) { return static_cast<double>(a.MotorEfficiency()); };
constexpr Reader lostPerRewind = [](const Analysis& a, const Project&, int) { return static_cast<double>(a.MotorEfficiencyLostPerRewind()); };
constexpr Reader timesRewound = [](const Analysis& a, const Project&, int) { return static_cast<double>(a.NumberOfTimesRewound()); };
constexpr Reader motorRpm = [](const Analysis& a, const Project&, int) { return static_cast<double>(a.MotorRpm()); };
constexpr Reader driveMotorEfficiency = [](const Analysis& a, const Project&, int) { return static_cast<double>(a.DriveMotorEfficiency()); };
constexpr Reader numberOfSystems = [](const Analysis& a, const Project&, int) { return static_cast<double>(a.NumberOfSystems()); };
constexpr Reader motorPowerRebate = [](const Analysis& a, const Project&, int) { return static_cast<double>(a.MotorPowerRebate()); };
constexpr Reader hoursPerDayOrYear = [](const Analysis& a, const Project&, int) {
    return static_cast<double>(a.HoursSelection() == 1 ? a.HoursPerYear() : a.HoursPerDay()); };
constexpr Reader daysPerWeek = [](const Analysis& a, const Project&, int) { return static_cast<double>(a.DaysPerWeek()); };
constexpr Reader weeksPerYear = [](const Analysis& a, const Project&, int) { return static_cast<double>(a.WeeksPerYear()); };
constexpr Reader annualHours = [](const Analysis& a, const Project&, int) { return a.AnnualHours(); };
constexpr Reader annualHoursAll = [](const Analysis& a, const Project&, int) { return a.AnnualHoursAll(); };
constexpr Reader presentEnergy = [](const Analysis& a, const Project&, int) { return a.AnnualEnergy(Existing); };
constexpr Reader presentEnergyAll = [](const Analysis& a, const Project&, int) { return a.AnnualEnergyAll(Existing); };
constexpr Reader vfdEnergy = [](const Analysis& a, const Project&, int) { return a.AnnualEnergy(Vfd); };
constexpr Reader vfdEnergyAll = [](const Analysis& a, const Project&, int) { return a.AnnualEnergyAll(Vfd); };
constexpr Reader energySavings = [](const Analysis& a, const Project&, int) { return a.EnergySavings(Existing); };
constexpr Reader energySavingsAll = [](const Analysis& a, const Project&, int) { return a.EnergySavingsAll(Existing); };
constexpr Reader projectPresentEnergy = [](const Analysis&, const Project& p, int) { return p.ProjectEnergy(Existing); };
constexpr Reader projectVfdEnergy = [](const Analysis&, const Project& p, int) { return p.ProjectEnergy(Vfd); };
constexpr Reader projectEnergySavings = [](const Analysis&, const Project& p, int) { return p.ProjectEnergySavings(Existing); };
constexpr Reader presentCo2 = [](const Analysis& a, const Project&, int) { return a.AnnualCo2(Existing); };
constexpr Reader presentCo2All = [](const Analysis& a, const Project&, int) { return a.AnnualCo2All(Existing); };
constexpr Reader vfdCo2 = [](const Analysis& a, const Project&, int) { return a.AnnualCo2(Vfd); };
constexpr Reader vfdCo2All = [](const Analysis& a, const Project&, int) { return a.AnnualCo2All(Vfd); };
constexpr Reader co2Savings = [](const Analysis& a, const Project&, int) { return a.Co2Savings(Existing); };
constexpr Reader co2SavingsAll = [](const Analysis& a, const Project&, int) { return a.Co2SavingsAll(Existing); };
constexpr Reader projectPresentCo2 = [](const Analysis&, const Project& p, int) { return p.ProjectCo2(Existing); };
constexpr Reader projectVfdCo2 = [](const Analysis&, const Project& p, int) { return p.ProjectCo2(Vfd); };
constexpr Reader projectCo2Savings = [](const Analysis&, const Project& p, int) { return p.ProjectCo2Savings(Existing); };
constexpr Reader drivePrice = [](const Analysis& a, const Project&, int) { return static_cast<double>(a.DrivePrice()); };
constexpr Reader installationCost = [](const Analysis& a, const Project&, int) { return static_cast<double>(a.DriveInstallationCost()); };
constexpr Reader motorPrice = [](const Analysis& a, const Project&, int) { return static_cast<double>(a.MotorPrice()); };
constexpr Reader incentiveRebate = [](const Analysis&, const Project& p, int) { return static_cast<double>(p.IncentiveRebate()); };
constexpr Reader costSavings = [](const Analysis& a, const Project&, int) { return a.CostSavings(Existing); };
constexpr Reader costSavingsAll = [](const Analysis& a, const Project&, int) { return a.CostSavingsAll(Existing); };
constexpr Reader totalAnnualSavings = [](const Analysis& a, const Project&, int) { return a.TotalAnnualSavings(Existing); };
constexpr Reader totalAnnualSavingsAll = [](const Analysis& a, const Project&, int) { return a.TotalAnnualSavingsAll(Existing); };
constexpr Reader demandSavings = [](const Analysis& a, const Project&, int) { return a.DemandSavings(Existing); };
constexpr Reader demandSavingsAll = [](const Analysis& a, const Project&, int) { return a.DemandSavingsAll(Existing); };
constexpr Reader netSavingsAll = [](const Analysis& a, const Project&, int y) { return a.NetSavingsAll(Existing, y); };
constexpr Reader energyCostSavingsAll = [](const Analysis& a, const Project&, int y) { return a.EnergyCostSavingsAll(Existing, y); };
constexpr Reader rebatesAll = [](const Analysis& a, const Project&, int y) { return a.RebatesAll(Existing, y); };
constexpr Reader installationCostAll = [](const Analysis& a, const Project&, int y) { return a.InstallationCostAll(Existing, y); };
constexpr Reader driveCostAll = [](const Analysis& a, const Project&, int y) { return a.DriveCostAll(Existing, y); };
constexpr Reader totalCost = [](const Analysis& a, const Project&, int y) { return a.TotalCost(Existing, y); };
constexpr Reader totalCostAll = [](const Analysis& a, const Project&, int y) { return a.TotalCostAll(Existing, y); };
constexpr Reader projectDriveCost = [](const Analysis&, const Project& p, int y) { return p.ProjectDriveCost(Existing, y); };
constexpr Reader projectInstallationCost = [](const Analysis&, const Project& p, int y) { return p.ProjectInstallationCost(Existing, y); };
constexpr Reader projectTotalCost = [](const Analysis&, const Project& p, int y) { return p.ProjectTotalCost(Existing, y); };
constexpr Reader projectRebates = [](const Analysis&, const Project& p, int y) { return p.ProjectRebates(Existing, y); };
constexpr Reader projectEnergyCostSavings = [](const Analysis&, const Project& p, int y) { return p.ProjectEnergyCostSavings(Existing, y); };
constexpr Reader projectDemandChargeSavings = [](const Analysis&, const Project& p, int y) { return p.ProjectDemandChargeSavings(Existing, y); };
constexpr Reader projectAnnualSavings = [](const Analysis&, const Project& p, int) { return p.ProjectAnnualSavings(Existing); };

// Every slot that shows a figure, in the order the refresh writes them. Yearly columns:
// 2..6 the years 1 to 5, 7 the five-year total.
constexpr std::array<NumericSlot, 78> NumericSlots{{
    {19, Format::Payback, simplePayback},
    {20, Format::Payback, projectPayback},
    {6, Format::Plain, minimumHead, 0, Unit::Head},
    {41, Format::Plain, motorPower, 0, Unit::Power},
    {44, Format::Plain, motorVoltage, 0, Unit::Volt},
    {39, Format::Plain, motorFla, 0, Unit::Amps},
    {37, Format::Plain, motorEfficiency, 0, Unit::Percent},
    {38, Format::Plain, lostPerRewind, 0, Unit::Percent},
    {40, Format::Plain, timesRewound},
    {43, Format::Plain, motorRpm},
    {4, Format::Plain, driveMotorEfficiency, 0, Unit::Percent},
    {45, Format::Plain, numberOfSystems},
    {86, Format::Incentive, motorPowerRebate},
    {50, Format::Plain, hoursPerDayOrYear, 0, Unit::HoursWord},
    {48, Format::Plain, daysPerWeek, 0, Unit::DaysWord},
    {51, Format::Plain, weeksPerYear, 0, Unit::WeeksWord},
    {46, Format::Hours, annualHours},
    {47, Format::Hours, annualHoursAll},
    {13, Format::SystemEnergy, presentEnergy},
    {15, Format::SystemEnergy, presentEnergyAll},
    {14, Format::SystemEnergy, vfdEnergy},
    {17, Format::SystemEnergy, vfdEnergyAll},
    {29, Format::SystemEnergy, energySavings},
    {30, Format::SystemEnergy, energySavingsAll},
    {16, Format::ProjectEnergy, projectPresentEnergy},
    {18, Format::ProjectEnergy, projectVfdEnergy},
    {31, Format::ProjectEnergy, projectEnergySavings},
    {7, Format::SystemCo2, presentCo2},
    {9, Format::SystemCo2, presentCo2All},
    {8, Format::SystemCo2, vfdCo2},
    {11, Format::SystemCo2, vfdCo2All},
    {21, Format::SystemCo2, co2Savings},
    {22, Format::SystemCo2, co2SavingsAll},
    {10, Format::ProjectCo2, projectPresentCo2},
    {12, Format::ProjectCo2, projectVfdCo2},
    {23, Format::ProjectCo2, projectCo2Savings},
    {5, Format::Money, drivePrice},
    {36, Format::Money, installationCost},
    {42, Format::Money, motorPrice},
    {87, Format::Money, incentiveRebate},
    {27, Format::Money, costSavings},
    {28, Format::Money, costSavingsAll},
    {24, Format::Money, totalAnnualSavings},
    {25, Format::Money, totalAnnualSavingsAll},
    {32, Format::Money, demandSavings},
    {33, Format::Money, demandSavingsAll},
    {64, Format::Money, netSavingsAll, 2},
    {65, Format::Money, netSavingsAll, 3},
    {66, Format::Money, netSavingsAll, 4},
    {67, Format::Money, netSavingsAll, 5},
    {68, Format::Money, netSavingsAll, 6},
    {63, Format::Money, netSavingsAll, 7},
    {70, Format::Money, energyCostSavingsAll, 2},
    {72, Format::Money, energyCostSavingsAll, 3},
    {73, Format::Money, energyCostSavingsAll, 4},
    {74, Format::Money, energyCostSavingsAll, 5},
    {75, Format::Money, energyCostSavingsAll, 6},
    {69, Format::Money, energyCostSavingsAll, 7},
    {79, Format::Money, rebatesAll, 2},
    {80, Format::Money, rebatesAll, 3},
    {81, Format::Money, rebatesAll, 4},
    {82, Format::Money, rebatesAll, 5},
    {83, Format::Money, rebatesAll, 6},
    {77, Format::Money, rebatesAll, 7},
    {62, Format::Money, installationCostAll, 2},
    {60, Format::Money, installationCostAll, 7},
    {55, Format::Money, driveCostAll, 2},
    {53, Format::Money, driveCostAll, 7},
    {56, Format::Money, totalCost, 2},
    {57, Format::Money, totalCostAll, 7},
    {58, Format::Money, totalCostAll, 2},
    {54, Format::Money, projectDriveCost, 7},
    {61, Format::Money, projectInstallationCost, 7},
    {59, Format::Money, projectTotalCost, 7},
    {78, Format::Money, projectRebates, 7},
    {71, Format::Money, projectEnergyCostSavings, 2},
    {76, Format::Money, projectDemandChargeSavings, 2},
    {26, Format::Money, projectAnnualSavings},
}};
// clang-format on

// The project's power unit; the motor power figure was converted to it.
QString powerUnitText(bool powerInKw) {
    return powerInKw ? QStringLiteral("kW") : QStringLiteral("HP");
}

QString unitText(Unit unit, const ResultFigures& f, const DisplayContext& context) {
    switch (unit) {
    case Unit::None:
        return {};
    case Unit::Head:
        return context.headUnit;
    case Unit::Power:
        return powerUnitText(f.powerInKw);
    case Unit::Volt:
        return QStringLiteral("V");
    case Unit::Amps:
        return QStringLiteral("A.");
    case Unit::Percent:
        return QStringLiteral("%");
    case Unit::HoursWord:
        return QStringLiteral("hours");
    case Unit::DaysWord:
        return QStringLiteral("days");
    case Unit::WeeksWord:
        return QStringLiteral("weeks");
    }
    return {};
}

// "$ 25 per HP; One-time".
QString incentiveText(double amount, const ResultFigures& f, const DisplayContext& context) {
    const QString per =
        f.motorPowerRebatePer == 1 ? QStringLiteral("system") : powerUnitText(f.powerInKw);
    const QString interval =
        f.motorPowerRebateInterval == 0 ? QStringLiteral("Yearly") : QStringLiteral("One-time");
    return prefixedPlainText(context.currencySymbol, amount, QStringLiteral("per ") + per,
                             context) +
           QStringLiteral("; ") + interval;
}

} // namespace

QString systemTreeText(const QString& systemName, int systemIndex) {
    if (!systemName.isEmpty()) {
        return systemName;
    }
    return QStringLiteral("<No Name>: ") +
           QStringLiteral("%1").arg(systemIndex, 3, 10, QLatin1Char('0'));
}

QString fixedPressureText(double share, const DisplayContext& context) {
    return share == 0 ? QString() : numberText(share, 1, context) + QStringLiteral(" %");
}

bool flatDriveCurve(const std::array<double, DutyCycleRowCount>& curve) {
    return std::all_of(curve.begin(), curve.end(), [&curve](double v) { return v == curve[0]; });
}

QString driveEfficiencyCurveText(const std::array<double, DutyCycleRowCount>& curve,
                                 const DisplayContext& context) {
    if (flatDriveCurve(curve)) {
        return {};
    }
    QStringList points;
    for (const double v : curve) {
        points << numberText(v, 1, context);
    }
    return points.join(QStringLiteral("; ")) + QStringLiteral(" % from full flow to 10 %");
}

ResultFigures readResultFigures(const TQfnEnergyProjectAnalysis& project, int systemIndex) {
    ResultFigures f;
    const Analysis* system = project.System(systemIndex);
    if (system == nullptr) {
        return f;
    }
    const Analysis& a = *system;
    for (const NumericSlot& s : NumericSlots) {
        f.values[static_cast<std::size_t>(s.slot)] = s.read(a, project, s.column);
    }
    f.systemIndex = systemIndex;
    f.systemName = QString::fromStdString(a.SystemName());
    f.catalogNumber = QString::fromStdString(a.CatalogNumber());
    f.applicationType = a.ApplicationType();
    f.flowType = a.FlowType();
    f.co2Factor = a.Co2Factor();
    f.cumulativePayback = project.CumulativePayback();
    f.powerInKw = project.PowerInKw();
    f.hoursSelection = a.HoursSelection();
    f.motorPowerRebatePer = a.MotorPowerRebatePer();
    f.motorPowerRebateInterval = a.MotorPowerRebateInterval();
    f.fixedPressureShare = a.FixedPressureShare();
    for (int p = 1; p <= DutyCycleRowCount; ++p) {
        f.driveEfficiency[static_cast<std::size_t>(p - 1)] = a.ControlCurve(Analysis::RowVfd, p);
    }
    for (int n = 1; n <= DutyCycleRowCount; ++n) {
        f.dutyCycle[static_cast<std::size_t>(n - 1)] = {
            a.IsPeak(n), static_cast<double>(a.FlowPercent(n)),
            QString::fromStdString(a.FlowPercentLabel(n)), static_cast<double>(a.FlowTime(n))};
    }
    return f;
}

ResultTexts resultTexts(const ResultFigures& f, const DisplayContext& context) {
    const FeatureSwitches& switches = *context.switches;
    ResultTexts out;
    const auto put = [&out](int slot, const QString& text,
                            SlotColour colour = SlotColour::Unchanged) {
        out.resultSlots[static_cast<std::size_t>(slot)] = {true, text, colour};
    };
    const auto value = [&f](int slot) { return f.values[static_cast<std::size_t>(slot)]; };

    out.incentivePanelVisible =
        !switches.IsSwitchOff(FeatureSwitch::MotorPowerRebate) && f.motorPowerRebateInterval == 0;
    out.fixedPressure = fixedPressureText(f.fixedPressureShare, context);
    out.driveEfficiencyCurve = driveEfficiencyCurveText(f.driveEfficiency, context);
    put(3, carbonLine(context, f.co2Factor));
    put(88, QStringLiteral("Weight Units: ") +
                (context.metric ? QStringLiteral("Metric") : QStringLiteral("English")));
    put(84, systemTreeText(f.systemName, f.systemIndex));
    const std::optional<QString> type =
        codeItemText(applicationTypeItems(switches), f.applicationType);
    put(85, type ? *type + QStringLiteral(" System") : QStringLiteral("N/A"));
    const QString flowControl = existingFlowControlText(
        f.applicationType, f.flowType, context.custom1Title, context.custom2Title, switches);
    put(35, flowControl);
    put(34, flowControl.isEmpty() ? QString() : QStringLiteral("Flow Control:"));
    put(52, f.cumulativePayback
                ? QStringLiteral("Cumulative (Zero-crossing indicates breakeven point)")
                : QStringLiteral("Non-Cumulative (Red Circle indicates breakeven point)"));
    put(2, f.catalogNumber.isEmpty() ? QStringLiteral("N/A") : f.catalogNumber);
    put(49, f.hoursSelection == 1 ? QStringLiteral("Hours per Year:")
                                  : QStringLiteral("Hours per Day:"));
    for (std::size_t n = 0; n < f.dutyCycle.size(); ++n) {
        const DutyCycleFigures& row = f.dutyCycle[n];
        out.dutyCycle[n] = {row.isPeak ? QStringLiteral("Off-Peak/Alternate")
                                       : QStringLiteral("Normal"),
                            numberText(row.flowPercent, 0, context), row.flowPercentLabel,
                            numberText(row.flowTime, 0, context)};
    }

    // Decided once, so every figure of a group carries the same unit.
    const bool automatic = context.automaticPowerUnit;
    const ResultUnit systemEnergy = energyUnit(value(SlotPresentEnergy), automatic);
    const ResultUnit projectEnergy = energyUnit(value(SlotProjectPresentEnergy), automatic);
    const ResultUnit systemCo2 =
        co2Unit(value(SlotPresentCo2), context.metric, context.weightLabel);
    const ResultUnit projectCo2 =
        co2Unit(value(SlotProjectPresentCo2), context.metric, context.weightLabel);

    for (const NumericSlot& s : NumericSlots) {
        const double x = value(s.slot);
        switch (s.format) {
        case Format::Payback: {
            const SlotText payback = paybackText(x, context);
            put(s.slot, payback.text, payback.colour);
            break;
        }
        case Format::Plain:
            put(s.slot, plainText(x, unitText(s.unit, f, context), context));
            break;
        case Format::Incentive:
            put(s.slot, incentiveText(x, f, context));
            break;
        case Format::Hours:
            put(s.slot, hoursText(x, context));
            break;
        case Format::SystemEnergy:
            put(s.slot, energyText(x, systemEnergy, context));
            break;
        case Format::ProjectEnergy:
            put(s.slot, energyText(x, projectEnergy, context));
            break;
        case Format::SystemCo2:
            put(s.slot, co2Text(x, systemCo2, context));
            break;
        case Format::ProjectCo2:
            put(s.slot, co2Text(x, projectCo2, context));
            break;
        case Format::Money:
            put(s.slot, moneyText(x, context));
            break;
        }
    }
    return out;
}

ResultTexts resultTexts(const ResultFigures& figures, const UserPreferences& preferences,
                        const FeatureSwitches& switches) {
    return resultTexts(figures, displayContext(preferences, switches));
}

std::optional<ResultTexts> refreshResults(TQfnEnergyProjectAnalysis& project, int systemIndex,
                                          int method, const DisplayContext& context) {
    if (method < 2 || method > 6 || !project.IsSystemInUse(systemIndex) ||
        !project.PushSettingsTo(systemIndex) || !project.System(systemIndex)->IsAnalysisReady()) {
        return std::nullopt;
    }
    return resultTexts(readResultFigures(project, systemIndex), context);
}

std::optional<ResultTexts> refreshResults(TQfnEnergyProjectAnalysis& project, int systemIndex,
                                          int method, const UserPreferences& preferences,
                                          const FeatureSwitches& switches) {
    return refreshResults(project, systemIndex, method, displayContext(preferences, switches));
}

ResultSlots clearedResultSlots() {
    ResultSlots cleared;
    cleared.fill({true, QStringLiteral("N/A"), SlotColour::Default});
    return cleared;
}
