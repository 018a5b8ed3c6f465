#include "EnergyTestSupport.h"

#include "QfnUnitConversion.h"

using namespace energytest;

namespace {

TEST(DefaultMotorEfficiencyTest, SizeClassesAtTheirBounds) {
    const FeatureSwitches full;
    struct Case {
        double hp;
        double expected;
    } const cases[] = {{0.5, 87.9}, {5, 87.9},   {5.01, 91.5}, {15, 91.5},  {15.5, 93.6},
                       {40, 93.6},  {100, 94.5}, {101, 95.2},  {200, 95.2}, {250, 95.8}};
    for (const auto& c : cases) {
        EXPECT_EQ(DefaultMotorEfficiency(c.hp, full), c.expected) << c.hp;
    }
    // A 10 kW motor is looked up as 13.4 hp.
    EXPECT_EQ(DefaultMotorEfficiency(QfnUnitConversion::KwToHp(3, 10.0), full), 91.5);
}

TEST(DefaultMotorEfficiencyTest, LeftOutInTheStandardVariant) {
    const auto standard = standardSwitches();
    EXPECT_EQ(DefaultMotorEfficiency(50, standard), 0.0);
    EXPECT_EQ(DefaultMotorEfficiency(500, standard), 0.0);
}

TEST(DefaultCurvesTest, InletVaneIsTheSquareOfTheNominalFlow) {
    for (int p = 1; p <= 10; ++p) {
        const double f = (110.0 - 10.0 * p) / 100.0;
        EXPECT_NEAR(DefaultCurves::InletVane[p - 1], f * f, 0.0011) << p;
    }
    EXPECT_EQ(DefaultCurves::OutletDamper[5], 0.1767);
}

} // namespace
