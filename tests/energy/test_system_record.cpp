#include "TQfnEnergySystem.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Recorder {
    std::vector<std::pair<char, int>> calls;
    char tag;
};

void record(void* data, TQfnEnergySystem&, int code) {
    auto* r = static_cast<Recorder*>(data);
    r->calls.emplace_back(r->tag, code);
}

struct Shared {
    std::vector<std::pair<char, int>> calls;
};
void recordA(void* data, TQfnEnergySystem&, int code) {
    static_cast<Shared*>(data)->calls.emplace_back('a', code);
}
void recordB(void* data, TQfnEnergySystem&, int code) {
    static_cast<Shared*>(data)->calls.emplace_back('b', code);
}

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.Create());
        ASSERT_TRUE(s.AddListener(&record, &log));
    }
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const auto& c : log.calls) {
            out.push_back(c.second);
        }
        return out;
    }
    TQfnEnergySystem s;
    Recorder log{{}, 'x'};
};

TEST_F(RecordTest, ApplyDefaultsGivesTheStandardNewSystem) {
    s.SetDrivePrice(5);
    s.SetSystemName("Supply fan");
    s.SetFlowType(4);
    s.ApplyDefaults();
    EXPECT_EQ(s.DrivePrice(), 0.0f);
    EXPECT_EQ(s.SystemName(), "");
    EXPECT_EQ(s.FlowType(), 0);
    EXPECT_FALSE(s.NoSpeedControl());
    EXPECT_EQ(s.NumberOfSystems(), 1);
    EXPECT_EQ(s.MotorPowerRebateInterval(), 1);
    const int flows[] = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
    const int times[] = {1, 2, 9, 17, 24, 17, 13, 11, 6, 0};
    int sum = 0;
    for (int p = 1; p <= 10; ++p) {
        EXPECT_EQ(s.FlowPercent(p), flows[p - 1]) << "point " << p;
        EXPECT_EQ(s.FlowTime(p), times[p - 1]) << "point " << p;
        sum += s.FlowTime(p);
    }
    EXPECT_EQ(sum, 100);
}

TEST_F(RecordTest, SettersStoreOnlyRealChangesAndRefuseNegativeReals) {
    s.SetDrivePrice(3000);
    s.SetDrivePrice(3000);
    s.SetDrivePrice(-1);
    s.SetMotorRpm(-5);
    s.SetUtilityRate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s.DrivePrice(), 3000.0f);
    EXPECT_EQ(s.MotorRpm(), 0);
    EXPECT_EQ(s.UtilityRate(), 0.0f);
    EXPECT_EQ(codes(), std::vector<int>{8});
}

TEST_F(RecordTest, HorsepowerAndKilowattStayInStep) {
    s.SetMotorPowerHp(100);
    EXPECT_FLOAT_EQ(s.MotorPowerKw(), 74.6f);
    s.SetMotorPowerKw(74.6f); // already stored: nobody hears
    EXPECT_EQ(codes(), std::vector<int>{21});
    s.SetMotorPowerKw(7.46f);
    EXPECT_FLOAT_EQ(s.MotorPowerHp(), 10.0f);
    EXPECT_EQ(codes(), (std::vector<int>{21, 22}));
    EXPECT_FLOAT_EQ(s.MotorPowerInProjectUnit(true), 7.46f);
    EXPECT_FLOAT_EQ(s.MotorPowerInProjectUnit(false), 10.0f);
    s.SetMotorPowerInProjectUnit(true, 74.6f);
    EXPECT_FLOAT_EQ(s.MotorPowerHp(), 100.0f);
}

// The derived unit is the entered value times (or over) 0.746 rounded once to single
// precision. Forming the product in single precision lands one unit in the last place
// off for each of these entries.
TEST_F(RecordTest, DerivedPowerIsTheExactConversionRoundedOnce) {
    struct Case {
        bool kwEntered;
        float entered;
        float derived;
    } const cases[] = {
        {false, 9.0f, 6.714f},         // 9 x 0.746
        {false, 4.5f, 3.357f},         // 4.5 x 0.746
        {false, 18.0f, 13.428f},       // 18 x 0.746
        {true, 11.0f, 14.745308311f},  // 11 / 0.746 = 14.74530831099...
        {true, 42.0f, 56.3002680965f}, // 42 / 0.746 = 56.30026809651...
    };
    for (const auto& c : cases) {
        s.SetMotorPowerInProjectUnit(c.kwEntered, c.entered);
        EXPECT_EQ(c.kwEntered ? s.MotorPowerHp() : s.MotorPowerKw(), c.derived)
            << (c.kwEntered ? "kW " : "hp ") << c.entered;
    }
}

TEST_F(RecordTest, PointsOutsideOneToTenReadZeroAndChangeNothing) {
    s.SetFlowPercent(0, 50);
    s.SetFlowPercent(11, 50);
    s.SetFlowPercentLabel(11, "x");
    s.SetIsPeak(0, true);
    EXPECT_EQ(s.FlowPercent(0), 0);
    EXPECT_EQ(s.FlowPercent(11), 0);
    EXPECT_EQ(s.FlowPercentLabel(11), "");
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(RecordTest, ListenersRunInRegistrationOrderAndRegisterOnce) {
    Shared shared;
    EXPECT_TRUE(s.AddListener(&recordA, &shared));
    EXPECT_TRUE(s.AddListener(&recordB, &shared));
    EXPECT_TRUE(s.AddListener(&recordA, &shared)); // same pair: success, no second entry
    EXPECT_FALSE(s.AddListener(nullptr, &shared));
    s.SetUtilityRate(0.2f);
    EXPECT_EQ(shared.calls, (std::vector<std::pair<char, int>>{{'a', 41}, {'b', 41}}));
}

TEST_F(RecordTest, DirectFieldsTellNobody) {
    s.SetSystemName("Pump 2");
    s.SetMinimumHead(12);
    s.SetMotorFla(40);
    s.SetBypassRequired(1);
    s.SetMotorVoltage(3);
    EXPECT_EQ(s.SystemName(), "Pump 2");
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(RecordTest, ClearNotifiesInFieldOrderOnlyForRealChanges) {
    s.SetUtilityRate(0.1f);
    s.SetApplicationType(1);
    s.SetMotorPowerHp(10);
    s.SetFlowTime(3, 9);
    s.SetIsPeak(3, true);
    log.calls.clear();
    EXPECT_TRUE(s.Clear());
    EXPECT_EQ(codes(), (std::vector<int>{1, 21, 41, 14, 10}));
}

TEST(RecordStateTest, NotReadyRecordReadsEmptyAndRefusesEverything) {
    TQfnEnergySystem s; // never created
    EXPECT_EQ(s.State(), 0);
    s.SetDrivePrice(5);
    s.ApplyDefaults();
    EXPECT_EQ(s.DrivePrice(), 0.0f);
    EXPECT_EQ(s.NumberOfSystems(), 0);
    EXPECT_FALSE(s.Clear());
    EXPECT_FALSE(s.AddListener(&record, nullptr));
    TQfnEnergySystem other;
    ASSERT_TRUE(other.Create());
    bool ok = true;
    EXPECT_FALSE(s.SameInputs(other, &ok));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(s.CopyFrom(other));
}

class CopyCompareTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(a.Create());
        ASSERT_TRUE(b.Create());
        a.ApplyDefaults();
        a.SetSystemName("AHU-1");
        a.SetMotorPowerHp(40);
        a.SetMotorRpm(1780);
        a.SetUtilityRate(0.12f);
        a.SetFlowPercentLabel(10, "Night");
        a.SetIsPeak(4, true);
        a.SetCatalogNumber("X-40");
    }
    TQfnEnergySystem a;
    TQfnEnergySystem b;
};

TEST_F(CopyCompareTest, CopyGivesEqualInputs) {
    EXPECT_TRUE(b.CopyFrom(a));
    bool ok = false;
    EXPECT_TRUE(b.SameInputs(a, &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(b.SystemName(), "AHU-1");
    EXPECT_EQ(b.FlowPercentLabel(10), "Night");
}

TEST_F(CopyCompareTest, SameInputsSeesEachKindOfDifference) {
    ASSERT_TRUE(b.CopyFrom(a));
    b.SetFlowPercentLabel(10, "night");
    EXPECT_FALSE(b.SameInputs(a)) << "label of point 10";

    ASSERT_TRUE(b.CopyFrom(a));
    // A kW value whose derived hp does not lead back to it (single-precision round trip).
    const auto kwOfItsHp = [](float kw) {
        TQfnEnergySystem r;
        EXPECT_TRUE(r.Create());
        r.SetMotorPowerKw(kw);
        const float hp = r.MotorPowerHp();
        r.SetMotorPowerHp(0);
        r.SetMotorPowerHp(hp);
        return r.MotorPowerKw();
    };
    float kw = 10.0f;
    while (kwOfItsHp(kw) == kw) {
        kw += 0.01f;
        ASSERT_LT(kw, 100.0f);
    }
    a.SetMotorPowerKw(kw);
    ASSERT_TRUE(b.CopyFrom(a));
    EXPECT_TRUE(b.SameInputs(a)) << "the copy ends on the source's kW";
    b.SetMotorPowerHp(0);
    b.SetMotorPowerHp(a.MotorPowerHp());
    ASSERT_EQ(b.MotorPowerHp(), a.MotorPowerHp());
    ASSERT_NE(b.MotorPowerKw(), a.MotorPowerKw());
    EXPECT_FALSE(b.SameInputs(a)) << "kW only";

    ASSERT_TRUE(b.CopyFrom(a));
    b.SetMotorFla(3);
    EXPECT_FALSE(b.SameInputs(a)) << "direct field";

    a.SetFixedPressureShare(35.5);
    EXPECT_FALSE(b.SameInputs(a)) << "fixed pressure share";
    ASSERT_TRUE(b.CopyFrom(a));
    EXPECT_EQ(b.FixedPressureShare(), 35.5);
    EXPECT_TRUE(b.SameInputs(a));
}

TEST_F(RecordTest, FixedPressureShareTakesZeroToTheWholeHead) {
    const struct Case {
        double value;
        double stored;
    } cases[] = {
        {40.0, 40.0},
        {40.0, 40.0},
        {-0.1, 40.0},
        {100.1, 40.0},
        {std::numeric_limits<double>::quiet_NaN(), 40.0},
        {100.0, 100.0},
        {0.0, 0.0},
    };
    for (const Case& c : cases) {
        s.SetFixedPressureShare(c.value);
        EXPECT_EQ(s.FixedPressureShare(), c.stored) << c.value;
    }
    // Only the three real changes are heard.
    EXPECT_EQ(codes(), (std::vector<int>{42, 42, 42}));
    s.SetFixedPressureShare(12.5);
    s.ApplyDefaults();
    EXPECT_EQ(s.FixedPressureShare(), 0.0);
}

} // namespace
