/*
 * Tests the pure functions of CalculatorFormulas: English horsepower, torque, speed, slip, Ohm's
 * law and three-phase results, their metric versions, the empty result for non-finite outcomes,
 * and the input corrections. Each result is an optional value; the test checks has_value before
 * comparing the number within a per-case tolerance. The cases are lambdas in tables, so one loop
 * runs them all and reports each failure by its name.
 */
#include "CalculatorFormulas.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace CalculatorFormulas;

namespace {

// The largest finite double, used to push products past the finite range.
constexpr double kMax = std::numeric_limits<double>::max();

struct FormulaCase {
    std::string name;
    // The call is held in a lambda so it runs inside the loop and any failure is reported under
    // the case name.
    std::function<Result()> compute;
    double expected;
    double tolerance;
};

TEST(Formulas, WorkedExamplesOfTheTrade) {
    // Expected values trace as follows. Fan: 10000 × 2 / (6356 × 0.7) = 4.4952. Pump: 500 × 100 /
    // (3960 × 0.75) = 16.835. Torque: 100 × 5252 / 1750 = 300.1143. Slip: (1800 − 1750) / 1800 ×
    // 100 = 2.7778 %. Volt-amperes: 460 × 100 × 1.732 / 1000 = 79.672. That last value is checked
    // to 1e-9, so the factor must be exactly 1.732 and not the full square root of three.
    const std::vector<FormulaCase> cases = {
        {"fan 10000 CFM at 2 in. wg., eff 0.7",
         [] { return FanHp(10000, 2, FanPressureUnit::InchesOfWater, 0.7); }, 4.4952, 1e-4},
        {"fan in PSFt divides by 33000",
         [] { return FanHp(33000, 1, FanPressureUnit::PoundsPerSquareFoot, 1); }, 1.0, 1e-12},
        {"fan in PSI divides by 229",
         [] { return FanHp(229, 1, FanPressureUnit::PoundsPerSquareInch, 0.5); }, 2.0, 1e-12},
        {"pump 500 GPM at 100 ft, eff 0.75",
         [] { return PumpHp(500, 100, PumpPressureUnit::FeetOfWater, 1, 0.75); }, 16.8350, 1e-4},
        {"pump at 43.3 PSI divides by 1713 x 0.75",
         [] { return PumpHp(500, 43.3, PumpPressureUnit::PoundsPerSquareInch, 1, 0.75); }, 16.8515,
         1e-4},
        {"pump specific gravity scales the power",
         [] { return PumpHp(500, 100, PumpPressureUnit::FeetOfWater, 1.2, 0.75); }, 20.2020, 1e-4},
        {"rotating 10 lb-ft at 5252 RPM", [] { return RotatingHp(10, 5252); }, 10.0, 1e-12},
        {"linear 100 lbs at 1000 ft/min", [] { return LinearHp(100, 1000); }, 3.0303, 1e-4},
        {"torque of 100 HP at 1750 RPM", [] { return TorqueFromPower(100, 1750); }, 300.1143, 1e-4},
        {"torque of force and radius", [] { return TorqueFromForce(100, 10); }, 1000.0, 1e-12},
        {"average acceleration torque", [] { return AverageAccelerationTorque(100, 50, 10); }, 45.0,
         1e-12},
        {"60 Hz, 4 poles", [] { return SynchronousSpeed(60, 4); }, 1800.0, 1e-12},
        {"60 Hz, 6 poles", [] { return SynchronousSpeed(60, 6); }, 1200.0, 1e-12},
        {"slip 1800 / 1750", [] { return Slip(1800, 1750).percent; }, 2.7778, 1e-4},
        {"slip of equal speeds", [] { return Slip(1500, 1500).percent; }, 0.0, 0.0},
        {"resistance", [] { return Resistance(24, 10); }, 2.4, 1e-12},
        {"current", [] { return Current(24, 2.4); }, 10.0, 1e-12},
        {"voltage", [] { return Voltage(10, 2.4); }, 24.0, 1e-12},
        {"volt-amperes at 460 V, 100 A",
         [] { return ThreePhase(ThreePhaseQuantity::VoltAmperes, 460, 100, 0, 0, 0); }, 79.672,
         1e-9},
        {"amperes of 100 kW at 460 V",
         [] { return ThreePhase(ThreePhaseQuantity::Amperes, 460, 0, 100, 0.8, 0.85); }, 184.5803,
         1e-4},
        {"efficiency",
         [] { return ThreePhase(ThreePhaseQuantity::Efficiency, 460, 150, 100, 0.8, 0); }, 1.0459,
         1e-4},
        {"power factor",
         [] { return ThreePhase(ThreePhaseQuantity::PowerFactor, 460, 150, 100, 0, 0.85); }, 0.9844,
         1e-4},
        {"horse power",
         [] { return ThreePhase(ThreePhaseQuantity::Horsepower, 460, 150, 0, 0.8, 0.85); },
         108.9349, 1e-4},
        {"kW", [] { return ThreePhase(ThreePhaseQuantity::Kilowatts, 460, 150, 0, 0.8, 0.85); },
         81.2654, 1e-4},
    };
    for (const FormulaCase& c : cases) {
        const Result r = c.compute();
        // The ASSERT stops the test at the first empty result, and the remaining cases do not run.
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_NEAR(*r, c.expected, c.tolerance) << c.name;
    }
}

TEST(Formulas, MetricConvertsAroundTheEnglishFormula) {
    // Each expected value is the metric input converted to English units, passed through the
    // English formula and multiplied by 0.746 to give kW. For example, the fan at 1 kPa is
    // 35.314666721 CFM × 4.014735773 in. wg. / 6356 × 0.746.
    const std::vector<FormulaCase> cases = {
        // 10 kW / 0.7457 (the motor factor, not 0.746) x 5252 / 1500 x 1.355817948.
        {"torque of 10 kW at 1500 RPM", [] { return TorqueNmFromPower(10, 1500); }, 63.6606, 1e-4},
        {"torque of 100 N at 10 m", [] { return TorqueNmFromForce(100, 10); }, 1000.0, 1e-5},
        {"average acceleration torque in Nm",
         [] { return AverageAccelerationTorqueNm(100, 50, 10); }, 45.0, 1e-6},
        // 1000 m3/min = 35314.67 CFM; 50 Pa = 0.2007 in. wg.; HP x 0.746.
        {"fan 1000 m3/min at 50 Pa",
         [] { return FanKw(1000, 50, MetricPressureUnit::Pascal, 0.95); }, 0.87582, 1e-5},
        {"fan at 1 cm wg equals 0.3937 in. wg.",
         [] { return FanKw(1, 1, MetricPressureUnit::CentimetersOfWater, 1); },
         35.314666721 * 0.393700787 / 6356 * 0.746, 1e-12},
        {"fan at 1 kPa", [] { return FanKw(1, 1, MetricPressureUnit::Kilopascal, 1); },
         35.314666721 * 4.014735773 / 6356 * 0.746, 1e-12},
        {"fan at 1 mBar", [] { return FanKw(1, 1, MetricPressureUnit::Millibar, 1); },
         35.314666721 * 0.401473577 / 6356 * 0.746, 1e-12},
        {"pump 1 m3/min at 100 cm wg",
         [] { return PumpKw(1, 100, MetricPressureUnit::CentimetersOfWater, 1, 1); },
         264.179434502 * 3.2808399 / 3960 * 0.746, 1e-9},
        {"pump at 1 kPa with gravity 2",
         [] { return PumpKw(1, 1, MetricPressureUnit::Kilopascal, 2, 0.5); },
         264.179434502 * 0.334561 * 2 / (0.5 * 3960) * 0.746, 1e-12},
        {"pump at 1 Pa", [] { return PumpKw(1, 1, MetricPressureUnit::Pascal, 1, 1); },
         264.179434502 * 0.000334561 / 3960 * 0.746, 1e-12},
        {"pump at 1 mBar", [] { return PumpKw(1, 1, MetricPressureUnit::Millibar, 1, 1); },
         264.179434502 * 0.033456131 / 3960 * 0.746, 1e-12},
        {"rotating 10 Nm at 1500 RPM", [] { return RotatingKw(10, 1500); }, 1.57146, 1e-5},
        {"linear 100 N at 1000 m/min", [] { return LinearKw(100, 1000); }, 1.66734, 1e-5},
    };
    for (const FormulaCase& c : cases) {
        const Result r = c.compute();
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_NEAR(*r, c.expected, c.tolerance) << c.name;
    }
}

TEST(Formulas, NonFiniteResultsAreEmpty) {
    // Division by zero, 0/0 and overflow all give an empty result rather than infinity or NaN, and
    // the metric functions behave the same way.
    const std::vector<std::pair<std::string, std::function<Result()>>> cases = {
        {"resistance at 0 A", [] { return Resistance(24, 0); }},
        {"current through 0 ohm", [] { return Current(24, 0); }},
        {"0 V over 0 ohm is NaN", [] { return Current(0, 0); }},
        {"torque at 0 RPM", [] { return TorqueFromPower(100, 0); }},
        {"0 poles", [] { return SynchronousSpeed(60, 0); }},
        {"slip of two zero speeds", [] { return Slip(0, 0).percent; }},
        {"amperes at 0 V",
         [] { return ThreePhase(ThreePhaseQuantity::Amperes, 0, 0, 90, 0.8, 0.85); }},
        {"efficiency at 0 A",
         [] { return ThreePhase(ThreePhaseQuantity::Efficiency, 400, 0, 90, 0.8, 0.85); }},
        {"power factor at 0 V",
         [] { return ThreePhase(ThreePhaseQuantity::PowerFactor, 0, 150, 90, 0.8, 0.85); }},
        {"overflowing product", [] { return TorqueFromForce(kMax, 10); }},
        {"overflowing metric power", [] { return RotatingKw(kMax, kMax); }},
        {"metric torque at 0 RPM", [] { return TorqueNmFromPower(10, 0); }},
    };
    for (const auto& [name, compute] : cases) {
        EXPECT_FALSE(compute().has_value()) << name;
    }
}

TEST(Formulas, SlipTellsWhenFullLoadExceedsSynchronousSpeed) {
    // The flag separates this failure from the zero-speed one below, since both leave the percent
    // empty.
    const SlipResult reversed = Slip(1800, 1850);
    EXPECT_TRUE(reversed.fullLoadAboveSynchronous);
    EXPECT_FALSE(reversed.percent.has_value());

    const SlipResult zero = Slip(0, 0);
    EXPECT_FALSE(zero.fullLoadAboveSynchronous);
    EXPECT_FALSE(zero.percent.has_value());
}

struct CorrectionCase {
    double entered;
    double used;
    bool changed;
};

// Runs a correction function over a table and checks both the value it uses and whether it reports
// a change.
void expectCorrections(const char* what, Correction (*correct)(double),
                       const std::vector<CorrectionCase>& cases) {
    for (const CorrectionCase& c : cases) {
        const Correction r = correct(c.entered);
        EXPECT_DOUBLE_EQ(r.value, c.used) << what << " " << c.entered;
        EXPECT_EQ(r.changed, c.changed) << what << " " << c.entered;
    }
}

TEST(Formulas, EfficiencyIsClampedToTenthAndOne) {
    // Values outside 0.1 to 1 move to the nearer bound, so a percent such as 75 becomes 1.0. NaN
    // also becomes 0.1 and counts as changed.
    expectCorrections("efficiency", ClampEfficiency,
                      {{75, 1.0, true},
                       {1.0, 1.0, false},
                       {1.01, 1.0, true},
                       {0.1, 0.1, false},
                       {0.09, 0.1, true},
                       {0, 0.1, true},
                       {std::numeric_limits<double>::quiet_NaN(), 0.1, true},
                       {0.85, 0.85, false}});
}

TEST(Formulas, SpeedNotAboveZeroBecomesOne) {
    // Any value above zero is kept, however small, so 0.001 stays as it is.
    expectCorrections(
        "speed", CorrectSpeed,
        {{0, 1.0, true}, {-5, 1.0, true}, {0.001, 0.001, false}, {1750, 1750, false}});
}

TEST(Formulas, PolesAreEvenAtLeastTwoAtMostNinetyEight) {
    // The nearest integer decides. If it is even and within 2 to 98, the entered value is used
    // unchanged. If it is odd, the value moves up to the next even number, e.g. 7.4 → 7 → 8. The
    // exception is 99, which would become 100 and is held at 98 instead. Anything whose nearest
    // integer is below 2 becomes 2.
    expectCorrections("poles", CorrectPoles,
                      {
                          {4, 4, false},
                          {5, 6, true},
                          {99, 98, true},
                          {98, 98, false},
                          {1, 2, true},
                          {0, 2, true},
                          {-3, 2, true},
                          {1.2, 2, true},    // nearest 1 is odd
                          {4.4, 4.4, false}, // nearest 4 is even: the entered value is used
                          {4.5, 4.5, false}, // tie goes to 4
                          {5.5, 5.5, false}, // tie goes to 6
                          {6.5, 6.5, false}, // tie goes to 6
                          {7.4, 8, true},
                          {98.6, 98, true}, // nearest 99 would become 100
                      });
}

} // namespace
