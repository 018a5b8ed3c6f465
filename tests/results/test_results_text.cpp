// The text form of the results for the command line: captions of Step 4 followed by the
// texts the window shows, per system and for the project, in the user's separators.

#include "QfnEnergyUiHelper.h"
#include "ResultsTestSupport.h"
#include "ResultsText.h"

#include <array>

using namespace resultstest;

namespace {

class ResultsTextTest : public ::testing::TestWithParam<Separators> {
protected:
    WorkflowFixture w{standardSwitches(), GetParam()};

    QString slotOf(int index, int slot) {
        const auto t = refreshResults(w.project, index, 3, w.preferences, w.switches);
        return t ? t->resultSlots[static_cast<std::size_t>(slot)].text : QString();
    }
};

TEST_P(ResultsTextTest, SystemCalculationAndProjectOverviewAsTheUserReadsThem) {
    w.setPreferences([](SetupFields& f) { f.L4 = true; });
    const QString text = resultsText(w.project, w.context(), "Plant A");
    const QStringList lines = text.split('\n');

    EXPECT_TRUE(lines.contains("System 1: Supply fan"));
    EXPECT_TRUE(lines.contains("  Type: Fan System"));
    EXPECT_TRUE(lines.contains("  Flow Control: Outlet Damper"));
    EXPECT_TRUE(lines.contains("  Operating Info"));
    EXPECT_TRUE(lines.contains("    Operating Hours: " + w.loc("8,760 Hrs")));
    EXPECT_TRUE(lines.contains("    Estimated Payback Time: " + slotOf(1, 19)));
    EXPECT_TRUE(lines.contains("    Present System: " + slotOf(1, 15)));
    EXPECT_TRUE(slotOf(1, 15).endsWith(" MWh")) << "the figures carry the units of the screen";
    EXPECT_TRUE(lines.contains("  Payback Analysis, Year 1"));
    EXPECT_TRUE(lines.contains("    Equipment Cost: " + w.loc("$ 3,000")));
    EXPECT_TRUE(lines.contains("Project Overview"));
    EXPECT_TRUE(lines.contains("  Project Identification: Plant A"));
    EXPECT_TRUE(lines.contains("  Weight Units: English"));
    EXPECT_TRUE(lines.contains("    Estimated Payback Time: " + slotOf(1, 20)));
    EXPECT_TRUE(lines.contains("    Total Equipment Cost: " + w.loc("$ 3,000")));
    EXPECT_TRUE(lines.contains("  " + slotOf(1, 3)));
    EXPECT_FALSE(text.contains("Note: Does not include")) << "switch 38 is off in this variant";
    for (const QString& line : lines) {
        EXPECT_TRUE(line.isEmpty() || !line.trimmed().isEmpty()) << "a line of blanks";
    }
}

// Years 2 to 5 of the utility rebates appear only with a yearly incentive, as on screen.
TEST_P(ResultsTextTest, RebatesOfLaterYearsOnlyForAYearlyIncentive) {
    const auto rebateLines = [&] {
        return resultsText(w.project, w.context(), "")
            .count(QStringLiteral("\n    Utility Rebates:"));
    };
    w.system(1).SetMotorPowerRebateInterval(1);
    EXPECT_EQ(rebateLines(), 2) << "year 1 and the total";
    w.system(1).SetMotorPowerRebateInterval(0);
    EXPECT_EQ(rebateLines(), 6);
}

// A share or a drive curve that is not flat gets a line under the identification; a
// pure-friction system with a flat drive reads as it always did.
TEST_P(ResultsTextTest, FixedPressureAndDriveCurveOnlyWhenTheSystemHasThem) {
    const std::array<double, 10> falling{97, 96.5, 96, 95.5, 95, 94.5, 94, 93.5, 93, 92.5};
    const struct Case {
        double share;
        bool fallingCurve;
        const char* fixedLine;
        const char* driveLine;
    } cases[] = {
        {0, false, nullptr, nullptr},
        {40, false, "  Fixed Pressure: 40.0 %", nullptr},
        {12.25, false, "  Fixed Pressure: 12.3 %", nullptr},
        {0, true, nullptr,
         "  Drive Efficiency: 97.0; 96.5; 96.0; 95.5; 95.0; 94.5; 94.0; 93.5; 93.0; 92.5 % from "
         "full flow to 10 %"},
    };
    for (const Case& c : cases) {
        w.system(1).SetFixedPressureShare(c.share);
        for (int a = 1; a <= 3; ++a) {
            for (int p = 1; p <= 10; ++p) {
                w.project.SetControlCurve(a, 1, p, c.fallingCurve ? falling[p - 1] : 97.0);
            }
        }
        const QStringList lines = resultsText(w.project, w.context(), "").split('\n');
        const qsizetype identification = lines.indexOf("  System Identification: Supply fan");
        ASSERT_GE(identification, 0);
        QStringList expected;
        for (const char* line : {c.fixedLine, c.driveLine}) {
            if (line != nullptr) {
                // The texts follow the user's separators; "10 %" has none to change.
                expected << w.loc(line);
            }
        }
        EXPECT_EQ(lines.mid(identification + 1, expected.size()), expected) << c.share;
        EXPECT_EQ(lines.value(identification + 1 + expected.size()), "  Operating Info") << c.share;
    }
}

TEST_P(ResultsTextTest, EverySystemThenTheProject) {
    w.systemCount = 2;
    w.system(2).ApplyDefaults();
    w.system(2).SetSystemName("Return fan");
    ASSERT_TRUE(w.project.PushSettings());
    const QString text = resultsText(w.project, w.context(), "");
    const qsizetype first = text.indexOf("System 1: Supply fan");
    const qsizetype second = text.indexOf("System 2: Return fan");
    const qsizetype project = text.indexOf("Project Overview");
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_GT(project, second);
}

TEST_P(ResultsTextTest, WithoutSystemsTheProjectReadsNotAvailable) {
    w.systemCount = 0;
    const QString text = resultsText(w.project, w.context(), "Empty");
    EXPECT_FALSE(text.contains("System 1"));
    EXPECT_TRUE(text.contains("    Estimated Payback Time: N/A\n"));
}

INSTANTIATE_TEST_SUITE_P(Locales, ResultsTextTest, ::testing::Values(English, CommaDecimal),
                         separatorsName);

} // namespace
