#include "QfnResultsJson.h"

#include "QfnApplicationTypes.h"
#include "QfnCodeLists.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <QJsonArray>

#include <cmath>

namespace {

constexpr int kVfd = TQfnEnergySystemAnalysis::RowVfd;
constexpr int kExisting = TQfnEnergySystemAnalysis::RowExisting;
constexpr int kColumns = TQfnEnergySystemAnalysis::ColumnCount;

// The type's name as the lists give it, also for a type this variant does not offer.
QString applicationName(int type) {
    const ApplicationTypeEntry* entry = findApplicationType(type);
    return entry != nullptr ? QString::fromLatin1(entry->name) : QString();
}

QJsonValue payback(double years) {
    if (std::isinf(years) && years > 0) {
        return QStringLiteral("Never");
    }
    return years;
}

template <class Get> QJsonArray columns(Get get) {
    QJsonArray out;
    for (int y = 1; y <= kColumns; ++y) {
        out.append(get(y));
    }
    return out;
}

QJsonObject systemJson(const TQfnEnergySystemAnalysis& s, int index, const TQfnResultsContext& c) {
    const auto row = [&](int m) {
        return QJsonObject{
            {"energy_kwh", s.AnnualEnergy(m)}, {"cost", s.AnnualCost(m)}, {"co2", s.AnnualCo2(m)}};
    };
    const int m = kExisting;
    const QJsonObject yearly{
        {"drive_cost", columns([&](int y) { return s.DriveCostAll(m, y); })},
        {"installation_cost", columns([&](int y) { return s.InstallationCostAll(m, y); })},
        {"total_cost", columns([&](int y) { return s.TotalCostAll(m, y); })},
        {"rebates", columns([&](int y) { return s.RebatesAll(m, y); })},
        {"energy_cost_savings", columns([&](int y) { return s.EnergyCostSavingsAll(m, y); })},
        {"demand_charge_savings", columns([&](int y) { return s.DemandChargeSavingsAll(m, y); })},
        {"net_savings", columns([&](int y) { return s.NetSavingsAll(m, y); })},
    };
    QJsonArray points;
    for (int p = 1; p <= TQfnEnergySystem::PointCount; ++p) {
        points.append(QJsonObject{{"flow", s.FlowPercentAt(kVfd, p)},
                                  {"time", s.TimePercentAt(kVfd, p)},
                                  {"hours", s.OperatingHours(kVfd, p)},
                                  {"existing_kw", s.InputPower(m, p)},
                                  {"vfd_kw", s.InputPower(kVfd, p)},
                                  {"existing_kwh", s.PointEnergy(m, p)},
                                  {"vfd_kwh", s.PointEnergy(kVfd, p)}});
    }
    return QJsonObject{
        {"index", index},
        {"name", QString::fromStdString(s.SystemName())},
        {"application", applicationName(s.ApplicationType())},
        {"flow_control",
         existingFlowControlText(s.ApplicationType(), s.FlowType(), c.customTitles[0],
                                 c.customTitles[1], *c.switches)},
        {"number_of_systems", s.NumberOfSystems()},
        {"annual_hours", s.AnnualHours()},
        {"existing", row(m)},
        {"vfd", row(kVfd)},
        {"energy_savings_kwh", s.EnergySavings(m)},
        {"cost_savings", s.CostSavings(m)},
        {"co2_savings", s.Co2Savings(m)},
        {"demand_reduction_kw", s.DemandReduction(m)},
        {"demand_savings", s.DemandSavings(m)},
        {"total_annual_savings", s.TotalAnnualSavings(m)},
        {"payback_years", payback(s.SimplePayback(m))},
        {"yearly", yearly},
        {"points", points},
    };
}

} // namespace

QJsonObject ResultsJson(const TQfnEnergyProjectAnalysis& project,
                        const TQfnResultsContext& context) {
    const int m = kExisting;
    const int count = project.SystemCount();
    QJsonArray systems;
    for (int i = 1; i <= count; ++i) {
        systems.append(systemJson(*project.System(i), i, context));
    }
    const QJsonObject yearly{
        {"drive_cost", columns([&](int y) { return project.ProjectDriveCost(m, y); })},
        {"installation_cost",
         columns([&](int y) { return project.ProjectInstallationCost(m, y); })},
        {"total_cost", columns([&](int y) { return project.ProjectTotalCost(m, y); })},
        {"rebates", columns([&](int y) { return project.ProjectRebates(m, y); })},
        {"incentive", columns([&](int y) { return project.ProjectIncentive(m, y); })},
        {"energy_cost_savings",
         columns([&](int y) { return project.ProjectEnergyCostSavings(m, y); })},
        {"demand_charge_savings",
         columns([&](int y) { return project.ProjectDemandChargeSavings(m, y); })},
        {"net_savings", columns([&](int y) { return project.ProjectNetSavings(m, y); })},
    };
    const QJsonObject totals{
        {"name", context.projectName},
        {"system_count", count},
        {"existing_energy_kwh", project.ProjectEnergy(m)},
        {"vfd_energy_kwh", project.ProjectEnergy(kVfd)},
        {"energy_savings_kwh", project.ProjectEnergySavings(m)},
        {"existing_co2", project.ProjectCo2(m)},
        {"vfd_co2", project.ProjectCo2(kVfd)},
        {"co2_savings", project.ProjectCo2Savings(m)},
        {"cost_savings", project.ProjectCostSavings(m)},
        {"annual_savings", project.ProjectAnnualSavings(m)},
        {"payback_years", payback(project.ProjectPayback(m))},
        {"yearly", yearly},
    };
    return QJsonObject{{"project", totals}, {"systems", systems}};
}
