// Refresh and clear of the result slots on a real project: which system and figures reach
// which slot, the texts that come from the window lists and the setup, and the guards.

#include "QfnEnergyUiHelper.h"
#include "ResultsTestSupport.h"

using namespace resultstest;

namespace {

const ResultSlot& at(const ResultTexts& t, int slot) {
    return t.resultSlots[static_cast<std::size_t>(slot)];
}

class RefreshResultsTest : public ::testing::Test {
protected:
    WorkflowFixture w;

    ResultTexts refresh(int index = 1) {
        const std::optional<ResultTexts> t =
            refreshResults(w.project, index, 3, w.preferences, w.switches);
        EXPECT_TRUE(t.has_value());
        return t.value_or(ResultTexts{});
    }
};

TEST_F(RefreshResultsTest, RefusesAnIndexOrMethodOutOfRange) {
    for (const int index : {0, -1, 2, 251}) {
        EXPECT_FALSE(refreshResults(w.project, index, 3, w.preferences, w.switches)) << index;
    }
    for (const int method : {1, 7}) {
        EXPECT_FALSE(refreshResults(w.project, 1, method, w.preferences, w.switches)) << method;
    }
    for (int method = 2; method <= 6; ++method) {
        EXPECT_TRUE(refreshResults(w.project, 1, method, w.preferences, w.switches)) << method;
    }
}

// The refresh brings the system up to date with the project first and gives up with it.
TEST_F(RefreshResultsTest, RefusesASystemThatCannotTakeTheProjectSettings) {
    w.system(1).SetFlowType(9); // no curve slot for it
    EXPECT_FALSE(refreshResults(w.project, 1, 3, w.preferences, w.switches));
}

TEST_F(RefreshResultsTest, WritesEverySlotButTheSystemsTreeAggregates) {
    const ResultTexts t = refresh();
    for (int slot = 0; slot < ResultSlotCount; ++slot) {
        EXPECT_EQ(at(t, slot).written, slot >= 2) << slot;
    }
}

// Three identical units: the "All" slots carry three times the single ones, the yearly
// columns land in their own slots, and the project slots hold the totals of both systems.
TEST_F(RefreshResultsTest, FiguresOfTheSystemAndTheProjectReachTheirSlots) {
    w.system(1).SetNumberOfSystems(3);
    w.system(1).SetDriveInstallationCost(500);
    w.systemCount = 2;
    TQfnEnergySystemAnalysis& s2 = w.system(2);
    s2.ApplyDefaults();
    s2.SetHoursPerDay(24);
    s2.SetDaysPerWeek(7);
    s2.SetWeeksPerYear(52);
    s2.SetMotorPowerHp(40);
    s2.SetMotorEfficiency(95);
    s2.SetUtilityRate(0.1f);
    s2.SetDrivePrice(7000);
    s2.SetFlowType(1);
    ASSERT_TRUE(w.project.PushSettings());

    const ResultTexts t = refresh(1);
    EXPECT_EQ(at(t, 46).text, "8,760 Hrs");
    EXPECT_EQ(at(t, 47).text, "26,280 Hrs");
    EXPECT_EQ(at(t, 5).text, "$ 3,000");
    EXPECT_EQ(at(t, 36).text, "$ 500");
    EXPECT_EQ(at(t, 55).text, "$ 9,000") << "drive cost of all units, year 1";
    EXPECT_EQ(at(t, 62).text, "$ 1,500") << "installation of all units, year 1";
    EXPECT_EQ(at(t, 54).text, "$ 16,000") << "project drive cost, both systems";
    EXPECT_EQ(at(t, 45).text, "3");
    EXPECT_EQ(at(t, 41).text, "20 HP");

    const TQfnEnergySystemAnalysis& s1 = w.system(1);
    const ResultUnit kwh = energyUnit(0, false);
    const DisplayContext c = w.context();
    EXPECT_EQ(at(t, 13).text, energyText(s1.AnnualEnergy(3), kwh, c));
    EXPECT_EQ(at(t, 14).text, energyText(s1.AnnualEnergy(1), kwh, c));
    EXPECT_EQ(at(t, 15).text, energyText(3 * s1.AnnualEnergy(3), kwh, c));
    EXPECT_EQ(at(t, 16).text, energyText(3 * s1.AnnualEnergy(3) + s2.AnnualEnergy(3), kwh, c));
    EXPECT_NE(at(t, 13).text, at(t, 14).text) << "existing and drive rows differ";
    EXPECT_EQ(at(t, 19).text, paybackText(s1.SimplePayback(3), c).text);
    EXPECT_EQ(at(t, 64).text, moneyText(s1.NetSavingsAll(3, 2), c)) << "year 1";
    EXPECT_EQ(at(t, 68).text, moneyText(s1.NetSavingsAll(3, 6), c)) << "year 5";
    EXPECT_EQ(at(t, 63).text, moneyText(s1.NetSavingsAll(3, 7), c)) << "five-year total";
    EXPECT_NE(at(t, 64).text, at(t, 68).text);

    const ResultTexts second = refresh(2);
    EXPECT_EQ(at(second, 84).text, "<No Name>: 002");
    EXPECT_EQ(at(second, 5).text, "$ 7,000");
    EXPECT_EQ(at(second, 54).text, at(t, 54).text) << "project slots do not follow the system";
}

TEST_F(RefreshResultsTest, IdentificationAndSetupTexts) {
    w.system(1).SetCatalogNumber("VX-200");
    w.system(1).SetIsPeak(3, true);
    w.system(1).SetFlowPercentLabel(2, "High");
    ResultTexts t = refresh();
    EXPECT_EQ(at(t, 84).text, "Supply fan");
    EXPECT_EQ(at(t, 85).text, "Fan System");
    EXPECT_EQ(at(t, 34).text, "Flow Control:");
    EXPECT_EQ(at(t, 35).text, "Outlet Damper");
    EXPECT_EQ(at(t, 2).text, "VX-200");
    EXPECT_EQ(at(t, 88).text, "Weight Units: English");
    EXPECT_EQ(at(t, 52).text, "Cumulative (Zero-crossing indicates breakeven point)");
    EXPECT_EQ(at(t, 49).text, "Hours per Day:");
    EXPECT_EQ(at(t, 50).text, "24 hours");
    EXPECT_EQ(at(t, 44).text, "208 V") << "voltage item at position 0";
    EXPECT_EQ(t.dutyCycle[2].alternateRate, "Off-Peak/Alternate");
    EXPECT_EQ(t.dutyCycle[0].alternateRate, "Normal");
    EXPECT_EQ(t.dutyCycle[0].flowPercent, "100");
    EXPECT_EQ(t.dutyCycle[4].flowTime, "24");
    EXPECT_EQ(t.dutyCycle[1].flowPercentLabel, "High");

    w.system(1).SetCatalogNumber("");
    w.system(1).SetMotorVoltage(2);
    w.setPreferences([](SetupFields& f) {
        f.Metric = true;
        f.L3 = false;
    });
    t = refresh();
    EXPECT_EQ(at(t, 2).text, "N/A");
    EXPECT_EQ(at(t, 44).text, "480 V");
    EXPECT_EQ(at(t, 88).text, "Weight Units: Metric");
    EXPECT_EQ(at(t, 6).text, "0 kPa");
    EXPECT_EQ(at(t, 52).text, "Non-Cumulative (Red Circle indicates breakeven point)");
}

TEST_F(RefreshResultsTest, CarbonLineNamesTheSourceAndTheFactorInUse) {
    const QString start =
        "Carbon Dioxide (CO2) savings estimation based on electricity produced from ";
    struct Case {
        int source;
        const char* description;
        bool metric;
        const char* tail;
    };
    const Case cases[] = {
        {0, "", false, "Coal at 0.705 of CO2/Lbs"},
        {1, "", false, "Natural Gas at 0.419 of CO2/Lbs"},
        {3, "Biogas", false, "Biogas at 1.000 of CO2/Lbs"},
        {3, "", true, "User Defined at 1.000 of CO2/Kg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        w.setPreferences([&](SetupFields& f) {
            f.Co2Source = c.source;
            f.Co2Description = QString::fromLatin1(c.description);
            f.Metric = c.metric;
        });
        EXPECT_EQ(at(refresh(), 3).text, start + c.tail);
    }
}

TEST_F(RefreshResultsTest, FlowControlAndTypeTextsComeFromTheOfferedLists) {
    struct Case {
        int application;
        int flowType;
        const char* type;
        const char* flow;
    };
    const Case cases[] = {
        {0, 0, "Fan System", "Inlet Vane"},
        {0, 4, "Fan System", "None (Across-the-Line)"},
        {0, 2, "Fan System", "Scroll Damper"}, // the custom title of the setup
        {0, 3, "Fan System", "Custom 2"},      // an empty custom title
        {1, 0, "Pump System", "Throttling Valve"},
        {1, 1, "Pump System", ""}, // the pump list has no outlet damper
        {2, 4, "N/A", "Bypass"},   // cooling towers are not offered in this variant
    };
    w.setPreferences([](SetupFields& f) {
        f.Custom1Title = "Scroll Damper";
        f.Custom2Title.clear();
    });
    ResultFigures figures = readResultFigures(w.project, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.application << "/" << c.flowType);
        figures.applicationType = c.application;
        figures.flowType = c.flowType;
        const ResultTexts t = resultTexts(figures, w.preferences, w.switches);
        EXPECT_EQ(at(t, 85).text, c.type);
        EXPECT_EQ(at(t, 35).text, c.flow);
        EXPECT_EQ(at(t, 34).text, QString(c.flow).isEmpty() ? "" : "Flow Control:");
        EXPECT_TRUE(at(t, 34).written) << "an empty text is written like any other";
    }
}

TEST(RefreshResultsFullVariant, CoolingTowerReadsBypass) {
    WorkflowFixture w{quietSwitches(FeatureSwitches::FullVariant())};
    w.system(1).SetApplicationType(2);
    w.system(1).SetFlowType(4);
    w.system(1).SetNoSpeedControl(true);
    ASSERT_TRUE(w.project.PushSettings());
    const std::optional<ResultTexts> t = refreshResults(w.project, 1, 3, w.preferences, w.switches);
    ASSERT_TRUE(t);
    EXPECT_EQ(at(*t, 85).text, "Cooling Tower System");
    EXPECT_EQ(at(*t, 35).text, "Bypass");
    EXPECT_EQ(at(*t, 34).text, "Flow Control:");
}

TEST(ClearResults, EverySlotReadsNotAvailableInTheDefaultColour) {
    const ResultSlots cleared = clearedResultSlots();
    ASSERT_EQ(cleared.size(), 89U);
    for (const ResultSlot& s : cleared) {
        EXPECT_TRUE(s.written);
        EXPECT_EQ(s.text, "N/A");
        EXPECT_EQ(s.colour, SlotColour::Default);
    }
}

TEST(SystemTreeText, UnnamedSystemsShowTheirIndexInThreeDigits) {
    EXPECT_EQ(systemTreeText("", 7), "<No Name>: 007");
    EXPECT_EQ(systemTreeText("", 250), "<No Name>: 250");
    EXPECT_EQ(systemTreeText("Pump 3", 7), "Pump 3");
}

} // namespace
