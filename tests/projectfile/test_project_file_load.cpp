/*
 * Writes projects with WriteProjectFile or ProjectFileText and reads them back through
 * ReadProjectFile. It checks that inputs survive the round trip in both variants and that keys
 * switched off keep their defaults, and it loads the older-layout samples. Saved builds the
 * source: three systems filled by fillSystem, a window buffer, and FakeSettings values that differ
 * from the defaults. ReadFixture is the target: Check mode must leave it untouched, while Load
 * fills the project, the buffer and the settings.
 */
#include "ProjectFileTestSupport.h"
#include "ProjectFileWriter.h"

#include <numeric>

using namespace pftest;

namespace {

// Inputs that differ from the defaults in every field the file carries, exactly
// representable with the decimals of their parameters.
void fillSystem(TQfnEnergySystem& s, int i, const QString& text) {
    // i gives each system its own values; with i = 2 the flow type is 3, the motor runs at 1752
    // rpm and has 25 hp.
    const float k = static_cast<float>(i);
    s.ApplyDefaults();
    s.SetSystemName((text + QStringLiteral(", system = %1").arg(i)).toStdString());
    s.SetCatalogNumber((QStringLiteral("CAT-%1 ").arg(i) + text).toStdString());
    s.SetApplicationType(i % 2);
    s.SetAutoSearchChanged(true);
    s.SetAutoSearchDrive(true);
    s.SetBypassRequired(1);
    s.SetDriveInstallationCost(1000 * k);
    s.SetDriveMotorEfficiency(0.5f);
    s.SetDrivePrice(2500 + k);
    s.SetMinimumHead(10.5f);
    s.SetFlowType(i + 1);
    // Only the third system gets flow type 4, and with it no speed control.
    s.SetNoSpeedControl(s.FlowType() == 4);
    s.SetMotorEfficiency(93.5f);
    s.SetMotorEfficiencyLostPerRewind(2);
    s.SetMotorFla(120.5f);
    s.SetNumberOfTimesRewound(k);
    s.SetMotorPowerHp(12.5f * k);
    s.SetMotorPrice(4000);
    s.SetMotorRpm(1750 + i);
    s.SetMotorVoltage(i);
    s.SetNumberOfSystems(static_cast<std::uint16_t>(i + 1));
    s.SetDaysPerWeek(5);
    s.SetHoursPerDay(static_cast<std::uint16_t>(10 + i));
    s.SetHoursPerYear(4000);
    s.SetHoursSelection(1);
    s.SetWeeksPerYear(50);
    s.SetDemandChargeRebate(2.25f);
    s.SetMotorPowerRebate(150.5f);
    s.SetMotorPowerRebateInterval(0);
    s.SetMotorPowerRebatePer(1);
    s.SetFixedPressureShare(12.5 * (i - 1)); // 0 for the first: not written, still 0 when read
    for (int p = 1; p <= 10; ++p) {
        // Peaks alternate by point and the pattern shifts with i: for i = 1 the odd points are
        // peaks, for i = 2 the even ones.
        s.SetIsPeak(p, (p + i) % 2 == 0);
        // Flow percents fall from 95 at point 1 to 5 at point 10, and every point has a time of
        // 10.
        s.SetFlowPercent(p, static_cast<std::uint16_t>(105 - 10 * p));
        s.SetFlowTime(p, 10);
        // Labels start with the first p characters of text, so the non-ASCII characters reach the
        // labels of several points.
        s.SetFlowPercentLabel(p, (text.left(p) + QStringLiteral("=%1").arg(p)).toStdString());
    }
    // Project-wide utility values: the writer takes them from the window.
    s.SetDemandUnit(1);
    s.SetUtilityAlternateRate(0.125f);
    s.SetDemandCharge(7.5f);
    s.SetUtilityRate(0.095f);
    s.SetUtilityName((QStringLiteral("Utility; ") + text).toStdString());
}

// Saved holds one project and its window buffer as written. order {3, 1, 2} is the order in which
// the systems go into the file.
struct Saved {
    explicit Saved(const QString& text) {
        EXPECT_TRUE(project.Create());
        systemCount = 3;
        for (int i = 1; i <= systemCount; ++i) {
            fillSystem(*project.System(i), i, text);
        }
        window.customer.projectName = QStringLiteral("Plant ") + text;
        window.customer.contact = text;
        window.customer.state = QStringLiteral("TX");
        window.projectMode = 1;
        window.demandUnit = 1;
        window.alternateRate = 0.125;
        window.demandCharge = 7.5;
        window.utilityRate = 0.095;
        window.utilityName = QStringLiteral("Utility; ") + text;
        window.incentiveRebate = 500.5;
        window.incentiveInterval = 0;
        project.SetPowerInKw(true);
        project.SetCo2Source(3);
        settings.currencyMode = 3;
        settings.currencySymbol = QStringLiteral("\u20AC$");
        settings.metric = true;
        settings.co2Title = QStringLiteral("Grid mix = ") + text;
        settings.customSelected = {true, false};
        settings.customTitle = {QStringLiteral("Mine ") + text, QStringLiteral("Other")};
        for (int p = 42; p <= 91; ++p) {
            // Curve point p gets (p mod 10)/10 plus 0.0001, for example 0.2001 for p = 42, so
            // neighbouring points differ.
            settings.params[p].value = (p % 10) / 10.0 + 0.0001;
        }
        settings.params[11].value = 96.5;
        settings.params[38].value = 1.25;
    }

    // All switches are on, so every key the writer knows is written.
    FeatureSwitches switches = allSwitchesOn();
    int systemCount = 0;
    TQfnEnergyProjectAnalysis project{systemCount, switches};
    FakeSettings settings;
    ProjectReadBuffer window;
    std::vector<int> order{3, 1, 2};
};

} // namespace

// Both texts go beyond ASCII, and the second holds characters that Windows-1252 cannot hold, so
// the encoding must carry them.
TEST(ProjectFileLoad, WrittenProjectReadsBackWithTheSameInputs) {
    const std::vector<QString> texts{QStringLiteral("Caf\u00E9 \u20AC\u00A3"),
                                     QStringLiteral("\u041D\u0430\u0441\u043E\u0441 \u6CF5")};
    for (const QString& text : texts) {
        Saved saved(text);
        ReadFixture f(allSwitchesOn());
        const QString path = f.dir.filePath(QStringLiteral("p.DovrelEProj"));
        ASSERT_TRUE(
            WriteProjectFile(path, ProjectWriteSource{saved.project, saved.systemCount,
                                                      saved.settings, saved.window, saved.order}));
        // A check must pass before the load, on the same file.
        ASSERT_TRUE(f.read(path, ReadMode::Check));
        EXPECT_EQ(f.systemCount, 0); // check mode leaves the project alone
        ASSERT_TRUE(f.read(path, ReadMode::Load));
        // Loading a file the writer produced raises no message.
        EXPECT_EQ(f.messages(), QStringList{});

        ASSERT_EQ(f.systemCount, 3);
        for (int k = 1; k <= 3; ++k) {
            // Read system k is the k-th one written, so read system 1 matches saved system 3.
            TQfnEnergySystem& source = *saved.project.System(saved.order[k - 1]);
            // The file does not carry the auto-search flags: they come back as defaults.
            source.SetAutoSearchChanged(false);
            source.SetAutoSearchDrive(false);
            // SameInputs compares the inputs; the name and one label are also compared directly.
            EXPECT_TRUE(f.project.System(k)->SameInputs(source)) << k;
            EXPECT_EQ(f.project.System(k)->SystemName(), source.SystemName());
            EXPECT_EQ(f.project.System(k)->FlowPercentLabel(3), source.FlowPercentLabel(3));
        }

        const ProjectReadBuffer& b = f.buffer;
        EXPECT_EQ(b.customer.projectName, saved.window.customer.projectName);
        EXPECT_EQ(b.customer.contact, text);
        EXPECT_EQ(b.customer.state, QStringLiteral("TX"));
        EXPECT_EQ(b.projectMode, 1);
        EXPECT_EQ(b.utilityName, saved.window.utilityName);
        EXPECT_EQ(b.incentiveRebate, 500.5);
        EXPECT_EQ(b.incentiveInterval, 0);
        EXPECT_EQ(b.demandUnit, 1);
        // The systems' motor power rebate, 150.5, also reaches the buffer.
        EXPECT_EQ(b.motorPowerRebate, 150.5);

        EXPECT_TRUE(f.project.PowerInKw());
        EXPECT_EQ(f.settings.currencyMode, 3);
        EXPECT_EQ(f.settings.currencySymbol, QStringLiteral("\u20AC$"));
        EXPECT_TRUE(f.settings.metric);
        for (int p = 42; p <= 91; ++p) {
            EXPECT_DOUBLE_EQ(f.settings.params[p].value, saved.settings.params[p].value) << p;
        }
        EXPECT_DOUBLE_EQ(f.settings.params[11].value, 96.5);

        // The settings receive the file's setup values exactly once, as a single FileSetupValues.
        ASSERT_EQ(f.settings.taken.size(), 1u);
        const FileSetupValues& v = f.settings.taken[0];
        EXPECT_EQ(v.customTitle[0], saved.settings.customTitle[0]);
        EXPECT_EQ(v.customSelected[0], std::optional<bool>(true));
        EXPECT_EQ(v.customSelected[1], std::optional<bool>(false));
        EXPECT_EQ(v.co2Source, std::optional<int>(3));
        EXPECT_EQ(v.co2Title, std::optional<QString>(saved.settings.co2Title));
        // The two CO2 factors are parameters 38 and 39 of the saved settings: 1.25 set by Saved
        // and 0.705 from the FakeSettings constructor.
        EXPECT_EQ(v.co2Factor[0], std::optional<double>(1.25));
        EXPECT_EQ(v.co2Factor[1], std::optional<double>(0.705));
        EXPECT_TRUE(v.powerInKw && v.metric);
        EXPECT_EQ(v.currencyMode, 3);
    }
}

// Where the drive's ten points come from: the curve section when the file has one, else
// the single value at every point, else the setup keeps its own.
TEST(ProjectFileLoad, DriveCurveComesFromItsSectionOrTheSingleValue) {
    using Curve = ProjectFileSettings::DriveCurve;
    // A strictly falling curve shows whether ten distinct points or one repeated value were taken.
    const Curve falling{97, 96, 95, 94, 93, 92, 91, 90, 89, 88};
    const struct Case {
        const char* name;
        QByteArray sections;
        std::optional<Curve> taken;
    } cases[] = {
        {"neither", "", std::nullopt},
        {"single value", "[DRIVE EFFICIENCY]\r\n95.5\r\n",
         Curve{95.5, 95.5, 95.5, 95.5, 95.5, 95.5, 95.5, 95.5, 95.5, 95.5}},
        {"curve",
         "[DRIVE EFFICIENCY]\r\n97.0\r\n[DRIVE EFFICIENCY CURVE]\r\n"
         "97,96,95,94,93,92,91,90,89,88\r\n",
         falling},
        // The curve sets the project's drive, its first point too.
        {"curve before a different single value",
         "[DRIVE EFFICIENCY CURVE]\r\n97,96,95,94,93,92,91,90,89,88\r\n"
         "[DRIVE EFFICIENCY]\r\n80\r\n",
         falling},
    };
    // Both variants expect the same results, so the drive sections are read whatever the switches.
    for (const auto& switches : {standardSwitches(), allSwitchesOn()}) {
        for (const Case& c : cases) {
            ReadFixture f(switches);
            // A drive efficiency of 91 before the read shows whether the file changed it: with
            // neither section it stays 91, otherwise it becomes the first point taken.
            f.settings.params[11].value = 91;
            ASSERT_TRUE(f.readText(currentHeader() + c.sections, ReadMode::Load)) << c.name;
            EXPECT_EQ(f.settings.driveCurve, c.taken) << c.name;
            EXPECT_EQ(f.settings.params[11].value, c.taken ? (*c.taken)[0] : 91.0) << c.name;
            // Checking a file changes nothing.
            ReadFixture check(switches);
            // A second fixture reads the same text in Check mode, and its curve must stay unset.
            EXPECT_TRUE(check.readText(currentHeader() + c.sections)) << c.name;
            EXPECT_EQ(check.settings.driveCurve, std::nullopt) << c.name;
        }
    }
}

// Shares of 0.1, 90 and 0 cover a small fraction, a large value and the zero the writer leaves
// out.
TEST(ProjectFileLoad, FixedPressureShareAndDriveCurveReadBackAsWritten) {
    const ProjectFileSettings::DriveCurve curve{96.5, 96.4, 96.0, 95.7, 94.5,
                                                92.5, 89.0, 83.0, 72.0, 50.0};
    // The standard variant has single-system projects: system 1 alone is written.
    const struct Case {
        const char* name;
        FeatureSwitches switches;
        int projectMode;
        std::vector<double> shares; // read, in file order
    } cases[] = {
        {"standard", standardSwitches(), 0, {0.1}},
        {"full", allSwitchesOn(), 1, {0, 0.1, 90}}, // tree order 3, 1, 2
    };
    for (const Case& c : cases) {
        // The text holds &, angle brackets, quotes and %, none of which may break the written
        // file.
        Saved saved(QStringLiteral("Smith & Sons <1> \"50%\""));
        saved.window.projectMode = c.projectMode;
        saved.project.System(1)->SetFixedPressureShare(0.1);
        saved.project.System(2)->SetFixedPressureShare(90);
        saved.project.System(3)->SetFixedPressureShare(0);
        // Setting the curve also sets parameter 11 to its first point, 96.5, which the read must
        // reproduce.
        saved.settings.SetDriveEfficiencyCurve(curve);
        ReadFixture f(c.switches);
        const QString path = f.dir.filePath(QStringLiteral("p.DovrelEProj"));
        ASSERT_TRUE(
            WriteProjectFile(path, ProjectWriteSource{saved.project, saved.systemCount,
                                                      saved.settings, saved.window, saved.order}));
        ASSERT_TRUE(f.read(path, ReadMode::Load)) << c.name;
        EXPECT_EQ(f.messages(), QStringList{}) << c.name;
        // The standard variant reads one system and the full one three, in write order: systems 3,
        // 1 and 2, with shares 0, 0.1 and 90.
        ASSERT_EQ(f.systemCount, static_cast<int>(c.shares.size())) << c.name;
        for (int k = 1; k <= f.systemCount; ++k) {
            EXPECT_EQ(f.project.System(k)->FixedPressureShare(), c.shares[k - 1]) << c.name << k;
        }
        EXPECT_EQ(f.settings.driveCurve, std::optional(curve)) << c.name;
        EXPECT_EQ(f.settings.params[11].value, 96.5) << c.name;
    }
}

// The sample files hold neither value: whatever they load, in either variant, is saved
// without either, so the layout tests of the writer pin their bytes.
TEST(ProjectFileLoad, SampleFilesSaveWithoutTheNewValues) {
    // Only the accepted samples are used, and at least five are expected.
    const QStringList samples = QDir(QStringLiteral(DOVKEL_PROJECT_FILES_DIR))
                                    .entryList({QStringLiteral("valid_*.DovrelEProj")});
    ASSERT_GE(samples.size(), 5);
    for (const auto& switches : {standardSwitches(), allSwitchesOn()}) {
        for (const QString& name : samples) {
            ReadFixture f(switches);
            if (!f.read(dataFile(name.toLatin1().constData()), ReadMode::Load)) {
                continue; // a multi-system sample in the standard variant
            }
            // The loaded systems are written in their read order, 1 to n.
            std::vector<int> order(static_cast<std::size_t>(f.systemCount));
            std::iota(order.begin(), order.end(), 1);
            // A fixed date keeps the written text the same from run to run.
            const QString text = ProjectFileText(ProjectWriteSource{
                f.project, f.systemCount, f.settings, f.buffer, order, QDate(2010, 4, 14)});
            // A system section appears whenever any system was loaded.
            EXPECT_TRUE(text.contains(QStringLiteral("[SYSTEM ITEM START]")) || f.systemCount == 0)
                << qPrintable(name);
            EXPECT_FALSE(text.contains(QStringLiteral("FXP="))) << qPrintable(name);
            EXPECT_FALSE(text.contains(QStringLiteral("[DRIVE EFFICIENCY CURVE]")))
                << qPrintable(name);
        }
    }
}

// Written in project mode 0, so only system 1 goes into the file. Read in the shipped variant,
// keys whose switches are off come back as 0, false or an empty label, while keys that are on,
// such as power, flow type and flow time, match the source.
TEST(ProjectFileLoad, KeysSwitchedOffInThisVariantKeepTheirDefaults) {
    Saved saved(QStringLiteral("x"));
    saved.window.projectMode = 0;
    ReadFixture f; // the shipped variant
    const QString path = f.dir.filePath(QStringLiteral("p.DovrelEProj"));
    ASSERT_TRUE(
        WriteProjectFile(path, ProjectWriteSource{saved.project, saved.systemCount, saved.settings,
                                                  saved.window, saved.order}));
    ASSERT_TRUE(f.read(path, ReadMode::Load));
    ASSERT_EQ(f.systemCount, 1);
    const TQfnEnergySystem& loaded = *f.project.System(1);
    const TQfnEnergySystem& source = *saved.project.System(1);
    EXPECT_EQ(loaded.MotorPowerHp(), source.MotorPowerHp());
    EXPECT_EQ(loaded.FlowType(), source.FlowType());
    EXPECT_EQ(loaded.FlowTime(1), source.FlowTime(1));
    // The source motor ran at 1751 rpm; with its switch off the value reads 0.
    EXPECT_EQ(loaded.MotorRpm(), 0);
    EXPECT_EQ(loaded.BypassRequired(), 0);
    EXPECT_FALSE(loaded.IsPeak(2));
    EXPECT_EQ(loaded.FlowPercentLabel(1), "");
    EXPECT_EQ(loaded.UtilityAlternateRate(), 0.0f);
    EXPECT_EQ(loaded.DemandCharge(), 0.0f);
    EXPECT_EQ(loaded.MotorPowerRebatePer(), 0);
    EXPECT_EQ(loaded.MotorPowerRebate(), source.MotorPowerRebate());
    EXPECT_EQ(f.buffer.incentiveRebate, 0.0); // switch 38 off
}

// The check passes but adds no system; the load then gives exactly one.
TEST(ProjectFileLoad, LayoutBeforeUnitsGivesOneSingleSystem) {
    ReadFixture check(allSwitchesOn());
    EXPECT_TRUE(check.read(dataFile("valid_before_units.DovrelEProj")));
    EXPECT_EQ(check.systemCount, 0);

    ReadFixture f(allSwitchesOn());
    // Metric is set first, so the load is seen clearing it.
    f.settings.metric = true;
    ASSERT_TRUE(f.read(dataFile("valid_before_units.DovrelEProj"), ReadMode::Load));
    EXPECT_EQ(f.systemCount, 1);
    EXPECT_EQ(f.buffer.projectMode, 0); // whatever PROJECT-TYPE said
    EXPECT_EQ(f.buffer.customer.projectName, QStringLiteral("Old plant"));
    EXPECT_FALSE(f.settings.metric);
    EXPECT_TRUE(f.project.PowerInKw());
    EXPECT_EQ(f.settings.currencyMode, 2);
    const TQfnEnergySystem& s = *f.project.System(1);
    EXPECT_EQ(s.SystemName(), "Old pump");
    EXPECT_EQ(s.ApplicationType(), 1); // from the APPLICATION section after the item
    EXPECT_EQ(s.MotorPowerHp(), 40.0f);
    EXPECT_EQ(s.HoursPerDay(), 12);
}

// The presets differ from what the oldest file gives, so each check shows the load overwrote them:
// currency 2 becomes 1, and metric and kW power become false.
TEST(ProjectFileLoad, OldestLayoutGivesOneSystemFromNumberedLines) {
    ReadFixture f;
    f.settings.currencyMode = 2;
    f.settings.metric = true;
    f.project.SetPowerInKw(true);
    ASSERT_TRUE(f.read(dataFile("valid_oldest.DovrelEProj"), ReadMode::Load));
    EXPECT_EQ(f.messages(), QStringList{});
    EXPECT_EQ(f.systemCount, 1);
    EXPECT_EQ(f.settings.currencyMode, 1);
    EXPECT_FALSE(f.settings.metric);
    EXPECT_FALSE(f.project.PowerInKw());

    const ProjectReadBuffer& b = f.buffer;
    EXPECT_EQ(b.customer.contact, QStringLiteral("Jo Smith"));
    EXPECT_EQ(b.customer.title, QStringLiteral("Engineer"));
    EXPECT_EQ(b.customer.company, QStringLiteral("Acme Mill"));
    EXPECT_EQ(b.customer.zip, QStringLiteral("12345"));
    EXPECT_EQ(b.customer.country, QString());
    EXPECT_EQ(b.customer.email, QStringLiteral("jo@example.com"));
    EXPECT_EQ(b.customer.projectName, QStringLiteral("Mill retrofit"));
    EXPECT_EQ(b.customTitle[1], QStringLiteral("My curve 2"));

    const TQfnEnergySystem& s = *f.project.System(1);
    EXPECT_EQ(s.HoursPerDay(), 16);
    EXPECT_EQ(s.DaysPerWeek(), 5);
    EXPECT_EQ(s.WeeksPerYear(), 50);
    EXPECT_EQ(s.UtilityRate(), 0.085f);
    EXPECT_EQ(s.MotorPowerHp(), 75.0f);
    EXPECT_EQ(s.MotorEfficiency(), 93.5f);
    EXPECT_EQ(s.FlowTime(1), 10);
    EXPECT_EQ(s.FlowTime(10), 10);
    // Parameters 11, 42 and 51 come from the file's numbered lines. The setup values are taken
    // once, with custom curve 1 selected.
    EXPECT_DOUBLE_EQ(f.settings.params[11].value, 96.0);
    EXPECT_DOUBLE_EQ(f.settings.params[42].value, 1.0);
    EXPECT_DOUBLE_EQ(f.settings.params[51].value, 0.1);
    ASSERT_EQ(f.settings.taken.size(), 1u);
    EXPECT_EQ(f.settings.taken[0].customSelected[0], std::optional<bool>(true));
    EXPECT_EQ(f.settings.taken[0].co2Factor[1], std::optional<double>(0.7));
}
