// The program core's order list: what Save writes and in which order, and what an opened
// file starts from; what a saved system keeps through save and reopen.

#include "ProgramCore.h"

#include "CurveKinds.h"
#include "FeatureSwitches.h"
#include "ProjectFileReader.h"
#include "TestSwitches.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

struct NoMessages : ProjectFileMessages {
    void ShowError(const QString& text) override { errors << text; }
    void ShowConfirmation(const QString&) override {}
    QStringList errors;
};

class ProgramCoreOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_FALSE(core.Start().has_value());
    }

    // A multi-system project of the named systems with their application types.
    void makeProject(const std::vector<std::pair<std::string, int>>& systems) {
        core.State().mode = 1;
        core.ReadBuffer().projectMode = 1;
        core.State().systemCount = static_cast<int>(systems.size());
        for (std::size_t i = 0; i < systems.size(); ++i) {
            TQfnEnergySystem& s = *core.Project().System(static_cast<int>(i) + 1);
            s.SetSystemName(systems[i].first);
            s.SetApplicationType(systems[i].second);
            s.SetHoursPerDay(24);
            s.SetDaysPerWeek(7);
            s.SetWeeksPerYear(52);
            s.SetMotorPowerHp(50);
            s.SetMotorEfficiency(95);
        }
    }
    // The names of the systems as a reopened file holds them.
    std::vector<std::string> savedNames() {
        const QString path = dir.filePath("order.DovrelEProj");
        EXPECT_TRUE(core.WriteFile(path));
        NoMessages messages;
        EXPECT_TRUE(core.CheckFile(path, messages));
        EXPECT_TRUE(core.LoadFile(path, messages));
        EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(" | ").toStdString();
        std::vector<std::string> names;
        for (int i = 1; i <= core.State().systemCount; ++i) {
            names.push_back(core.Project().System(i)->SystemName());
        }
        return names;
    }

    QTemporaryDir dir;
    // Every input of the full variant, the drive and motor efficiency among them.
    FeatureSwitches switches = testsupport::allSwitchesOn();
    ProgramCore core{switches,
                     std::make_unique<TReg>(dir.filePath("settings.ini"), QSettings::IniFormat)};
};

TEST_F(ProgramCoreOrderTest, OrderListIsCompletedOrFallsBackToIndexOrder) {
    makeProject({{"A", 1}, {"B", 0}, {"C", 1}, {"D", 0}});
    const struct {
        std::vector<int> set;
        std::vector<int> expected;
    } cases[] = {
        {{}, {1, 2, 3, 4}},
        {{2, 4, 1, 3}, {2, 4, 1, 3}},
        // Systems without a node (their type switched off) follow in index order.
        {{4, 2}, {4, 2, 1, 3}},
        // A list naming a system that is gone, or one system twice, is stale.
        {{2, 1, 5}, {1, 2, 3, 4}},
        {{2, 2, 1}, {1, 2, 3, 4}},
        {{0, 1}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        core.SetSystemOrder(c.set);
        EXPECT_EQ(core.SystemOrder(), c.expected) << ::testing::PrintToString(c.set);
    }
    // Fewer systems later: an entry beyond the count makes the list stale.
    core.SetSystemOrder({4, 3, 2, 1});
    core.State().systemCount = 3;
    EXPECT_EQ(core.SystemOrder(), (std::vector<int>{1, 2, 3}));
}

TEST_F(ProgramCoreOrderTest, SavingWritesTheSystemsInTheOrderListAndReopeningStartsFromIt) {
    // A (pump), B (fan), C (pump): the tree shows the fans first.
    makeProject({{"A", 1}, {"B", 0}, {"C", 1}});
    core.SetSystemOrder({2, 1, 3});
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"B", "A", "C"}));
    // The file's order is the index order of the opened project.
    EXPECT_EQ(core.SystemOrder(), (std::vector<int>{1, 2, 3}));

    // C dragged above A inside the pumps: B, C, A.
    core.SetSystemOrder({1, 3, 2});
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"B", "C", "A"}));
}

// A system opened without a drive and motor efficiency takes the motor efficiency (95 %) as
// its own; saved again, the file must still open, and with the same figure.
TEST_F(ProgramCoreOrderTest, ADriveMotorEfficiencyTakenFromTheMotorSurvivesSaveAndReopen) {
    makeProject({{"Fan", 0}});
    core.Project().System(1)->SetDriveMotorEfficiency(0);
    EXPECT_EQ(savedNames(), std::vector<std::string>{"Fan"});
    EXPECT_FLOAT_EQ(core.Project().System(1)->DriveMotorEfficiency(), 95);
    EXPECT_EQ(savedNames(), std::vector<std::string>{"Fan"}) << "saved with 95 %, opened again";
    EXPECT_FLOAT_EQ(core.Project().System(1)->DriveMotorEfficiency(), 95);
    EXPECT_DOUBLE_EQ(core.Parameters().Maximum(ParameterNumber::DriveMotorEfficiency), 100);
}

// Through the whole program: the setup's drive curve and a system's share are saved, and a
// second program that opens the file takes them; a file with the single drive value makes
// that program's curve flat again.
TEST_F(ProgramCoreOrderTest, DriveCurveAndFixedPressureTravelWithTheProject) {
    const std::array<double, 10> falling{97, 96, 95, 94, 93, 92, 91, 90, 89, 88};
    const CurveKind& drive = *FindCurveKind(DriveCurveKind);
    makeProject({{"Fan", 0}});
    core.Project().System(1)->SetFixedPressureShare(40);
    for (int p = 1; p <= 10; ++p) {
        core.Preferences().Fields().CurveText(drive, p) = QString::number(falling[p - 1], 'f', 1);
    }
    core.Preferences().Save();
    const QString path = dir.filePath("shaped.DovrelEProj");
    ASSERT_TRUE(core.WriteFile(path));

    QTemporaryDir otherSettings;
    ProgramCore other{
        switches, std::make_unique<TReg>(otherSettings.filePath("s.ini"), QSettings::IniFormat)};
    ASSERT_FALSE(other.Start().has_value());
    NoMessages messages;
    ASSERT_TRUE(other.CheckFile(path, messages));
    ASSERT_TRUE(other.LoadFile(path, messages));
    EXPECT_TRUE(messages.errors.isEmpty());
    EXPECT_EQ(other.Project().System(1)->FixedPressureShare(), 40.0);
    for (int p = 1; p <= 10; ++p) {
        EXPECT_DOUBLE_EQ(other.Project().ControlCurve(1, 1, p), falling[p - 1]) << p;
        EXPECT_EQ(other.Preferences().Fields().CurveText(drive, p),
                  QString::number(falling[p - 1], 'f', 1))
            << p;
    }
    ASSERT_TRUE(other.Project().PushSettingsTo(1));
    EXPECT_DOUBLE_EQ(other.Project().System(1)->ShaftPower(1, 6),
                     50 * 0.5 * (0.4 + 0.6 * 0.25)); // the default duty cycle's 50 % point

    // The same project saved with a flat drive of 95 %: the single value, no curve.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype curve = bytes.indexOf("[DRIVE EFFICIENCY CURVE]");
    ASSERT_GE(curve, 0);
    const qsizetype next = bytes.indexOf("[", curve + 1);
    bytes.remove(curve, next - curve);
    bytes.replace("[DRIVE EFFICIENCY]\r\n97.0", "[DRIVE EFFICIENCY]\r\n95.0");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    ASSERT_TRUE(other.LoadFile(path, messages));
    for (int p = 1; p <= 10; ++p) {
        EXPECT_DOUBLE_EQ(other.Project().ControlCurve(2, 1, p), 95.0) << p;
    }
    const QString saved = dir.filePath("flat.DovrelEProj");
    ASSERT_TRUE(other.WriteFile(saved));
    QFile again(saved);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    const QByteArray flat = again.readAll();
    EXPECT_TRUE(flat.contains("[DRIVE EFFICIENCY]\r\n95.0\r\n[PROJECT-TYPE]"));
    EXPECT_FALSE(flat.contains("[DRIVE EFFICIENCY CURVE]"));
    EXPECT_TRUE(flat.contains("FXP=40.0\r\n"));
}

TEST(ParameterRowsOfABuild, TheDriveMotorEfficiencyIsAPercentageWhereItIsOffered) {
    const FeatureSwitches on = testsupport::allSwitchesOn();
    static constexpr int Off[] = {FeatureSwitch::DriveMotorEfficiency};
    const FeatureSwitches off = testsupport::quietSwitches(Off);
    constexpr int n = ParameterNumber::DriveMotorEfficiency;
    EXPECT_DOUBLE_EQ(ParameterRowsFor(on)[n - 1].Maximum, 100);
    EXPECT_DOUBLE_EQ(ParameterRowsFor(off)[n - 1].Maximum, 1);
    EXPECT_DOUBLE_EQ(ParameterRowsFor(on)[n - 1].Scale, DefaultParameterRows()[n - 1].Scale);
}

} // namespace

namespace {

struct FixedClock final : Clock {
    QDateTime now() const override { return QDateTime(QDate(2031, 2, 3), QTime(4, 5)); }
};

} // namespace

TEST_F(ProgramCoreOrderTest, SavedFileIsStampedWithTheDateOfTheCoresClock) {
    makeProject({{"A", 1}});
    const FixedClock clock;
    core.SetClock(clock);
    const QString path = dir.filePath("stamped.DovrelEProj");
    ASSERT_TRUE(core.WriteFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    const QString expected = QStringLiteral("DATE       : ") +
                             QLocale().toString(QDate(2031, 2, 3), QLocale::ShortFormat) +
                             QStringLiteral("\r\n");
    EXPECT_TRUE(text.contains(expected)) << text.left(120).toStdString();
}
