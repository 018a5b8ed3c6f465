#include "ResultsJson.h"

#include "ApplicationTypes.h"
#include "CodeLists.h"
#include "DisplayContext.h"
#include "JsonWriter.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <array>
#include <cmath>

namespace {

constexpr int kVfd = TQfnEnergySystemAnalysis::RowVfd;
constexpr int kExisting = TQfnEnergySystemAnalysis::RowExisting;
constexpr int kColumns = TQfnEnergySystemAnalysis::ColumnCount;
constexpr int kPoints = TQfnEnergySystem::PointCount;
constexpr int kDriveSlot = 1;

// The type's name as the lists give it, also for a type this variant does not offer.
QString applicationName(int type) {
    const ApplicationTypeEntry* entry = findApplicationType(type);
    return entry != nullptr ? QString::fromLatin1(entry->name) : QString();
}

void payback(JsonWriter& w, double years) {
    if (std::isinf(years) && years > 0) {
        w.value(QStringLiteral("Never"));
    } else {
        w.value(years);
    }
}

// The yearly columns 1..7 of a figure.
template <class Get> void columns(JsonWriter& w, const char* name, Get get) {
    w.key(name);
    w.beginArray();
    for (int y = 1; y <= kColumns; ++y) {
        w.value(get(y));
    }
    w.endArray();
}

void number(JsonWriter& w, const char* name, double value) {
    w.key(name);
    w.value(value);
}

// Keys are written in ascending order throughout, as QJsonObject keeps them.
void systemJson(JsonWriter& w, const TQfnEnergySystemAnalysis& s, int index,
                const DisplayContext& c) {
    const int m = kExisting;
    const auto row = [&](const char* name, int method) {
        w.key(name);
        w.beginObject();
        number(w, "co2", s.AnnualCo2(method));
        number(w, "cost", s.AnnualCost(method));
        number(w, "energy_kwh", s.AnnualEnergy(method));
        w.endObject();
    };
    w.beginObject();
    number(w, "annual_hours", s.AnnualHours());
    w.key("application");
    w.value(applicationName(s.ApplicationType()));
    number(w, "co2_savings", s.Co2Savings(m));
    number(w, "cost_savings", s.CostSavings(m));
    number(w, "demand_reduction_kw", s.DemandReduction(m));
    number(w, "demand_savings", s.DemandSavings(m));
    number(w, "energy_savings_kwh", s.EnergySavings(m));
    row("existing", m);
    number(w, "fixed_pressure_share", s.FixedPressureShare());
    w.key("flow_control");
    w.value(existingFlowControlText(s.ApplicationType(), s.FlowType(), c.custom1Title,
                                    c.custom2Title, *c.switches));
    number(w, "index", index);
    w.key("name");
    w.value(QString::fromStdString(s.SystemName()));
    number(w, "number_of_systems", s.NumberOfSystems());
    w.key("payback_years");
    payback(w, s.SimplePayback(m));
    w.key("points");
    w.beginArray();
    for (int p = 1; p <= TQfnEnergySystem::PointCount; ++p) {
        w.beginObject();
        number(w, "existing_kw", s.InputPower(m, p));
        number(w, "existing_kwh", s.PointEnergy(m, p));
        number(w, "flow", s.FlowPercentAt(kVfd, p));
        number(w, "hours", s.OperatingHours(kVfd, p));
        number(w, "time", s.TimePercentAt(kVfd, p));
        number(w, "vfd_kw", s.InputPower(kVfd, p));
        number(w, "vfd_kwh", s.PointEnergy(kVfd, p));
        w.endObject();
    }
    w.endArray();
    number(w, "total_annual_savings", s.TotalAnnualSavings(m));
    row("vfd", kVfd);
    w.key("yearly");
    w.beginObject();
    columns(w, "demand_charge_savings", [&](int y) { return s.DemandChargeSavingsAll(m, y); });
    columns(w, "drive_cost", [&](int y) { return s.DriveCostAll(m, y); });
    columns(w, "energy_cost_savings", [&](int y) { return s.EnergyCostSavingsAll(m, y); });
    columns(w, "installation_cost", [&](int y) { return s.InstallationCostAll(m, y); });
    columns(w, "net_savings", [&](int y) { return s.NetSavingsAll(m, y); });
    columns(w, "rebates", [&](int y) { return s.RebatesAll(m, y); });
    columns(w, "total_cost", [&](int y) { return s.TotalCostAll(m, y); });
    w.endObject();
    w.endObject();
}

// The drive efficiency at the ten flow points, as every application's drive row has it.
std::array<double, kPoints> driveCurve(const TQfnEnergyProjectAnalysis& project) {
    std::array<double, kPoints> curve{};
    for (int p = 1; p <= kPoints; ++p) {
        curve[static_cast<std::size_t>(p - 1)] = project.ControlCurve(1, kDriveSlot, p);
    }
    return curve;
}

void projectJson(JsonWriter& w, const TQfnEnergyProjectAnalysis& project,
                 const QString& projectName) {
    const int m = kExisting;
    w.beginObject();
    number(w, "annual_savings", project.ProjectAnnualSavings(m));
    number(w, "co2_savings", project.ProjectCo2Savings(m));
    number(w, "cost_savings", project.ProjectCostSavings(m));
    // Always the ten points, flat or not, so a reader never has to guess a missing curve.
    w.key("drive_efficiency_curve");
    w.beginArray();
    for (const double v : driveCurve(project)) {
        w.value(v);
    }
    w.endArray();
    number(w, "energy_savings_kwh", project.ProjectEnergySavings(m));
    number(w, "existing_co2", project.ProjectCo2(m));
    number(w, "existing_energy_kwh", project.ProjectEnergy(m));
    w.key("name");
    w.value(projectName);
    w.key("payback_years");
    payback(w, project.ProjectPayback(m));
    number(w, "system_count", project.SystemCount());
    number(w, "vfd_co2", project.ProjectCo2(kVfd));
    number(w, "vfd_energy_kwh", project.ProjectEnergy(kVfd));
    w.key("yearly");
    w.beginObject();
    columns(w, "demand_charge_savings",
            [&](int y) { return project.ProjectDemandChargeSavings(m, y); });
    columns(w, "drive_cost", [&](int y) { return project.ProjectDriveCost(m, y); });
    columns(w, "energy_cost_savings",
            [&](int y) { return project.ProjectEnergyCostSavings(m, y); });
    columns(w, "incentive", [&](int y) { return project.ProjectIncentive(m, y); });
    columns(w, "installation_cost", [&](int y) { return project.ProjectInstallationCost(m, y); });
    columns(w, "net_savings", [&](int y) { return project.ProjectNetSavings(m, y); });
    columns(w, "rebates", [&](int y) { return project.ProjectRebates(m, y); });
    columns(w, "total_cost", [&](int y) { return project.ProjectTotalCost(m, y); });
    w.endObject();
    w.endObject();
}

} // namespace

namespace {

void writeJson(JsonWriter& w, const TQfnEnergyProjectAnalysis& project, const QString& projectName,
               const DisplayContext& context) {
    w.beginObject();
    w.key("project");
    projectJson(w, project, projectName);
    w.key("systems");
    w.beginArray();
    for (int i = 1; i <= project.SystemCount(); ++i) {
        systemJson(w, *project.System(i), i, context);
    }
    w.endArray();
    w.endObject();
}

} // namespace

void writeResultsJson(const TQfnEnergyProjectAnalysis& project, const QString& projectName,
                      const DisplayContext& context,
                      const std::function<void(std::string_view text)>& out) {
    JsonWriter w(out);
    writeJson(w, project, projectName, context);
}

QByteArray resultsJson(const TQfnEnergyProjectAnalysis& project, const QString& projectName,
                       const DisplayContext& context) {
    JsonWriter w;
    writeJson(w, project, projectName, context);
    return w.text();
}
