// The report variables of one system: the texts of the results display for every variable
// that has a display field, the texts built from the fields and the record, names found
// whatever their case.

#include "ReportVariables.h"

#include "ResultsTestSupport.h"

#include <array>

using namespace resultstest;

namespace {

class ReportVariablesTest : public ::testing::Test {
protected:
    WorkflowFixture w;

    ResultTexts texts(int index = 1) {
        const std::optional<ResultTexts> t =
            refreshResults(w.project, index, 3, w.preferences, w.switches);
        EXPECT_TRUE(t.has_value());
        return t.value_or(ResultTexts{});
    }
    ReportVariables variables(const ResultTexts& t, int index = 1) {
        return ReportVariables::forSystem(w.project, index, t, w.table, w.context());
    }
    ReportVariables variables(int index = 1) { return variables(texts(index), index); }
    // The texts of the system's figures with some figures replaced, as a refresh writes
    // them with the setup in force.
    ResultTexts textsWith(const std::function<void(ResultFigures&)>& change) {
        EXPECT_TRUE(refreshResults(w.project, 1, 3, w.preferences, w.switches));
        ResultFigures f = readResultFigures(w.project, 1);
        change(f);
        return resultTexts(f, w.context());
    }
};

// Every variable with a display field prints that field's text: the slot's text of the same
// refresh (that the slot is the field's is checked beside the window's labels).
TEST_F(ReportVariablesTest, EveryVariableWithADisplayFieldGivesThatFieldsText) {
    w.system(1).SetMotorPowerRebateInterval(0); // yearly: years 2 to 5 printed too
    w.system(1).SetMotorPowerRebate(10);
    w.system(1).SetNumberOfSystems(2);
    const ResultTexts t = texts();
    const ReportVariables v = variables(t);
    const auto slot = [&t](int n) { return t.resultSlots[static_cast<std::size_t>(n)].text; };
    ASSERT_EQ(reportSlotVariables().size(), 68u);
    for (const ReportSlotVariable& entry : reportSlotVariables()) {
        EXPECT_FALSE(slot(entry.slot).isEmpty()) << entry.variable;
        EXPECT_EQ(v.value(QString::fromLatin1(entry.variable)), slot(entry.slot)) << entry.variable;
    }
    // Tot_Util_Rebate_Year2 .. 5.
    for (int year = 2; year <= 5; ++year) {
        EXPECT_EQ(v.value(QStringLiteral("Field_TotalPaybackY") + QString::number(year) +
                          QStringLiteral("03")),
                  slot(78 + year))
            << year;
    }
    // A few by hand, so a wrong slot in the table shows even where two slots agree.
    const std::array<std::pair<const char*, const char*>, 6> known{{
        {"Field_DriveData01", "$ 3,000"},
        {"Field_DriveData04", "2"},
        {"Field_MotorData02", "20 HP"},
        {"Field_Savings01", "8,760 Hrs"},
        {"Field_SavingsTotal01", "17,520 Hrs"},
        {"Field_TotalPaybackY101", "$ 6,000"},
    }};
    for (const auto& [name, text] : known) {
        EXPECT_EQ(v.value(QString::fromLatin1(name)), QString::fromLatin1(text)) << name;
    }
}

// The names of the standard template, whose case differs from the tables, and a few in
// other cases still.
TEST_F(ReportVariablesTest, NamesAreFoundWhateverTheirCase) {
    const ReportVariables v = variables();
    const std::array<std::pair<const char*, const char*>, 7> cases{{
        {"Field_TOTHOURS_LABEL", "Total Hours:"},
        {"System_ID01", "Supply fan"},
        {"CO2LABEL", nullptr},
        {"field_opr_label1", "Hours per Day of Operation:"},
        {"FIELD_OPR_LABEL2", "Days per Week of Operation:"},
        {"application_field01", "Fan System"},
        {"LABEL_MOTORDATA06", "RPM:"},
    }};
    for (const auto& [name, expected] : cases) {
        const QString value = v.value(QString::fromLatin1(name));
        EXPECT_TRUE(v.contains(QString::fromLatin1(name))) << name;
        if (expected != nullptr) {
            EXPECT_EQ(value, QString::fromLatin1(expected)) << name;
        } else {
            EXPECT_TRUE(value.startsWith(QStringLiteral("Carbon Dioxide (CO2)"))) << name;
        }
    }
    EXPECT_EQ(v.value(QStringLiteral("Field_Unknown")), QString());
    EXPECT_FALSE(v.contains(QStringLiteral("Field_Flow110")));
    EXPECT_EQ(ReportVariables().value(QStringLiteral("Application_Name")), QString());
}

// 8736 operating hours (24 x 7 x 52, or typed as hours per year) are a whole year of 8760
// unless the variant leaves that out; the hours of every duty-cycle row follow from the total
// (default times 1, 2, 9, 17, 24, 17, 13, 11, 6, 0 %). Hours per year print as typed.
TEST(ReportVariablesHoursTest, EightSevenThreeSixHoursAreAYearOf8760InBothModesUnlessSwitchedOff) {
    constexpr std::array<const char*, 10> Rows8760{"88",    "175",   "788", "1,489", "2,102",
                                                   "1,489", "1,139", "964", "526",   "0"};
    constexpr std::array<const char*, 10> Rows8736{"87",    "175",   "786", "1,485", "2,097",
                                                   "1,485", "1,136", "961", "524",   "0"};
    struct Case {
        bool perYear;
        bool year8760;
        const char* total;
        std::array<const char*, 10> rows;
    };
    const std::array<Case, 4> cases{{
        {false, true, "8,760 Hours/Year", Rows8760},
        {false, false, "8,736 Hours/Year", Rows8736},
        {true, true, "8,736 Hrs", Rows8760},
        {true, false, "8,736 Hrs", Rows8736},
    }};
    for (const Case& c : cases) {
        FeatureSwitches switches = standardSwitches();
        if (!c.year8760) {
            switches.SwitchOff(FeatureSwitch::Year8760Hours);
        }
        WorkflowFixture w(switches);
        if (c.perYear) {
            w.system(1).SetHoursSelection(1);
            w.system(1).SetHoursPerYear(8736);
        }
        const std::optional<ResultTexts> t =
            refreshResults(w.project, 1, 3, w.preferences, w.switches);
        ASSERT_TRUE(t);
        const ReportVariables v =
            ReportVariables::forSystem(w.project, 1, *t, w.table, w.context());
        const std::string where =
            std::string(c.perYear ? "per year" : "per day") + (c.year8760 ? ", 8760" : ", 8736");
        EXPECT_EQ(v.value(QStringLiteral("Field_TotalHours")), QString::fromLatin1(c.total))
            << where;
        EXPECT_EQ(v.value(QStringLiteral("Field_Operation01")),
                  c.perYear ? "8,736 Hours" : "24 Hours")
            << where;
        EXPECT_EQ(v.value(QStringLiteral("Field_Operation02")), c.perYear ? " " : "7 Days")
            << where;
        EXPECT_EQ(v.value(QStringLiteral("Field_Operation03")), c.perYear ? " " : "52 Weeks")
            << where;
        for (int row = 1; row <= 10; ++row) {
            const QString name = QStringLiteral("Field_TimeHFlow%1").arg(110 - 10 * row);
            EXPECT_EQ(v.value(name), QString::fromLatin1(c.rows[static_cast<std::size_t>(row - 1)]))
                << name.toStdString() << ", " << where;
        }
    }
}

TEST_F(ReportVariablesTest, HoursPerYearChosenPrintsThemAloneWithBlankLines) {
    w.system(1).SetHoursSelection(1);
    w.system(1).SetHoursPerYear(5000);
    const ReportVariables v = variables();
    const std::array<std::pair<const char*, const char*>, 8> expected{{
        {"Field_Operation01", "5,000 Hours"},
        {"Field_Operation02", " "},
        {"Field_Operation03", " "},
        {"Field_Opr_Label1", "Hours per Year of Operation:"},
        {"Field_Opr_Label2", " "},
        {"Field_Opr_Label3", " "},
        {"Field_TotalHours", "5,000 Hrs"},
        {"Field_TotHours_Label", "Total Hours:"},
    }};
    for (const auto& [name, text] : expected) {
        EXPECT_EQ(v.value(QString::fromLatin1(name)), QString::fromLatin1(text)) << name;
    }
    EXPECT_EQ(v.value(QStringLiteral("Field_TimeHFlow60")), "1,200") << "24 % of 5,000";
}

// A one-time incentive is paid in year 1 only: the cells of years 2 to 5 stay empty, year 1
// and the total print. A yearly one prints every year.
TEST_F(ReportVariablesTest, OneTimeIncentiveLeavesTheRebatesOfYears2To5Empty) {
    w.system(1).SetMotorPowerRebate(10);
    for (const std::uint16_t interval : {std::uint16_t{1}, std::uint16_t{0}}) {
        w.system(1).SetMotorPowerRebateInterval(interval);
        const ReportVariables v = variables();
        EXPECT_EQ(v.value(QStringLiteral("Field_TotalPaybackY103")), "$ 200") << interval;
        EXPECT_FALSE(v.value(QStringLiteral("Field_TotalPaybackYT03")).isEmpty());
        for (const char* name : {"Field_TotalPaybackY203", "Field_TotalPaybackY303",
                                 "Field_TotalPaybackY403", "Field_TotalPaybackY503"}) {
            EXPECT_TRUE(v.contains(QString::fromLatin1(name)));
            EXPECT_EQ(v.value(QString::fromLatin1(name)).isEmpty(), interval == 1)
                << name << " interval " << interval;
        }
        EXPECT_EQ(v.value(QStringLiteral("Field_TotalPaybackYT03")),
                  interval == 1 ? "$ 200" : "$ 1,000");
    }
}

// The energy group takes its unit from the existing system's energy of one unit, the CO2
// group from its CO2; every row of a group then carries the same unit.
TEST_F(ReportVariablesTest, EnergyAndCo2RowsFollowTheirGroupsUnit) {
    struct Case {
        bool automatic;
        const char* single;
        const char* total;
    };
    for (const Case& c : {Case{true, "2 MWh", "3 MWh"}, Case{false, "1,500 kWh", "3,000 kWh"}}) {
        w.setPreferences([&c](SetupFields& f) { f.L4 = c.automatic; });
        const ResultTexts t = textsWith([](ResultFigures& f) {
            f.values[SlotPresentEnergy] = 1500;
            f.values[15] = 3000;
            f.values[14] = 900; // the drive system, below the limit itself
        });
        const ReportVariables v = variables(t);
        EXPECT_EQ(v.value(QStringLiteral("Field_Savings02")), c.single);
        EXPECT_EQ(v.value(QStringLiteral("Field_SavingsTotal02")), c.total);
        EXPECT_EQ(v.value(QStringLiteral("Field_Savings03")), c.automatic ? "1 MWh" : "900 kWh");
    }

    const ResultTexts t = textsWith([](ResultFigures& f) {
        f.values[SlotPresentCo2] = 2500;
        f.values[9] = 5000;
        f.values[8] = 1000;
    });
    const ReportVariables v = variables(t);
    EXPECT_EQ(v.value(QStringLiteral("Field_Single_Cfp01")), "1.25 Ton(s)");
    EXPECT_EQ(v.value(QStringLiteral("Field_Total_Cfp01")), "2.50 Ton(s)");
    EXPECT_EQ(v.value(QStringLiteral("Field_Single_Cfp02")), "0.50 Ton(s)");
    const ReportVariables lbs = variables(textsWith([](ResultFigures& f) {
        f.values[SlotPresentCo2] = 1500;
        f.values[8] = 1000;
    }));
    EXPECT_EQ(lbs.value(QStringLiteral("Field_Single_Cfp01")), "1,500.00 Lbs");
    EXPECT_EQ(lbs.value(QStringLiteral("Field_Single_Cfp02")), "1,000.00 Lbs");
}

// The system data page names the share always and lists the drive's points only when they
// differ.
TEST_F(ReportVariablesTest, SystemCurveNoteNamesTheShareAndAFallingDrive) {
    const std::array<double, 10> falling{97, 96, 95, 94, 93, 92, 91, 90, 89, 88};
    const struct Case {
        double share;
        bool fallingCurve;
        const char* note;
    } cases[] = {
        {0, false,
         "Fixed pressure share: 0.0 % (shaft power of the drive follows the cube of flow)."},
        {40, false,
         "Fixed pressure share: 40.0 % of full-flow head at every flow (drive shaft power "
         "P \u00D7 f \u00D7 (s + (1 \u2212 s) f\u00B2))."},
        {0, true,
         "Fixed pressure share: 0.0 % (shaft power of the drive follows the cube of flow). Drive "
         "efficiency changes with flow: 97.0; 96.0; 95.0; 94.0; 93.0; 92.0; 91.0; 90.0; 89.0; "
         "88.0 % from full flow to 10 %."},
    };
    for (const Case& c : cases) {
        w.system(1).SetFixedPressureShare(c.share);
        for (int a = 1; a <= 3; ++a) {
            for (int p = 1; p <= 10; ++p) {
                w.project.SetControlCurve(a, 1, p, c.fallingCurve ? falling[p - 1] : 97.0);
            }
        }
        EXPECT_EQ(variables().value(QStringLiteral("Field_SystemCurve")), QString::fromUtf8(c.note))
            << c.share;
    }
}

TEST_F(ReportVariablesTest, SystemWithoutANameIsNamedByItsNumber) {
    w.systemCount = 7;
    for (int i = 2; i <= 7; ++i) {
        ASSERT_TRUE(w.system(i).CopyFrom(w.system(1)));
    }
    w.system(7).SetSystemName("");
    ASSERT_TRUE(w.project.PushSettings());
    const ReportVariables v = variables(7);
    for (const char* name :
         {"Application_Name", "Application_Name4", "Application_Name6", "System_Id01"}) {
        EXPECT_EQ(v.value(QString::fromLatin1(name)), "<No Name>: 007") << name;
    }
    EXPECT_EQ(variables(2).value(QStringLiteral("Application_Name5")), "Supply fan");
}

// Variables the standard template does not print are answered all the same.
TEST_F(ReportVariablesTest, DutyCycleRowsAndUnusedVariablesAreAnswered) {
    w.system(1).SetIsPeak(6, true);
    w.system(1).SetFlowPercentLabel(6, "Night");
    w.system(1).SetCatalogNumber("");
    w.system(1).SetUtilityAlternateRate(0.05f);
    const ReportVariables v = variables();
    const std::array<std::pair<const char*, const char*>, 14> expected{{
        {"Field_Rate50", "A"},
        {"Field_Rate100", "B"},
        {"Field_Rate10", "B"},
        {"FlowPercentLabel6_Value", "Night"},
        {"FlowPercentLabel1_Value", ""},
        {"FlowPercentLabel", ""},
        {"Field_Flow100", "100 %"},
        {"Field_Flow50", "50 %"},
        {"Field_TimeFlow60", "24 %"},
        {"Field_TimeFlow10", "0 %"},
        {"Field_DriveSelection01", "N/A"},
        {"Field_UtilityData01", "$ 0.100"},
        {"Field_UtilityData02", "$ 0.050"},
        {"Label_DriveData05", ":"},
    }};
    for (const auto& [name, text] : expected) {
        EXPECT_TRUE(v.contains(QString::fromLatin1(name))) << name;
        EXPECT_EQ(v.value(QString::fromLatin1(name)), QString::fromLatin1(text)) << name;
    }
}

// Texts built here, not by the result slots, follow the user's separators and currency too.
TEST(ReportVariablesSeparatorsTest, FieldTextsFollowTheUsersSeparatorsAndCurrency) {
    WorkflowFixture w(standardSwitches(), CommaDecimal);
    w.setPreferences([](SetupFields& f) { f.Currency = 0; });
    const std::optional<ResultTexts> t = refreshResults(w.project, 1, 3, w.preferences, w.switches);
    ASSERT_TRUE(t);
    const ReportVariables v = ReportVariables::forSystem(w.project, 1, *t, w.table, w.context());
    EXPECT_EQ(v.value(QStringLiteral("Field_TotalHours")), "8.760 Hours/Year");
    EXPECT_EQ(v.value(QStringLiteral("Field_UtilityData01")),
              w.context().currencySymbol + QStringLiteral(" 0,100"));
    EXPECT_EQ(v.value(QStringLiteral("Field_TimeHFlow60")), "2.102");
}

} // namespace
