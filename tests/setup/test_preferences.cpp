/*
 * Tests UserPreferences, which reads setup choices from a sectioned text store into editable
 * fields, puts them in force in the ParameterTable and the project, and writes them back on Save.
 * The fixture builds the table and creates a one-system project before each test, as at program
 * start. LoadAll reads the store and applies it, Fields() holds the window's edits, and Save
 * writes those edits and applies them. In active-project mode Save changes only the project and
 * the values in force and leaves the project-owned keys unwritten, and the next LoadAll ends that
 * mode. Feature switches decide whether some keys are read or written at all.
 */
#include "DefaultCurves.h"
#include "QfnShared.h"
#include "ScopedSeparators.h"
#include "TQfnEnergyProjectAnalysis.h"
#include "TempSettingsStore.h"
#include "TestSwitches.h"
#include "UserPreferences.h"

#include <QSettings>

#include <algorithm>
#include <array>

#include <utility>
#include <vector>

using testsupport::quietSwitches;
using testsupport::TempStore;

namespace {

// Application numbers, passed as the first argument of ControlCurve.
constexpr int kFan = 1;
constexpr int kPump = 2;
constexpr int kTower = 3;

// A store, a built table and a created one-system project, as at program start.
class PreferencesTest : public ::testing::Test {
protected:
    // The body runs after every member, prefs included, has been constructed, so Build and Create
    // happen after prefs exists and before any test body.
    explicit PreferencesTest(FeatureSwitches s = quietSwitches()) : switches(s) {
        EXPECT_FALSE(table.Build().has_value());
        EXPECT_TRUE(project.Create());
    }

    const ScopedSeparators separators; // English, whatever a test switches to
    TempStore store;
    // Declared above project and prefs, which are initialised from it. Members are initialised in
    // declaration order, so it must stay above them.
    FeatureSwitches switches;
    ParameterTable table;
    // Also used to initialise project, so it too must stay above project.
    int systemCount = 1;
    TQfnEnergyProjectAnalysis project{systemCount, switches};
    UserPreferences prefs{store.reg, table, project, switches};

    // Reads a raw stored string, where "<missing>" marks a key that was never written.
    QString stored(const char* section, const char* name) const {
        return store.reg.ReadString(section, name, QStringLiteral("<missing>"));
    }
    // Gathers points 1 to 10 of one control-curve slot so that a whole curve can be compared with
    // std::array equality.
    std::array<double, 10> projectCurve(int application, int slot) const {
        std::array<double, 10> values{};
        for (int p = 1; p <= 10; ++p) {
            values[p - 1] = project.ControlCurve(application, slot, p);
        }
        return values;
    }
};

// An empty store leaves every choice at its default and still fills the project, taking the CO2
// factors and all fixed curves from the table defaults.
TEST_F(PreferencesTest, FirstStartWithEmptyStoreGivesTheDefaults) {
    prefs.LoadAll();
    EXPECT_EQ(prefs.CurrencySymbol(), "$");
    EXPECT_EQ(prefs.PowerUnitText(), "HP");
    EXPECT_EQ(prefs.WeightLabel(), "Lbs");
    EXPECT_EQ(prefs.HeadUnit(), "ft.wg.");
    EXPECT_TRUE(prefs.Values().L1);
    EXPECT_TRUE(prefs.Values().L2);
    EXPECT_TRUE(prefs.Values().L3);
    EXPECT_FALSE(prefs.Values().L4);
    EXPECT_EQ(prefs.FlowControlName(0), "Custom 1");
    EXPECT_EQ(prefs.FlowControlName(1), "Custom 2");

    EXPECT_EQ(project.Co2Source(), 0);
    EXPECT_DOUBLE_EQ(project.Co2FactorCoal(), 0.705);
    EXPECT_DOUBLE_EQ(project.Co2FactorNaturalGas(), 0.419);
    EXPECT_DOUBLE_EQ(project.Co2FactorOil(), 0.55);
    EXPECT_DOUBLE_EQ(project.Co2FactorUserDefined(), 1.0);
    EXPECT_FALSE(project.PowerInKw());
    EXPECT_TRUE(project.CumulativePayback());

    // FieldText is indexed by parameter number, so elements 42 to 51 are the ten damper rows shown
    // with four decimals, element 11 is the drive's first point and element 39 is the coal factor.
    const auto& fields = prefs.Fields().FieldText;
    const QStringList damper{"1.0000", "0.7683", "0.5725", "0.4098", "0.2789",
                             "0.1767", "0.1012", "0.0490", "0.0179", "0.0033"};
    EXPECT_EQ(QStringList(fields.begin() + 42, fields.begin() + 52), damper);
    EXPECT_EQ(fields[11], "97.0");
    EXPECT_EQ(fields[39], "0.705");

    EXPECT_EQ(projectCurve(kFan, 4), DefaultCurves::OutletDamper);
    EXPECT_EQ(projectCurve(kFan, 3), DefaultCurves::InletVane);
    EXPECT_EQ(projectCurve(kPump, 3), DefaultCurves::ThrottlingValve);
    EXPECT_EQ(projectCurve(kPump, 5), DefaultCurves::Custom);
    // Slot 1 is the drive curve, and by default it is flat at row 11's default of 97 for every
    // application.
    for (const int a : {kFan, kPump, kTower}) {
        EXPECT_DOUBLE_EQ(project.ControlCurve(a, 1, 10), 97.0) << a;
    }
}

// cs and cfp are the stored currency and CO2 source codes and cc the stored custom currency text.
// symbol and source are what should be in force after loading.
struct ChoiceCase {
    const char* cs;
    const char* cc;
    const char* cfp;
    const char* symbol;
    const char* source;
};

class StoredChoices : public PreferencesTest, public ::testing::WithParamInterface<ChoiceCase> {};

// CFPDES is set to "Wind" in every case, so only source code 3 can show it.
TEST_P(StoredChoices, OutOfRangeCodesReadAsDefaults) {
    const ChoiceCase c = GetParam();
    store.reg.WriteString("PROGRAM", "CS", c.cs);
    store.reg.WriteString("PROGRAM", "CC", c.cc);
    store.reg.WriteString("CARBONFP2", "CFP", c.cfp);
    store.reg.WriteString("CARBONFP2", "CFPDES", "Wind");
    prefs.LoadAll();
    EXPECT_EQ(prefs.CurrencySymbol(), QString::fromUtf8(c.symbol));
    EXPECT_EQ(prefs.Co2SourceName(), QString::fromUtf8(c.source));
}

// Currency code 3 shows the stored CC cut to three characters, so "CHFX" gives "CHF" and an empty
// CC stays empty. The codes 7 and -1, and the unreadable "x", fall back to "$" and Coal.
INSTANTIATE_TEST_SUITE_P(Codes, StoredChoices,
                         ::testing::Values(ChoiceCase{"7", "-", "7", "$", "Coal"},
                                           ChoiceCase{"-1", "-", "-1", "$", "Coal"},
                                           ChoiceCase{"0", "-", "1", "€", "Natural Gas"},
                                           ChoiceCase{"2", "-", "2", "£", "Oil"},
                                           ChoiceCase{"3", "CHFX", "3", "CHF", "Wind"},
                                           ChoiceCase{"3", "", "x", "", "Coal"}));

// projectOpen turns on active-project mode before LoadAll, and storedAfter is the raw text the
// store must hold afterwards.
struct RewriteCase {
    const char* section;
    const char* name;
    const char* stored;
    bool projectOpen;
    double expected;
    const char* storedAfter;
};

class UnreadableReals : public PreferencesTest,
                        public ::testing::WithParamInterface<RewriteCase> {};

// An unreadable or negative real is replaced in force by the row default, and it is written back
// as the default text only when no project is open. LoadAll ends active-project mode either way.
TEST_P(UnreadableReals, AreRewrittenWithTheDefaultUnlessAProjectIsOpen) {
    const RewriteCase c = GetParam();
    store.reg.WriteString(c.section, c.name, c.stored);
    prefs.SetActiveProjectSettings(c.projectOpen);
    prefs.LoadAll();
    EXPECT_EQ(stored(c.section, c.name), c.storedAfter);
    EXPECT_FALSE(prefs.ActiveProjectSettings());
    // CBFPCONV1 is the coal factor. Otherwise the case is DE50, which is point 6 of the fan's
    // damper slot 4.
    const double value = QString::fromLatin1(c.name) == "CBFPCONV1"
                             ? project.Co2FactorCoal()
                             : project.ControlCurve(kFan, 4, 6);
    EXPECT_DOUBLE_EQ(value, c.expected);
}

// "0,5" does not parse because the store always uses dots, and "-1.0" is refused just like "-1".
// Both give the default 0.1767, the sixth damper value.
INSTANTIATE_TEST_SUITE_P(
    Values, UnreadableReals,
    ::testing::Values(RewriteCase{"CARBONFP2", "CBFPCONV1", "abc", false, 0.705, "0.705"},
                      RewriteCase{"CARBONFP2", "CBFPCONV1", "-1", false, 0.705, "0.705"},
                      RewriteCase{"CARBONFP2", "CBFPCONV1", "-1.0", false, 0.705, "0.705"},
                      RewriteCase{"CARBONFP2", "CBFPCONV1", "abc", true, 0.705, "abc"},
                      RewriteCase{"CARBONFP2", "CBFPCONV1", "0.9", false, 0.9, "0.9"},
                      RewriteCase{"EFF2", "DE50", "0,5", false, 0.1767, "0.1767"},
                      RewriteCase{"EFF2", "DE50", "-1", true, 0.1767, "-1"},
                      RewriteCase{"EFF2", "DE50", "0.25", false, 0.25, "0.25"}));

// In active-project mode Save leaves nine project-owned keys unwritten but still stores L2 and the
// preparer's name, and every edit still takes effect in the project and the values in force.
TEST_F(PreferencesTest, ActiveProjectModeWritesOnlyPreferences) {
    prefs.LoadAll();
    prefs.SetActiveProjectSettings(true);
    SetupFields& f = prefs.Fields();
    f.Currency = 0;
    f.PowerInKw = true;
    f.Metric = true;
    f.Co2Source = 2;
    f.FieldText[39] = "0.8";
    // Index 45 is DE70, point 4 of the damper curve, and index 39 is the coal factor.
    f.FieldText[45] = "0.5";
    f.Custom1Title = "Bypass";
    f.L2 = false;
    f.PreparedBy = "J. Doe";

    EXPECT_TRUE(prefs.Save());

    for (const auto& [section, name] : {std::pair{"PROGRAM", "CS"},
                                        {"PROGRAM", "PS"},
                                        {"PROGRAM", "DS"},
                                        {"PROGRAM", "CC"},
                                        {"CARBONFP2", "CFP"},
                                        {"CARBONFP2", "CBFPCONV1"},
                                        {"EFF2", "DE70"},
                                        {"EFF2", "CUSTOM1TITLE"},
                                        {"EFF2", "CUSTOM1"}}) {
        EXPECT_EQ(stored(section, name), "<missing>") << section << "/" << name;
    }
    EXPECT_EQ(stored("PROGRAM", "L2"), "0");
    EXPECT_EQ(stored("USER", "PREP"), "J. Doe");

    // The project and the values in force change all the same.
    EXPECT_EQ(prefs.CurrencySymbol(), "€");
    EXPECT_EQ(prefs.WeightLabel(), "Kg");
    EXPECT_TRUE(project.PowerInKw());
    EXPECT_EQ(project.Co2Source(), 2);
    EXPECT_DOUBLE_EQ(project.Co2FactorCoal(), 0.8);
    EXPECT_DOUBLE_EQ(project.ControlCurve(kFan, 4, 4), 0.5);
    EXPECT_EQ(prefs.FlowControlName(0), "Bypass");

    // Closing the project brings the stored preferences back.
    prefs.LoadAll();
    // The store still holds "$", HP and the fourth damper default 0.4098, because nothing from the
    // edits was written.
    EXPECT_EQ(prefs.CurrencySymbol(), "$");
    EXPECT_FALSE(project.PowerInKw());
    EXPECT_DOUBLE_EQ(project.ControlCurve(kFan, 4, 4), 0.4098);
}

// Everything is stored as dot text. Codes and flags become digits, and reals get the row's
// decimals, so the untouched C2E50 is "1.0000" and index 38 goes to CBFPCONV.
TEST_F(PreferencesTest, SaveWithoutProjectWritesEveryKeyAsText) {
    prefs.LoadAll();
    SetupFields& f = prefs.Fields();
    f.Currency = 3;
    f.CustomCurrency = "CHF";
    f.Co2Source = 3;
    f.Co2Description = "Wind";
    f.FieldText[38] = "0.123";
    f.Custom2Selected = true;
    f.L4 = true;
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(stored("PROGRAM", "CS"), "3");
    EXPECT_EQ(stored("PROGRAM", "CC"), "CHF");
    EXPECT_EQ(stored("PROGRAM", "L4"), "1");
    EXPECT_EQ(stored("PROGRAM", "PS"), "0");
    EXPECT_EQ(stored("CARBONFP2", "CFP"), "3");
    EXPECT_EQ(stored("CARBONFP2", "CFPDES"), "Wind");
    EXPECT_EQ(stored("CARBONFP2", "CBFPCONV"), "0.123");
    EXPECT_EQ(stored("CARBONFP2", "CBFPCONV2"), "0.419");
    EXPECT_EQ(stored("EFF2", "CUSTOM2"), "1");
    EXPECT_EQ(stored("EFF2", "DE10"), "0.0033");
    EXPECT_EQ(stored("EFF2", "C2E50"), "1.0000");

    // A second UserPreferences over the same store sees exactly what Save wrote. Metric was never
    // set, so the weight stays Lbs.
    UserPreferences reloaded(store.reg, table, project, switches);
    reloaded.LoadAll();
    EXPECT_EQ(reloaded.CurrencySymbol(), "CHF");
    EXPECT_EQ(reloaded.Co2SourceName(), "Wind");
    EXPECT_EQ(reloaded.WeightLabel(), "Lbs");
    EXPECT_TRUE(reloaded.Values().Custom2Selected);
}

// The names are the store's format: a misspelt or missing one loses the user's setting.
TEST_F(PreferencesTest, SaveWritesExactlyTheKeysOfTheSettingsTable) {
    // The expected list is 9 + 2 + 1 + 6 + 7 fixed names plus ten flow points for each of the six
    // curve prefixes, which makes 85 keys under SETUP. Save must write exactly these.
    QStringList expected;
    const std::pair<const char*, std::vector<const char*>> sections[] = {
        {"PROGRAM", {"L1", "L2", "L3", "L4", "L50", "PS", "DS", "CS", "CC"}},
        {"USER", {"PREP", "CPINFO"}},
        {"CUSTOMREP", {"LOGOFN"}},
        {"CARBONFP2", {"CFP", "CFPDES", "CBFPCONV", "CBFPCONV1", "CBFPCONV2", "CBFPCONV3"}},
        {"EFF2",
         {"CUSTOM1", "CUSTOM2", "DAMPER", "INLETVANE", "VALVE", "CUSTOM1TITLE", "CUSTOM2TITLE"}},
    };
    for (const auto& [section, names] : sections) {
        for (const char* name : names) {
            expected << QStringLiteral("SETUP/%1/%2").arg(section, name);
        }
    }
    for (const char* prefix : {"DE", "IVE", "VAE", "C1E", "C2E", "VFDE"}) {
        for (int flow = 10; flow <= 100; flow += 10) {
            expected << QStringLiteral("SETUP/EFF2/%1%2").arg(prefix).arg(flow);
        }
    }
    prefs.LoadAll();
    prefs.Save();
    // Reads the store file straight as INI, so keys come back as group/section/name paths. Both
    // lists are sorted before comparing.
    QStringList written = QSettings(store.fileName, QSettings::IniFormat).allKeys();
    written.sort();
    expected.sort();
    EXPECT_EQ(written, expected);
}

// Save returns true only when a project setting changed. L4 and the preparer's name are
// preferences only, while the power unit and the natural gas factor at index 40 reach the project.
TEST_F(PreferencesTest, SaveReportsChangesOfProjectSettingsOnly) {
    prefs.LoadAll();
    EXPECT_FALSE(prefs.Save());
    prefs.Fields().L4 = true;
    prefs.Fields().PreparedBy = "someone";
    EXPECT_FALSE(prefs.Save());
    prefs.Fields().PowerInKw = true;
    EXPECT_TRUE(prefs.Save());
    prefs.Fields().FieldText[40] = "0.5";
    EXPECT_TRUE(prefs.Save());
}

// Each drive field keeps its own value: point 1 is parameter 11, the others have no
// parameter, and a flat drive is ten equal values as before.
TEST_F(PreferencesTest, DriveEfficiencyKeepsEachPointAsEntered) {
    const struct Case {
        const char* name;
        std::array<double, 10> curve;
    } cases[] = {
        {"flat", {95, 95, 95, 95, 95, 95, 95, 95, 95, 95}},
        {"falling", {97, 96, 95, 94, 93, 92, 91, 90, 89, 88}},
        {"typical", DefaultCurves::TypicalPartLoadDrive},
    };
    const CurveKind& drive = *FindCurveKind(DriveCurveKind);
    for (const Case& c : cases) {
        prefs.LoadAll();
        for (int p = 1; p <= 10; ++p) {
            // Each field gets its text with one decimal, which is how the drive fields show it.
            prefs.Fields().CurveText(drive, p) = QString::number(c.curve[p - 1], 'f', 1);
        }
        prefs.Save();
        for (int p = 1; p <= 10; ++p) {
            // Point p stands for flow 110 - 10p, so p = 1 is VFDE100 and p = 10 is VFDE10.
            const QByteArray name = "VFDE" + QByteArray::number(110 - 10 * p);
            EXPECT_EQ(stored("EFF2", name.constData()), QString::number(c.curve[p - 1], 'f', 1))
                << c.name << " " << name.constData();
            EXPECT_DOUBLE_EQ(prefs.CurveValue(DriveCurveKind, p), c.curve[p - 1]) << c.name;
        }
        // The drive curve reaches slot 1 of the fan, the pump and the tower alike.
        for (const int a : {kFan, kPump, kTower}) {
            EXPECT_EQ(projectCurve(a, 1), c.curve) << c.name << " " << a;
        }
        // Only point 1 is mirrored into parameter 11.
        EXPECT_DOUBLE_EQ(table.Value(11), c.curve[0]) << c.name;
        // A later start reads the ten values back into the ten fields.
        TQfnEnergyProjectAnalysis again{systemCount, switches};
        // A fresh project and fresh preferences over the same store must read all ten values back.
        ASSERT_TRUE(again.Create());
        UserPreferences reloaded{store.reg, table, again, switches};
        reloaded.LoadAll();
        for (int p = 1; p <= 10; ++p) {
            EXPECT_EQ(reloaded.Fields().CurveText(drive, p),
                      QString::number(c.curve[p - 1], 'f', 1))
                << c.name << " " << p;
            EXPECT_DOUBLE_EQ(again.ControlCurve(kFan, 1, p), c.curve[p - 1]) << c.name;
        }
    }
}

// FillTypicalDriveEfficiency rewrites only the ten drive fields. The store and the project keep
// the flat 97 until Save, and ResetEfficiencySetup brings 97 back to the fields and the project at
// once.
TEST_F(PreferencesTest, TypicalDriveCurveFillsTheFieldsOnlyUntilSave) {
    prefs.LoadAll();
    const CurveKind& drive = *FindCurveKind(DriveCurveKind);
    prefs.FillTypicalDriveEfficiency();
    for (int p = 1; p <= 10; ++p) {
        EXPECT_EQ(prefs.Fields().CurveText(drive, p),
                  QString::number(DefaultCurves::TypicalPartLoadDrive[p - 1], 'f', 1))
            << p;
        // In force only after Save: the project still has the flat default.
        EXPECT_DOUBLE_EQ(project.ControlCurve(kFan, 1, p), 97.0) << p;
    }
    // The sheet's 50 hp row (efficiency by share of rated drive load), read at the cube-law
    // load of each flow point, straight between its loads, and never below the field's floor.
    constexpr std::array<std::pair<double, double>, 7> sheet{
        {{0.016, 46}, {0.125, 86}, {0.25, 92}, {0.42, 95}, {0.5, 95}, {0.75, 96}, {1.0, 97}}};
    for (int p = 1; p <= 10; ++p) {
        // The point's flow as a fraction, for example p = 6 gives 0.5, which cubes to a load of
        // 0.125.
        const double flow = (110 - 10 * p) / 100.0;
        const double load = flow * flow * flow;
        double read = 0;
        // Interpolates linearly between the two sheet rows around the load. A load of 0.125 lands
        // exactly on the 86 row. The 0.001 load of point 10 matches no pair, so read stays 0 and
        // the max below lifts it to row 11's minimum of 50.
        for (std::size_t i = 0; i + 1 < sheet.size(); ++i) {
            const auto [low, lowEfficiency] = sheet[i];
            const auto [high, highEfficiency] = sheet[i + 1];
            if (load >= low && load <= high) {
                read =
                    lowEfficiency + (load - low) / (high - low) * (highEfficiency - lowEfficiency);
            }
        }
        const double expected = std::max(read, table.Minimum(11));
        // The tolerance of 0.05 lets the shipped curve be rounded to one decimal.
        EXPECT_NEAR(DefaultCurves::TypicalPartLoadDrive[p - 1], expected, 0.05) << flow;
    }
    EXPECT_EQ(stored("EFF2", "VFDE50"), "<missing>");
    prefs.Save();
    EXPECT_EQ(projectCurve(kPump, 1), DefaultCurves::TypicalPartLoadDrive);
    // The reset brings the flat default back.
    prefs.ResetEfficiencySetup();
    EXPECT_EQ(prefs.Fields().CurveText(drive, 6), "97.0");
    EXPECT_DOUBLE_EQ(project.ControlCurve(kFan, 1, 6), 97.0);
}

// Index 53 is IVE90, the second inlet-vane point. Curve text that does not parse becomes 0 in the
// project and does not keep the old value.
TEST_F(PreferencesTest, CurveTextThatIsNoNumberIsStoredAsZero) {
    prefs.LoadAll();
    prefs.Fields().FieldText[53] = "abc";
    prefs.Save();
    EXPECT_DOUBLE_EQ(project.ControlCurve(kFan, 3, 2), 0.0);
    EXPECT_DOUBLE_EQ(prefs.CurveValue(2, 2), 0.0);
}

// Fields show and parse with the user's separators and the store always uses dots, so "0,75" in
// DE90 at index 43 is stored as "0.75". Index 41 is the oil factor CBFPCONV3.
TEST_F(PreferencesTest, FieldsUseTheUserSeparatorsAndTheStoreUsesDots) {
    CheckSeparators(",", ".");
    prefs.LoadAll();
    EXPECT_EQ(prefs.Fields().FieldText[43], "0,7683");
    prefs.Fields().FieldText[43] = "0,75";
    prefs.Fields().FieldText[41] = "0,6";
    prefs.Save();
    EXPECT_EQ(stored("EFF2", "DE90"), "0.75");
    EXPECT_EQ(stored("CARBONFP2", "CBFPCONV3"), "0.6");
    EXPECT_DOUBLE_EQ(project.ControlCurve(kFan, 4, 2), 0.75);
    EXPECT_DOUBLE_EQ(project.Co2FactorOil(), 0.6);
}

// C1E points reach slot 5 of both the fan and the pump. VAE points reach only pump slot 3, where
// VAE20 is point 9.
TEST_F(PreferencesTest, LoadedCurvesReachEveryApplicationOfTheirKind) {
    store.reg.WriteString("EFF2", "C1E50", "0.5");
    store.reg.WriteString("EFF2", "VAE20", "0.02");
    prefs.LoadAll();
    EXPECT_DOUBLE_EQ(project.ControlCurve(kFan, 5, 6), 0.5);
    EXPECT_DOUBLE_EQ(project.ControlCurve(kPump, 5, 6), 0.5);
    EXPECT_DOUBLE_EQ(project.ControlCurve(kPump, 3, 9), 0.02);
    // Slot 3 of the fan is the inlet vane's, untouched by the valve.
    EXPECT_DOUBLE_EQ(project.ControlCurve(kFan, 3, 9), 0.04);
    EXPECT_EQ(prefs.Fields().FieldText[77], "0.5000");
}

// ResetCustomEfficiency restores only the Custom 1 curve, its title and its selection, and the
// damper and drive keep their loaded values.
TEST_F(PreferencesTest, ResetCommandsTouchOnlyTheirOwnCurves) {
    store.reg.WriteString("EFF2", "C1E50", "0.5");
    store.reg.WriteString("EFF2", "DE50", "0.3");
    store.reg.WriteString("EFF2", "VFDE100", "90");
    store.reg.WriteString("EFF2", "CUSTOM1", "1");
    store.reg.WriteString("EFF2", "CUSTOM1TITLE", "Bypass");
    prefs.LoadAll();

    prefs.ResetCustomEfficiency();
    EXPECT_EQ(projectCurve(kFan, 5), DefaultCurves::Custom);
    EXPECT_EQ(projectCurve(kPump, 5), DefaultCurves::Custom);
    EXPECT_EQ(prefs.Fields().FieldText[77], "1.0000");
    EXPECT_EQ(prefs.FlowControlName(0), "Custom 1");
    EXPECT_FALSE(prefs.Values().Custom1Selected);
    EXPECT_DOUBLE_EQ(project.ControlCurve(kFan, 4, 6), 0.3);
    EXPECT_DOUBLE_EQ(project.ControlCurve(kTower, 1, 1), 90.0);

    // C2E10 is read in by LoadCurve(1) and survives ResetEfficiencySetup, which resets the fixed
    // curves and the drive.
    store.reg.WriteString("EFF2", "C2E10", "0.1");
    prefs.LoadCurve(1);
    prefs.ResetEfficiencySetup();
    EXPECT_EQ(projectCurve(kFan, 4), DefaultCurves::OutletDamper);
    EXPECT_DOUBLE_EQ(project.ControlCurve(kTower, 1, 1), 97.0);
    EXPECT_EQ(prefs.Fields().FieldText[11], "97.0");
    EXPECT_DOUBLE_EQ(project.ControlCurve(kPump, 6, 10), 0.1);
    // Nothing is written before Save.
    EXPECT_EQ(stored("EFF2", "DE50"), "0.3");
}

// An empty stored title falls back to "Custom 1", and titles are cut to 30 characters both when
// loaded and when saved.
TEST_F(PreferencesTest, CustomTitles) {
    store.reg.WriteString("EFF2", "CUSTOM1TITLE", "");
    store.reg.WriteString("EFF2", "CUSTOM2TITLE", QString(40, QLatin1Char('x')));
    prefs.LoadAll();
    EXPECT_EQ(prefs.FlowControlName(0), "Custom 1");
    EXPECT_EQ(prefs.Values().Custom2Title.size(), 30);
    prefs.Fields().Custom2Title = QString(35, QLatin1Char('y'));
    prefs.Save();
    EXPECT_EQ(stored("EFF2", "CUSTOM2TITLE"), QString(30, QLatin1Char('y')));
}

// Field edits stay out of force until Save, so the symbol and the weight label keep their loaded
// values.
TEST_F(PreferencesTest, CancelledFieldEditsStayOutOfForce) {
    prefs.LoadAll();
    prefs.Fields().Currency = 2;
    prefs.Fields().Metric = true;
    EXPECT_EQ(prefs.CurrencySymbol(), "$");
    EXPECT_EQ(prefs.WeightLabel(), "Lbs");
    // With a project open, showing the window again keeps the project's edited fields.
    prefs.SetActiveProjectSettings(true);
    prefs.LoadForShowing();
    EXPECT_EQ(prefs.Fields().Currency, 2);
    EXPECT_TRUE(prefs.ActiveProjectSettings());
}

// LeaveFactorField parses the field, clamps it to 0..3 and rewrites it with three decimals. Text
// that does not parse gets the row default and is not reported as clamped.
TEST_F(PreferencesTest, LeavingAFactorFieldClampsOrFallsBackToTheDefault) {
    prefs.LoadAll();
    auto& text = prefs.Fields().FieldText;
    text[39] = "3.5";
    EXPECT_TRUE(prefs.LeaveFactorField(39).Clamped);
    EXPECT_EQ(text[39], "3.000");
    text[39] = "abc";
    const ClampResult fallback = prefs.LeaveFactorField(39);
    EXPECT_FALSE(fallback.Clamped);
    EXPECT_EQ(text[39], "0.705");
    text[40] = "-0.1";
    EXPECT_TRUE(prefs.LeaveFactorField(40).Clamped);
    EXPECT_EQ(text[40], "0.000");
    // The project factor changes only on Save.
    EXPECT_DOUBLE_EQ(project.Co2FactorNaturalGas(), 0.419);

    // ResetCarbonFactors rewrites the factor fields with their defaults, which for row 38 is
    // "1.000".
    text[38] = "1.7";
    prefs.ResetCarbonFactors();
    EXPECT_EQ(text[38], "1.000");
}

// Factor text that does not parse leaves the project factor at its loaded 0.5, while curve text
// that does not parse becomes 0.
TEST_F(PreferencesTest, FactorThatIsNoNumberKeepsTheProjectFactorOnSave) {
    store.reg.WriteString("CARBONFP2", "CBFPCONV2", "0.5");
    prefs.LoadAll();
    prefs.Fields().FieldText[40] = "x";
    prefs.Save();
    EXPECT_DOUBLE_EQ(project.Co2FactorNaturalGas(), 0.5);
}

// The carbon line of the results and the report is built from these two.
TEST_F(PreferencesTest, Co2SourceAndWeightUnitFollowTheSettings) {
    // There is no LoadAll here, because Save alone puts the fields in force.
    prefs.Fields().Metric = true;
    prefs.Fields().Co2Source = 3;
    prefs.Save();
    EXPECT_EQ(prefs.Co2SourceName(), "User Defined");
    EXPECT_EQ(prefs.WeightLabel(), "Kg");
    prefs.Fields().Co2Source = 1;
    prefs.Save();
    EXPECT_EQ(prefs.Co2SourceName(), "Natural Gas");
}

// With the rebate-per-system switch on, a per-system unit follows the per-power one.
TEST_F(PreferencesTest, IncentiveUnitsFollowCurrencyAndPowerUnit) {
    prefs.Fields().PowerInKw = true;
    prefs.Fields().Currency = 0;
    prefs.Save();
    EXPECT_EQ(prefs.IncentiveUnitTexts(), (QStringList{"€/kW", "€/system"}));
}

// The shipped variant: switches 30 (logo) and 41 are off; 1 and 27 are switched off too.
class SwitchedOffPreferences : public PreferencesTest {
protected:
    // These four named switches are the ones this fixture turns off.
    SwitchedOffPreferences()
        : PreferencesTest(quietSwitches(
              FeatureSwitches{FeatureSwitch::AutomaticUpdate, FeatureSwitch::CumulativePayback,
                              FeatureSwitch::CompanyLogo, FeatureSwitch::RebatePerSystem})) {}
};

// Stored LOGOFN and L3 are ignored, so the logo stays empty and L3 keeps its default of true. L50
// stored as "1" still reads false.
TEST_F(SwitchedOffPreferences, KeysOfSwitchedOffFeaturesAreNeitherReadNorWritten) {
    store.reg.WriteString("CUSTOMREP", "LOGOFN", "logo.bmp");
    store.reg.WriteString("PROGRAM", "L3", "0");
    store.reg.WriteString("PROGRAM", "L50", "1");
    prefs.LoadAll();
    EXPECT_TRUE(prefs.Values().LogoFileName.isEmpty());
    EXPECT_TRUE(prefs.Values().L3);
    EXPECT_TRUE(project.CumulativePayback());
    EXPECT_FALSE(prefs.Values().L50);

    prefs.Fields().LogoFileName = "other.bmp";
    prefs.Fields().L3 = false;
    prefs.Save();
    // Save leaves both keys as they were before, despite the edited fields.
    EXPECT_EQ(stored("CUSTOMREP", "LOGOFN"), "logo.bmp");
    EXPECT_EQ(stored("PROGRAM", "L3"), "0");
    EXPECT_TRUE(project.CumulativePayback());
    // Without the rebate-per-system switch only the per-power unit is listed.
    EXPECT_EQ(prefs.IncentiveUnitTexts(), QStringList{"$/HP"});
}

// With the switch on, a stored L3 of "0" turns cumulative payback off in the project.
TEST_F(PreferencesTest, CumulativePaybackFollowsL3WhenSwitchIsOn) {
    store.reg.WriteString("PROGRAM", "L3", "0");
    prefs.LoadAll();
    EXPECT_FALSE(project.CumulativePayback());
}

} // namespace
