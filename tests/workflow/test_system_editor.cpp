// The system editor against a real project: the exit checks with the alert sound, the field
// groups and derived motor values, store and load through the scratch record, the Step 2
// values reaching every system, and add, update and remove with the 250 limit.

#include "DefaultCurves.h"
#include "EditorTestSupport.h"
#include "MotorDefaults.h"
#include "ProjectReadBuffer.h"

#include <tuple>

using namespace editortest;

namespace {

using Button = MessageService::Button;

// Every input of the editor and of Step 2 away from its default, as the fields show it.
EditorValues everyInputChanged(const EditorValues& shown) {
    // Starts from what the fields show, so parameters not listed below keep their shown texts.
    // Every other input gets a value unlike its default, in the format the field itself would
    // show.
    EditorValues v = shown;
    const std::pair<int, const char*> numbers[] = {
        {1, "20"},      {2, "5"},    {3, "50"},     {4, "0.085"},  {5, "0.045"},  {6, "12.50"},
        {7, "1,500.0"}, {8, "75.0"}, {9, "96.0"},   {10, "93.6"},  {12, "4,500"}, {13, "1.25"},
        {14, "750"},    {15, "3"},   {36, "12.5"},  {37, "6,000"}, {92, "35.5"},  {93, "0.9"},
        {94, "2"},      {95, "900"}, {96, "1,780"}, {97, "1"},
    };
    for (const auto& [n, text] : numbers) {
        v.text(n) = QString::fromLatin1(text);
    }
    // The duty cycle still passes the check: the flows have no repeated non-zero value, and 5 + 10
    // + 10 + 20 + 20 + 10 + 10 + 5 + 5 + 5 = 100.
    const std::array<int, 10> flows{95, 85, 75, 65, 55, 45, 35, 25, 15, 0};
    const std::array<int, 10> times{5, 10, 10, 20, 20, 10, 10, 5, 5, 5};
    for (int row = 1; row <= 10; ++row) {
        v.text(flowParameter(row)) = QString::number(flows[row - 1]);
        v.text(timeParameter(row)) = QString::number(times[row - 1]);
        v.rowLabel[row - 1] = QStringLiteral("Point %1").arg(row);
    }
    v.alternateRate = {false, true, false, true, false, false, false, false, true, false};
    v.utilityName = "Metro Power";
    v.demandUnit = 1;
    v.projectIncentiveOneTime = false;
    v.systemName = "Boiler feed";
    v.applicationType = ApplicationPump;
    v.pumpFlowControl = 2;
    v.hoursPerYear = true;
    v.incentiveUnit = 1;
    v.incentiveOneTime = false;
    v.voltage = 2;
    v.catalogNumber = "VFD-75-480";
    v.automaticCatalogReference = true;
    v.bypassRequired = true;
    return v;
}

// Loops over every bound parameter instead of a fixed list, so a newly bound field is covered
// without changing this helper. The non-numeric inputs are then compared one by one.
void expectSameInputs(const EditorValues& loaded, const EditorValues& stored) {
    for (const int n : boundParameters()) {
        EXPECT_EQ(loaded.text(n), stored.text(n)) << "parameter " << n;
    }
    EXPECT_EQ(loaded.rowLabel, stored.rowLabel);
    EXPECT_EQ(loaded.alternateRate, stored.alternateRate);
    EXPECT_EQ(loaded.utilityName, stored.utilityName);
    EXPECT_EQ(loaded.demandUnit, stored.demandUnit);
    EXPECT_EQ(loaded.projectIncentiveOneTime, stored.projectIncentiveOneTime);
    EXPECT_EQ(loaded.systemName, stored.systemName);
    EXPECT_EQ(loaded.applicationType, stored.applicationType);
    EXPECT_EQ(loaded.pumpFlowControl, stored.pumpFlowControl);
    EXPECT_EQ(loaded.hoursPerYear, stored.hoursPerYear);
    EXPECT_EQ(loaded.incentiveUnit, stored.incentiveUnit);
    EXPECT_EQ(loaded.incentiveOneTime, stored.incentiveOneTime);
    EXPECT_EQ(loaded.voltage, stored.voltage);
    EXPECT_EQ(loaded.catalogNumber, stored.catalogNumber);
    EXPECT_EQ(loaded.automaticCatalogReference, stored.automaticCatalogReference);
    EXPECT_EQ(loaded.bypassRequired, stored.bypassRequired);
}

class StoreLoadTest : public ::testing::TestWithParam<bool> {};

// Store, then forget everything, then load: every input comes back as it was typed.
TEST_P(StoreLoadTest, EveryInputSurvivesStoreAndLoad) {
    const bool powerInKw = GetParam();
    EditorFixture f(fullSwitches());
    f.project.SetPowerInKw(powerInKw);
    const EditorValues typed = everyInputChanged(f.editor.values());
    f.editor.values() = typed;
    f.systemCount = 1;
    ASSERT_TRUE(f.editor.storeSystem(1));
    EXPECT_TRUE(f.modified);

    const TQfnEnergySystem& s = f.system(1);
    EXPECT_EQ(s.SystemName(), "Boiler feed");
    EXPECT_EQ(s.ApplicationType(), ApplicationPump);
    EXPECT_EQ(s.FlowType(), 2);
    EXPECT_FALSE(s.NoSpeedControl());
    // The power is stored in the project's unit. The typed 75.0 therefore reads back unchanged in
    // kW or in hp, whichever the test instance uses.
    EXPECT_FLOAT_EQ(powerInKw ? s.MotorPowerKw() : s.MotorPowerHp(), 75.0f);
    // Each getter reflects its typed input. The hours switch stored as 1 gives parameter 37's
    // 6000. IsPeak is 1-based, so IsPeak(2) reads alternateRate[1]. Incentive unit 1 appears as
    // the per value, and the cleared one-time flags appear as interval 0.
    EXPECT_EQ(s.HoursSelection(), 1);
    EXPECT_EQ(s.HoursPerYear(), 6000);
    EXPECT_EQ(s.DemandUnit(), 1);
    EXPECT_TRUE(s.IsPeak(2));
    EXPECT_FALSE(s.IsPeak(3));
    EXPECT_EQ(s.MotorVoltage(), 2) << "the item position, not the voltage";
    EXPECT_EQ(s.MotorPowerRebatePer(), 1);
    EXPECT_EQ(s.MotorPowerRebateInterval(), 0);
    EXPECT_FLOAT_EQ(s.MotorPowerRebate(), 35.5f);
    EXPECT_FLOAT_EQ(s.MotorFla(), 96.0f);
    EXPECT_FLOAT_EQ(s.MinimumHead(), 12.5f);
    EXPECT_FLOAT_EQ(s.UtilityRate(), 0.085f);
    EXPECT_FLOAT_EQ(s.DrivePrice(), 4500.0f);
    EXPECT_EQ(s.MotorRpm(), 1780);
    EXPECT_EQ(s.FlowPercent(1), 95);
    EXPECT_EQ(s.FlowTime(4), 20);
    EXPECT_EQ(s.FlowPercentLabel(10), "Point 10");
    EXPECT_EQ(s.UtilityName(), "Metro Power");
    EXPECT_EQ(s.CatalogNumber(), "VFD-75-480");
    EXPECT_TRUE(s.AutoSearchDrive());
    EXPECT_EQ(s.BypassRequired(), 1);
    // The project-level incentive comes from parameter 7, whose typed text "1,500.0" reads as
    // 1500. Its interval is 0 because projectIncentiveOneTime was cleared.
    EXPECT_EQ(f.project.IncentiveRebateInterval(), 0);
    EXPECT_FLOAT_EQ(f.project.IncentiveRebate(), 1500.0f);

    // Nothing left in the fields or the parameters; the utility name is the project's and
    // stays in its Step 2 field.
    f.editor.values() = EditorValues{};
    // The utility name has to be put back before loading, because loading a system does not refill
    // it.
    f.editor.values().utilityName = typed.utilityName;
    ASSERT_TRUE(f.editor.loadSystem(1));
    expectSameInputs(f.editor.values(), typed);
    EXPECT_TRUE(f.editor.editMode());
}

// Each StoreLoadTest runs once with the power in hp and once in kW, and the instances are named Hp
// and Kw.
INSTANTIATE_TEST_SUITE_P(PowerUnits, StoreLoadTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? std::string("Kw") : std::string("Hp");
                         });

TEST(StoreSystem, WritesAndMarksTheProjectOnlyWhenSomethingDiffers) {
    EditorFixture f(fullSwitches());
    f.systemCount = 1;
    f.editor.values().systemName = "Supply fan";
    // The first store changes the system name and so marks the project modified. Storing the same
    // values again leaves the flag cleared.
    ASSERT_TRUE(f.editor.storeSystem(1));
    EXPECT_TRUE(f.modified);

    f.modified = false;
    ASSERT_TRUE(f.editor.storeSystem(1));
    EXPECT_FALSE(f.modified) << "nothing changed";

    f.editor.values().text(12) = "3,100";
    ASSERT_TRUE(f.editor.storeSystem(1));
    EXPECT_TRUE(f.modified);
    EXPECT_FLOAT_EQ(f.system(1).DrivePrice(), 3100.0f);
    // Prices go up to 1,000,000: none is cut to what 16 bits hold.
    f.editor.values().text(12) = "250,000";
    f.editor.values().text(14) = "80,000.4";
    ASSERT_TRUE(f.editor.storeSystem(1));
    EXPECT_FLOAT_EQ(f.system(1).DrivePrice(), 250000.0f);
    EXPECT_FLOAT_EQ(f.system(1).DriveInstallationCost(), 80000.0f);
    // Only indexes from 1 to 250 can be stored. Both 0 and 251 are refused.
    EXPECT_FALSE(f.editor.storeSystem(0));
    EXPECT_FALSE(f.editor.storeSystem(251));
}

TEST(StoreSystem, FlowTypeFollowsTheListOfTheType) {
    struct Case {
        int type;
        int fanCode;
        int pumpCode;
        int flowType;
    };
    // A fan stores its list code directly, and no selection (-1) gives 3. For a pump, code 0 gives
    // 0 and -1 gives 3. A cooling tower always gets 4, whatever either list holds. NoSpeedControl
    // is true exactly when the flow type is 4.
    const Case cases[] = {
        {ApplicationFan, 1, 0, 1},          {ApplicationFan, 4, 0, 4},
        {ApplicationFan, -1, 0, 3}, // nothing selected
        {ApplicationPump, 1, 0, 0},         {ApplicationPump, 1, -1, 3},
        {ApplicationCoolingTower, 1, 0, 4}, // a cooling tower has no choice
    };
    // One fixture serves every case, so each store overwrites system 1 with the case's type and
    // codes.
    EditorFixture f(fullSwitches());
    f.systemCount = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.fanCode << " " << c.pumpCode);
        f.editor.selectApplicationType(c.type);
        f.editor.values().fanFlowControl = c.fanCode;
        f.editor.values().pumpFlowControl = c.pumpCode;
        f.editor.storeSystem(1);
        EXPECT_EQ(f.system(1).FlowType(), c.flowType);
        EXPECT_EQ(f.system(1).NoSpeedControl(), c.flowType == 4);
        EXPECT_EQ(f.system(1).ApplicationType(), c.type);
    }
}

// The standard variant neither shows nor takes full-load amps and voltage.
TEST(StoreSystem, AmpsAndVoltageStayWhenTheVariantHidesThem) {
    // Under the standard switches, the typed 99.0 amps and voltage item 0 do not reach the system,
    // which keeps 12.5 and 2. Under the full switches the same kind of input is stored.
    EditorFixture f(standardSwitches());
    f.systemCount = 1;
    f.system(1).SetMotorFla(12.5f);
    f.system(1).SetMotorVoltage(2);
    f.editor.values().text(9) = "99.0";
    f.editor.values().voltage = 0;
    f.editor.storeSystem(1);
    EXPECT_FLOAT_EQ(f.system(1).MotorFla(), 12.5f);
    EXPECT_EQ(f.system(1).MotorVoltage(), 2);

    EditorFixture full(fullSwitches());
    full.systemCount = 1;
    full.editor.values().text(9) = "99.0";
    full.editor.values().voltage = 1;
    full.editor.storeSystem(1);
    EXPECT_FLOAT_EQ(full.system(1).MotorFla(), 99.0f);
    EXPECT_EQ(full.system(1).MotorVoltage(), 1);
}

TEST(LoadSystem, ACoolingTowerHasNoFlowControl) {
    EditorFixture f(fullSwitches());
    f.systemCount = 1;
    f.system(1).SetApplicationType(ApplicationCoolingTower);
    f.system(1).SetFlowType(2);
    // Loading corrects a cooling tower's stored flow type 2 to 4 in the system itself and shows
    // the wet-bulb captions. Index 2 fails to load because systemCount is 1.
    ASSERT_TRUE(f.editor.loadSystem(1));
    EXPECT_EQ(f.system(1).FlowType(), 4);
    EXPECT_TRUE(f.system(1).NoSpeedControl());
    EXPECT_TRUE(f.editor.applicationPanels().wetBulbCaptions);
    EXPECT_FALSE(f.editor.loadSystem(2)) << "not in use";
}

class ExitCheckTest : public ::testing::TestWithParam<Variant> {
protected:
    // The fixture is built from the switches of the variant the test instance runs with, so every
    // ExitCheckTest runs under both the standard and the full switches.
    EditorFixture f{GetParam().switches()};
};

TEST_P(ExitCheckTest, MotorPowerIsBoundInTheProjectsUnitWithTheAlert) {
    // The fake message service counts the alert sounds. Each clamp adds one beep and an in-range
    // value adds none, so the count rises to 2 and then stays there.
    f.type(8, "6000");
    EXPECT_EQ(f.text(8), "5,000.0");
    EXPECT_EQ(f.messages.beeps, 1);

    f.project.SetPowerInKw(true);
    f.type(8, "6000");
    EXPECT_EQ(f.text(8), "3,730.0");
    EXPECT_EQ(f.messages.beeps, 2);
    f.type(8, "3,500");
    EXPECT_EQ(f.text(8), "3,500.0");
    EXPECT_EQ(f.messages.beeps, 2) << "in range: no alert";
}

TEST_P(ExitCheckTest, APastedNonNumberBecomesTheMinimum) {
    // The paste of "twenty" becomes "0", and leaving the field raises that to parameter 8's
    // minimum of 0.2. The same happens with parameter 1, whose minimum is 1. Each clamp beeps
    // once.
    f.type(8, pastedText(KeyFilter::Number, "twenty"));
    EXPECT_EQ(f.text(8), "0.2");
    EXPECT_EQ(f.messages.beeps, 1);
    f.type(1, pastedText(KeyFilter::Number, "all day"));
    EXPECT_EQ(f.text(1), "1");
    EXPECT_EQ(f.messages.beeps, 2);
}

// The per-unit maximum applies while the amount is per power unit; a new unit re-checks
// the amount but does not restore what was typed.
TEST(IncentiveUnit, TheAmountIsCheckedAgainstTheMaximumOfTheUnit) {
    EditorFixture f(fullSwitches());
    // In unit 0 the maximum is 250. Switching to unit 1 does not bring back the typed 300, and
    // since 250 is within unit 1's range there is no beep. A new 300 then passes, and switching
    // back to unit 0 clamps it again with a second beep.
    f.type(92, "300");
    EXPECT_EQ(f.text(92), "250.0");
    EXPECT_EQ(f.messages.beeps, 1);

    f.editor.incentiveUnitChanged(1);
    EXPECT_EQ(f.text(92), "250.0");
    EXPECT_EQ(f.messages.beeps, 1);

    f.type(92, "300");
    EXPECT_EQ(f.text(92), "300.0");
    EXPECT_EQ(f.messages.beeps, 1);
    f.editor.incentiveUnitChanged(0);
    EXPECT_EQ(f.text(92), "250.0");
    EXPECT_EQ(f.messages.beeps, 2);
    // The incentive counts as a price here, and its clamped change sets the automatic-search flag.
    EXPECT_TRUE(f.editor.autoSearchChanged()) << "a changed price";
}

TEST(FieldGroups, AChangedPowerDerivesEfficiencyAndAmps) {
    EditorFixture f(fullSwitches());
    // Voltage item 0 is 208 V. So 50 hp gives 65 A from the 460 V table times the factor 2.2,
    // which is 143.0. The efficiency comes from the motor efficiency default for that power.
    f.editor.values().voltage = 0; // 208 V
    f.type(8, "50");
    EXPECT_EQ(f.text(10), "94.5") << "the efficiency class of 41 to 100 hp";
    EXPECT_EQ(f.text(9), "143.0") << "65 A at 460 V times 2.2";
    EXPECT_FALSE(f.editor.autoSearchChanged());

    // Leaving the power unchanged keeps what the user typed since.
    f.editor.values().text(10) = "91.0";
    f.editor.values().text(9) = "120.0";
    // "50.0" is the same power the field already held, so leaving it derives nothing and keeps the
    // user's own efficiency and amps.
    f.type(8, "50.0");
    EXPECT_EQ(f.text(10), "91.0");
    EXPECT_EQ(f.text(9), "120.0");

    // Above the amps table the field keeps what it holds.
    f.type(8, "1,500");
    EXPECT_EQ(f.text(9), "120.0");
}

TEST(FieldGroups, TheStandardVariantDerivesNothing) {
    EditorFixture f(standardSwitches());
    // The standard switches derive no motor values, so the efficiency and amps texts stay as they
    // were before the power changed.
    const QString efficiency = f.text(10);
    const QString amps = f.text(9);
    f.type(8, "50");
    EXPECT_EQ(f.text(10), efficiency);
    EXPECT_EQ(f.text(9), amps);
}

TEST(FieldGroups, ChangesDecideTheAutomaticSearchFlag) {
    EditorFixture f(fullSwitches());
    struct Step {
        int parameter;
        const char* text;
        bool flag;
    };
    // Efficiency and price changes set it, motor data changes clear it; unchanged
    // values leave it.
    const Step steps[] = {{10, "90", true},  {94, "1", false}, {12, "3,000", false},
                          {95, "500", true}, {96, "4", true},  {96, "1,200", false},
                          {93, "0.5", true}, {97, "2", false}, {92, "10", true}};
    // All the steps run on one editor in order, so each step's expected flag follows from the flag
    // the step before it left.
    for (const Step& s : steps) {
        f.type(s.parameter, s.text);
        EXPECT_EQ(f.editor.autoSearchChanged(), s.flag) << s.parameter << " " << s.text;
    }
}

TEST_P(ExitCheckTest, LeavingADutyCycleFieldRechecksSilently) {
    f.editor.selectApplicationType(ApplicationFan);
    f.editor.restoreDutyCycle();
    // Changing row 5's time from 24 to 14 drops the total to 90. The check runs silently, updating
    // the state without showing a message. Row 4's flow set to 80 then matches row 3's 80 and is
    // marked as a duplicate, also silently.
    f.type(timeParameter(5), "14");
    EXPECT_FALSE(f.editor.dutyCycle().valid);
    EXPECT_EQ(f.editor.dutyCycle().totalText, "90%");
    EXPECT_TRUE(f.messages.shown.empty());
    f.type(timeParameter(5), "24");
    EXPECT_TRUE(f.editor.dutyCycle().valid);
    f.type(flowParameter(4), "80");
    EXPECT_EQ(f.editor.dutyCycle().duplicateLabel, "Duplicate");
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST_P(ExitCheckTest, RestoreBringsBackTheDefaultProfileOfTheType) {
    f.setDutyCycle({50, 50, 50, 0, 0, 0, 0, 0, 0, 0}, {30, 30, 30, 0, 0, 0, 0, 0, 0, 0});
    // Application type -1 means no type is selected, so restoring leaves the custom rows in place.
    f.editor.selectApplicationType(-1);
    f.editor.restoreDutyCycle();
    EXPECT_EQ(f.text(flowParameter(1)), "50") << "no type selected: nothing happens";

    // A pump's default profile is the same one that passes the duty-cycle check elsewhere: flows
    // 100 down to 10, and 24 in row 5.
    f.editor.selectApplicationType(ApplicationPump);
    f.editor.restoreDutyCycle();
    EXPECT_TRUE(f.editor.dutyCycle().valid);
    for (int row = 1; row <= 10; ++row) {
        EXPECT_EQ(f.text(flowParameter(row)), QString::number(110 - 10 * row));
    }
    EXPECT_EQ(f.text(timeParameter(5)), "24");
}

TEST_P(ExitCheckTest, NewProjectDefaults) {
    f.editor.values().automaticCatalogReference = true;
    f.editor.values().bypassRequired = true;
    f.editor.values().projectIncentiveOneTime = false;
    f.editor.values().incentiveOneTime = false;
    f.editor.values().voltage = 0;
    f.setDutyCycle({50, 50, 50, 0, 0, 0, 0, 0, 0, 0}, {30, 30, 30, 0, 0, 0, 0, 0, 0, 0});
    // Every flag set just before is reset, the pump's duty cycle is restored over the custom rows,
    // and, where motor data is derived, the amps are recalculated.
    f.editor.applyNewProjectDefaults(ApplicationPump);

    const EditorValues& v = f.editor.values();
    EXPECT_EQ(v.applicationType, ApplicationPump);
    EXPECT_FALSE(v.automaticCatalogReference);
    EXPECT_FALSE(v.bypassRequired);
    EXPECT_TRUE(v.projectIncentiveOneTime);
    EXPECT_TRUE(v.incentiveOneTime);
    EXPECT_EQ(v.text(flowParameter(2)), "90");
    EXPECT_TRUE(f.editor.dutyCycle().valid);
    const bool derives = !f.switches.IsSwitchOff(FeatureSwitch::DefaultMotorData);
    // Voltage item 0 is 208 V, so deriving the amps for 20 hp gives 27 A × 2.2 = 59.4. Without
    // derivation the field shows 4.0.
    EXPECT_EQ(v.text(9), derives ? "59.4" : "4.0") << "20 hp at 208 V";
}

TEST_P(ExitCheckTest, AMultiSystemProjectStartsWithTheFirstOfferedType) {
    // With -1 there is no type given, and the first offered type, the fan, is taken.
    f.editor.applyNewProjectDefaults(-1);
    EXPECT_EQ(f.editor.values().applicationType, ApplicationFan);
}

INSTANTIATE_TEST_SUITE_P(Variants, ExitCheckTest, ::testing::Values(StandardVariant, FullVariant),
                         variantName);

// Every system takes the Step 2 values as soon as they change, so the project totals never
// mix old and new rates.
TEST(UtilityValues, ReachEverySystemWheneverTheyChange) {
    EditorFixture f(fullSwitches());
    // Multi-system mode is switched on before three systems are added under different names, so
    // that every system can be checked afterwards.
    f.editor.setMultiSystem(true);
    for (const char* name : {"A", "B", "C"}) {
        f.editor.values().systemName = name;
        ASSERT_TRUE(f.editor.addSystem().added);
    }
    f.modified = false;

    // Parameter 4 is the utility rate, 6 the demand charge, 13 the demand charge rebate, 5 the
    // alternate rate and 7 the project incentive. The name, demand unit and incentive flag are set
    // directly and sent out with utilityChanged.
    f.type(4, "0.250");
    f.type(6, "7.50");
    f.type(13, "3.00");
    f.type(5, "0.060");
    f.type(7, "2,000.0");
    f.editor.values().utilityName = "Metro Power";
    f.editor.values().demandUnit = 1;
    f.editor.values().projectIncentiveOneTime = false;
    f.editor.utilityChanged();
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(f.system(i).UtilityRate(), 0.25f);
        EXPECT_FLOAT_EQ(f.system(i).DemandCharge(), 7.5f);
        EXPECT_FLOAT_EQ(f.system(i).DemandChargeRebate(), 3.0f);
        EXPECT_FLOAT_EQ(f.system(i).UtilityAlternateRate(), 0.06f);
        EXPECT_EQ(f.system(i).UtilityName(), "Metro Power");
        EXPECT_EQ(f.system(i).DemandUnit(), 1);
    }
    EXPECT_FLOAT_EQ(f.project.IncentiveRebate(), 2000.0f);
    EXPECT_EQ(f.project.IncentiveRebateInterval(), 0);
    EXPECT_TRUE(f.modified);

    f.modified = false;
    // Typing the rate the systems already hold leaves the modified flag cleared.
    f.type(4, "0.250");
    EXPECT_FALSE(f.modified) << "the same rate again changes nothing";

    // Restoring puts back rate 0.100, an empty name, no demand charge, demand unit 0 and incentive
    // interval 1, in the fields and in all three systems, and marks the project modified.
    f.editor.restoreUtility();
    EXPECT_EQ(f.text(4), "0.100");
    EXPECT_TRUE(f.editor.values().utilityName.isEmpty());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(f.system(i).UtilityRate(), 0.1f);
        EXPECT_FLOAT_EQ(f.system(i).DemandCharge(), 0.0f);
        EXPECT_EQ(f.system(i).DemandUnit(), 0);
        EXPECT_EQ(f.system(i).UtilityName(), "");
    }
    EXPECT_EQ(f.project.IncentiveRebateInterval(), 1);
    EXPECT_TRUE(f.modified);
}

TEST(AddSystem, The250thIsAddedAndThe251stRefused) {
    EditorFixture f(fullSwitches());
    f.editor.setMultiSystem(true);
    // Each add returns the new 1-based index, and firstSystem is true only for the first one. The
    // editor's current system follows each new system, so it ends at 250.
    for (int i = 1; i <= 250; ++i) {
        const AddResult added = f.editor.addSystem();
        ASSERT_TRUE(added.added) << i;
        EXPECT_EQ(added.index, i);
        EXPECT_EQ(added.firstSystem, i == 1);
    }
    EXPECT_EQ(f.systemCount, 250);
    EXPECT_EQ(f.editor.currentSystem(), 250);
    EXPECT_TRUE(f.messages.shown.empty());

    // When the limit is reached, the 251st add shows one message and changes nothing: the count
    // stays 250 and the current system stays 3, as set.
    f.editor.setCurrentSystem(3);
    EXPECT_FALSE(f.editor.addSystem().added);
    EXPECT_EQ(f.messages.texts(), QStringList({"Maximum number of systems reached."}));
    EXPECT_EQ(f.systemCount, 250);
    EXPECT_EQ(f.editor.currentSystem(), 3);
}

TEST(AddSystem, ANewSystemTakesWhatTheEditorHolds) {
    EditorFixture f(fullSwitches());
    f.editor.setMultiSystem(true);
    f.editor.values().systemName = "Return fan";
    f.editor.values().text(8) = "40.0";
    // The new system is stored from the editor's current fields: the typed name, and 40.0 as
    // horsepower because the project's unit is hp.
    ASSERT_TRUE(f.editor.addSystem().added);
    EXPECT_EQ(f.system(1).SystemName(), "Return fan");
    EXPECT_FLOAT_EQ(f.system(1).MotorPowerHp(), 40.0f);
    EXPECT_TRUE(f.modified);
}

TEST(AddSystem, AnInvalidDutyCycleIsRefusedWithItsMessage) {
    EditorFixture f(fullSwitches());
    // Row 5's time of 14 makes the total 90. Adding refuses with a single error message that
    // reports the total, and no system is created.
    f.setDutyCycle({100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, {1, 2, 9, 17, 14, 17, 13, 11, 6, 0});
    EXPECT_FALSE(f.editor.addSystem().added);
    EXPECT_EQ(f.systemCount, 0);
    ASSERT_EQ(f.messages.shown.size(), 1U);
    EXPECT_EQ(f.messages.shown[0].kind, MessageService::Kind::Error);
    EXPECT_TRUE(f.messages.shown[0].text.endsWith("equal: 90%"));
}

TEST(UpdateSystem, StoresIntoTheCurrentSystemOnly) {
    EditorFixture f(fullSwitches());
    f.editor.setMultiSystem(true);
    for (const char* name : {"A", "B"}) {
        f.editor.values().systemName = name;
        f.editor.addSystem();
    }
    ASSERT_TRUE(f.editor.loadSystem(1));
    f.editor.setCurrentSystem(1);
    f.editor.values().systemName = "A2";
    EXPECT_TRUE(f.editor.updateSystem());
    EXPECT_EQ(f.system(1).SystemName(), "A2");
    EXPECT_EQ(f.system(2).SystemName(), "B");

    // NoSystem leaves nothing to update. A row 1 time of 50 makes the total 149, so the update is
    // refused and system 1 keeps its stored time of 1.
    f.editor.setCurrentSystem(NoSystem);
    EXPECT_FALSE(f.editor.updateSystem());
    f.editor.setCurrentSystem(1);
    f.editor.values().text(timeParameter(1)) = "50";
    EXPECT_FALSE(f.editor.updateSystem());
    EXPECT_EQ(f.system(1).FlowTime(1), 1);
}

class RemoveTest : public ::testing::Test {
protected:
    // Three systems named A, B and C are added, with C at 30 hp and the others at 20 hp. The
    // modified flag is then cleared, so each test sees only the changes its own removal makes.
    RemoveTest() {
        f.editor.setMultiSystem(true);
        for (const char* name : {"A", "B", "C"}) {
            f.editor.values().systemName = name;
            f.editor.values().text(8) = name == std::string("C") ? "30.0" : "20.0";
            f.editor.addSystem();
        }
        f.modified = false;
    }
    EditorFixture f{fullSwitches()};
};

TEST_F(RemoveTest, RemovingTheSecondOfThreeMovesTheThirdDown) {
    f.editor.setCurrentSystem(2);
    // The queued Yes answers the confirmation. moved lists each record's old and new index, so {3,
    // 2} means C moved into slot 2. The freed record 3 gets new-system defaults, such as the time
    // of 24 in row 5.
    f.messages.answers = {Button::Yes};
    const RemoveResult removed = f.editor.removeSystem();
    ASSERT_TRUE(removed.removed);
    EXPECT_EQ(f.messages.texts(), QStringList({"Delete system?"}));
    EXPECT_EQ(removed.removedIndex, 2);
    EXPECT_EQ(removed.moved, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_FALSE(removed.noneLeft);
    EXPECT_EQ(f.systemCount, 2);
    EXPECT_EQ(f.system(1).SystemName(), "A");
    EXPECT_EQ(f.system(2).SystemName(), "C");
    EXPECT_FLOAT_EQ(f.system(2).MotorPowerHp(), 30.0f);
    EXPECT_EQ(f.system(3).SystemName(), "") << "the last record is a new system again";
    EXPECT_EQ(f.system(3).FlowTime(5), 24);
    EXPECT_EQ(f.editor.currentSystem(), 2);
    EXPECT_TRUE(f.modified);
}

TEST_F(RemoveTest, RemovingTheLastSystemMovesTheCurrentIndex) {
    // Removing the last system moves nothing, and the current index moves down to the new last
    // system, 2.
    f.editor.setCurrentSystem(3);
    f.messages.answers = {Button::Yes};
    const RemoveResult removed = f.editor.removeSystem();
    EXPECT_TRUE(removed.moved.empty());
    EXPECT_EQ(f.editor.currentSystem(), 2);
}

TEST_F(RemoveTest, NothingIsRemovedWithoutASelectionOrAYes) {
    // Without a selection, the removal shows a prompt and asks nothing. With a selection, the
    // queued No answer leaves the count at three and the project unmodified.
    f.editor.setCurrentSystem(NoSystem);
    EXPECT_FALSE(f.editor.removeSystem().removed);
    EXPECT_EQ(f.messages.texts(),
              QStringList({"Please select a system by clicking on the \"System Name\""}));

    f.messages.clearShown();
    f.editor.setCurrentSystem(1);
    f.messages.answers = {Button::No};
    EXPECT_FALSE(f.editor.removeSystem().removed);
    EXPECT_EQ(f.systemCount, 3);
    EXPECT_FALSE(f.modified);
}

TEST_F(RemoveTest, RemovingEverySystem) {
    // Removing at index 1 three times empties the project, and noneLeft is true only on the last
    // removal. After that the current system is NoSystem, and a further removal only shows a
    // message.
    for (int left = 3; left >= 1; --left) {
        f.editor.setCurrentSystem(1);
        f.messages.answers = {Button::Yes};
        EXPECT_EQ(f.editor.removeSystem().noneLeft, left == 1);
    }
    EXPECT_EQ(f.systemCount, 0);
    EXPECT_EQ(f.editor.currentSystem(), NoSystem);
    f.messages.clearShown();
    EXPECT_FALSE(f.editor.removeSystem().removed);
    EXPECT_EQ(f.messages.texts(), QStringList({"No systems have been defined"}));
}

TEST(OpenedProjectData, TheFilesValuesAreShownAndGivenBackForSaving) {
    EditorFixture f(fullSwitches());
    f.modified = true;
    ProjectReadBuffer read;
    read.customer.projectName = "Mill upgrade";
    read.customer.contact = "Ann Lee";
    read.customer.title = "Engineer";
    read.customer.company = "Acme";
    read.customer.address = "1 Main St";
    read.customer.city = "Springfield";
    read.customer.state = "IL";
    read.customer.zip = "62701";
    read.customer.country = "USA";
    read.customer.areaCode = "217";
    read.customer.telephone = "555-0100";
    read.customer.fax = "555-0101";
    read.customer.email = "ann@example.com";
    read.utilityName = "Metro Power";
    read.projectMode = 1;
    read.demandUnit = 1;
    read.incentiveInterval = 0;
    read.motorPowerRebateInterval = 0;
    read.motorPowerRebatePer = 1;
    read.alternateRate = 0.045;
    read.demandCharge = 12.5;
    read.demandChargeRebate = 1.25;
    read.incentiveRebate = 1500;
    read.motorPowerRebate = 35.5;
    read.utilityRate = 0.085;

    // For this buffer, whose project mode is 1, the call returns 1 and switches on multi-system
    // mode. It also clears the modified flag, because the values were just read from the file.
    EXPECT_EQ(f.editor.showOpenedProjectData(read), 1);
    EXPECT_FALSE(f.modified);
    EXPECT_TRUE(f.editor.multiSystem());
    EXPECT_EQ(f.text(7), "1,500.0");
    EXPECT_EQ(f.text(4), "0.085");
    EXPECT_EQ(f.editor.values().customer.email, "ann@example.com");

    ProjectReadBuffer written;
    f.editor.fillWindowValues(written);
    // std::tie builds tuples of references on both sides, so one == compares every field in the
    // listed order. A field left out of both lists would not be checked.
    const auto same = [](const ProjectReadBuffer& a, const ProjectReadBuffer& b) {
        const CustomerFields& c = a.customer;
        const CustomerFields& d = b.customer;
        return std::tie(c.projectName, c.contact, c.title, c.company, c.address, c.city, c.state,
                        c.zip, c.country, c.areaCode, c.telephone, c.fax, c.email, a.utilityName,
                        a.projectMode, a.demandUnit, a.incentiveInterval,
                        a.motorPowerRebateInterval, a.motorPowerRebatePer, a.alternateRate,
                        a.demandCharge, a.demandChargeRebate, a.incentiveRebate, a.motorPowerRebate,
                        a.utilityRate) ==
               std::tie(d.projectName, d.contact, d.title, d.company, d.address, d.city, d.state,
                        d.zip, d.country, d.areaCode, d.telephone, d.fax, d.email, b.utilityName,
                        b.projectMode, b.demandUnit, b.incentiveInterval,
                        b.motorPowerRebateInterval, b.motorPowerRebatePer, b.alternateRate,
                        b.demandCharge, b.demandChargeRebate, b.incentiveRebate, b.motorPowerRebate,
                        b.utilityRate);
    };
    EXPECT_TRUE(same(written, read));
}

// --- each field of a group against the group's reference field ---

// Entering a field notes the group's reference value (full-load amps for the motor data,
// motor efficiency for the efficiencies, drive price for the prices); leaving compares the
// field's checked value with it.
TEST(FieldGroupReference, EachFieldIsComparedWithItsGroupsReferenceField) {
    struct Case {
        int parameter;
        const char* typed;
        bool flagBefore;
        bool flagAfter;
    };
    // The system holds full-load amps of 4, an efficiency of 95, a drive price of 3000 and zeros
    // elsewhere. A typed value equal to its group's reference leaves the flag as it was. Any other
    // value sets the flag for the price and efficiency groups and clears it for the motor data
    // group.
    const Case cases[] = {
        {95, "3,000", false, false}, // motor price equal to the drive price: no change
        {95, "2,999", false, true},
        {92, "0", false, true}, // the incentive against the drive price
        {94, "4", true, true},  // times rewound equal to the full-load amps
        {97, "0", true, false}, // its own value unchanged, but not the amps
        {93, "0", false, true}, // its own value unchanged, but not the motor's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parameter << " " << c.typed);
        // Each case gets a new fixture, so the flags set by earlier cases cannot carry over.
        EditorFixture f(fullSwitches());
        f.systemCount = 1;
        TQfnEnergySystem& s = f.system(1);
        s.SetMotorFla(4);
        s.SetMotorEfficiency(95);
        s.SetDrivePrice(3000);
        s.SetMotorPrice(0);
        s.SetNumberOfTimesRewound(0);
        s.SetMotorEfficiencyLostPerRewind(0);
        s.SetAutoSearchChanged(c.flagBefore);
        ASSERT_TRUE(f.editor.loadSystem(1));
        f.type(c.parameter, c.typed);
        EXPECT_EQ(f.editor.autoSearchChanged(), c.flagAfter);
    }
}

// --- flow-control codes the type's list does not offer ---

TEST(UnlistedFlowControl, TheSystemKeepsItsCodeUntilTheUserChoosesOne) {
    EditorFixture f(fullSwitches());
    f.systemCount = 2;
    f.system(1).SetApplicationType(ApplicationPump);
    f.system(1).SetFlowType(0); // throttling valve
    f.system(2).SetApplicationType(ApplicationPump);
    f.system(2).SetFlowType(1); // an outlet damper: not a pump's
    // After loading a system whose flow type the pump list lacks, storing with nothing selected
    // (-1) keeps that code. Choosing 4 replaces it and switches off speed control.
    ASSERT_TRUE(f.editor.loadSystem(1));
    ASSERT_TRUE(f.editor.loadSystem(2));
    // The list shows nothing selected for the code it lacks.
    f.editor.values().pumpFlowControl = -1;
    ASSERT_TRUE(f.editor.storeSystem(2));
    EXPECT_EQ(f.system(2).FlowType(), 1);
    f.editor.values().pumpFlowControl = 4;
    ASSERT_TRUE(f.editor.storeSystem(2));
    EXPECT_EQ(f.system(2).FlowType(), 4);
    EXPECT_TRUE(f.system(2).NoSpeedControl());
}

// --- flow-point labels ---

TEST(FlowPointLabels, TheFilesListSeparatorsNeverReachASystem) {
    EditorFixture f(fullSwitches());
    f.systemCount = 1;
    // Commas and semicolons are dropped from the labels when a system is stored, and a label made
    // only of them becomes empty. The Label key filter and paste follow the same rule, while "=",
    // "[", "]" and "%" are kept.
    f.editor.values().rowLabel[0] = "Fan <1>, 50%; peak";
    f.editor.values().rowLabel[9] = ",;";
    ASSERT_TRUE(f.editor.storeSystem(1));
    EXPECT_EQ(f.system(1).FlowPercentLabel(1), "Fan <1> 50% peak");
    EXPECT_EQ(f.system(1).FlowPercentLabel(10), "");
    EXPECT_EQ(pastedText(KeyFilter::Label, "a,b;c=d[e]"), "abc=d[e]");
    EXPECT_FALSE(keyAccepted(KeyFilter::Label, QLatin1Char(',')));
    EXPECT_TRUE(keyAccepted(KeyFilter::Label, QLatin1Char('%')));
}

} // namespace
