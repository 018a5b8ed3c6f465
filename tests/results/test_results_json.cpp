#include "ResultsJson.h"

#include "DefaultCurves.h"
#include "DisplayContext.h"
#include "FeatureSwitches.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <array>

namespace {

class ResultsJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(project.Create());
        for (int p = 1; p <= 10; ++p) {
            project.SetControlCurve(1, 1, p, 97.0);
            project.SetControlCurve(1, 4, p, DefaultCurves::OutletDamper[p - 1]);
        }
        project.SetCo2FactorCoal(0.705);
        count = 2;
        for (int i = 1; i <= 2; ++i) {
            auto& s = *project.System(i);
            s.SetHoursPerDay(24);
            s.SetDaysPerWeek(7);
            s.SetWeeksPerYear(52);
            s.SetMotorPowerHp(50);
            s.SetMotorEfficiency(95);
            s.SetDrivePrice(3000);
            s.SetFlowType(1);
        }
        project.System(1)->SetUtilityRate(0.1f);
        project.System(1)->SetNumberOfSystems(3);
        project.System(1)->SetSystemName("Supply fan");
        ASSERT_TRUE(project.PushSettings());
    }

    QJsonObject json() const {
        return QJsonDocument::fromJson(resultsJson(project, QStringLiteral("Plant A"), context))
            .object();
    }

    FeatureSwitches switches = FeatureSwitches::FullVariant();
    int count = 0;
    TQfnEnergyProjectAnalysis project{count, switches};
    DisplayContext context = [this] {
        DisplayContext c;
        c.custom1Title = QStringLiteral("Custom 1");
        c.custom2Title = QStringLiteral("Custom 2");
        c.switches = &switches;
        return c;
    }();
};

TEST_F(ResultsJsonTest, SystemsCarryOneUnitFiguresAndAllUnitTables) {
    const QJsonArray systems = json()["systems"].toArray();
    ASSERT_EQ(systems.size(), 2);
    const QJsonObject s1 = systems[0].toObject();
    const auto& a = *project.System(1);
    EXPECT_EQ(s1["index"].toInt(), 1);
    EXPECT_EQ(s1["name"].toString(), "Supply fan");
    EXPECT_EQ(s1["application"].toString(), "Fan");
    EXPECT_EQ(s1["flow_control"].toString(), "Outlet Damper");
    EXPECT_EQ(s1["number_of_systems"].toInt(), 3);
    EXPECT_EQ(s1["annual_hours"].toDouble(), 8760.0);
    EXPECT_EQ(s1["existing"]["energy_kwh"].toDouble(), a.AnnualEnergy(3));
    EXPECT_EQ(s1["vfd"]["energy_kwh"].toDouble(), a.AnnualEnergy(1));
    EXPECT_EQ(s1["payback_years"].toDouble(), a.SimplePayback(3));
    const QJsonArray drive = s1["yearly"]["drive_cost"].toArray();
    ASSERT_EQ(drive.size(), 7);
    EXPECT_EQ(drive[0].toDouble(), 9000.0); // three units of 3000
    const QJsonArray points = s1["points"].toArray();
    ASSERT_EQ(points.size(), 10);
    EXPECT_EQ(points[5]["flow"].toDouble(), 50.0);
    EXPECT_EQ(points[5]["existing_kw"].toDouble(), a.InputPower(3, 6));
}

TEST_F(ResultsJsonTest, InfinitePaybackIsNeverAndNumbersKeepFullPrecision) {
    const QJsonObject json = this->json();
    // System 2 has no utility rate: it saves nothing and never pays back.
    EXPECT_EQ(json["systems"][1]["payback_years"].toString(), "Never");
    const QJsonObject totals = json["project"].toObject();
    EXPECT_EQ(totals["name"].toString(), "Plant A");
    EXPECT_EQ(totals["system_count"].toInt(), 2);
    EXPECT_EQ(totals["cost_savings"].toDouble(), project.ProjectCostSavings(3));
    EXPECT_EQ(totals["payback_years"].toDouble(), project.ProjectPayback(3));
    EXPECT_EQ(totals["existing_energy_kwh"].toDouble(), project.ProjectEnergy(3));
}

// The text is laid out as Qt lays out the same document: every key in QJsonObject's order,
// every number and text as Qt writes it.
TEST_F(ResultsJsonTest, TextIsTheIndentedDocumentOfItsValues) {
    project.System(1)->SetSystemName("Fan \"A\"\tline \u00b0");
    const QByteArray text = resultsJson(project, QStringLiteral("Plant \u20ac"), context);
    const QJsonDocument document = QJsonDocument::fromJson(text);
    ASSERT_TRUE(document.isObject());
    EXPECT_EQ(document.toJson(QJsonDocument::Indented), text);
    EXPECT_EQ(document["systems"][0]["name"].toString(),
              QString::fromUtf8("Fan \"A\"\tline \u00b0"));
}

TEST_F(ResultsJsonTest, FlowControlNamesFollowTheContext) {
    project.System(1)->SetFlowType(2);
    ASSERT_TRUE(project.PushSettings());
    context.custom1Title = QStringLiteral("Scroll Damper");
    EXPECT_EQ(json()["systems"][0]["flow_control"].toString(), "Scroll Damper");
}

} // namespace

namespace {

// Every system carries its share and the project its ten drive points, 0 and flat included;
// the figures of the drive follow P x f x (s + (1 - s) f^2) and the point's own efficiency.
TEST_F(ResultsJsonTest, FixedPressureShareAndDriveCurveAreAlwaysGiven) {
    const std::array<double, 10> falling{97, 96, 95, 94, 93, 92, 91, 90, 89, 88};
    const struct Case {
        const char* name;
        double share;
        bool fallingCurve;
    } cases[] = {{"cube law, flat drive", 0, false},
                 {"share", 40, false},
                 {"falling drive", 0, true},
                 {"both", 30, true}};
    for (const Case& c : cases) {
        project.System(1)->SetFixedPressureShare(c.share);
        for (int a = 1; a <= 3; ++a) {
            for (int p = 1; p <= 10; ++p) {
                project.SetControlCurve(a, 1, p, c.fallingCurve ? falling[p - 1] : 97.0);
            }
        }
        ASSERT_TRUE(project.PushSettings());
        const QJsonObject doc = json();
        const QJsonObject first = doc["systems"].toArray()[0].toObject();
        const QJsonObject second = doc["systems"].toArray()[1].toObject();
        ASSERT_TRUE(first["fixed_pressure_share"].isDouble()) << c.name;
        EXPECT_EQ(first["fixed_pressure_share"].toDouble(), c.share) << c.name;
        ASSERT_TRUE(second["fixed_pressure_share"].isDouble()) << c.name;
        EXPECT_EQ(second["fixed_pressure_share"].toDouble(), 0) << c.name;
        const QJsonArray curve = doc["project"]["drive_efficiency_curve"].toArray();
        ASSERT_EQ(curve.size(), 10) << c.name;
        for (int p = 0; p < 10; ++p) {
            EXPECT_EQ(curve[p].toDouble(),
                      c.fallingCurve ? falling[static_cast<std::size_t>(p)] : 97.0)
                << c.name << p;
        }
        const double s = c.share / 100;
        for (int p = 1; p <= 10; ++p) {
            const QJsonObject point = first["points"].toArray()[p - 1].toObject();
            const double f = point["flow"].toDouble() / 100;
            const double efficiency = c.fallingCurve ? falling[p - 1] : 97.0;
            EXPECT_NEAR(point["vfd_kw"].toDouble(),
                        50 * f * (s + (1 - s) * f * f) * 0.7457 / (0.95 * efficiency / 100), 1e-9)
                << c.name << " point " << p;
        }
    }
}

} // namespace
