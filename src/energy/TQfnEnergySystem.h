/*
 * Holds the inputs of one drive system and, after a change is stored, tells registered listeners
 * which input changed by a numeric code. A record is usable only once Create succeeds. Until then
 * every getter returns a zero value, and the array getters leave their output alone. The analysis
 * class derives from this record and registers itself as a listener. On each code it decides
 * whether its cached results must be dropped, so the code numbers below are a fixed contract
 * between the two.
 */
#pragma once
// One drive system's inputs with change notification. Holds no results: the
// analysis derived from it computes them and listens to the change codes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Needed because ChangeHandler names the class before its definition.
class TQfnEnergySystem;

// Change codes sent by the setters; the numbers are part of the model's contract.
namespace ChangeCode {
// The analysis's invalidatesResults lists most of these by number and treats every code from 26 to
// 39 as result-changing. Renumbering a code, or adding one inside 26..39, therefore changes what
// drops the cached results.
inline constexpr int ApplicationType = 1;
inline constexpr int DriveInstallationCost = 6;
inline constexpr int DriveMotorEfficiency = 7;
inline constexpr int DrivePrice = 8;
inline constexpr int NoSpeedControl = 9;
inline constexpr int IsPeak = 10;
inline constexpr int FlowPercent = 12;
inline constexpr int FlowPercentLabel = 13;
inline constexpr int FlowTime = 14;
inline constexpr int FlowType = 15;
inline constexpr int DemandUnit = 16;
inline constexpr int MotorEfficiency = 17;
inline constexpr int MotorEfficiencyLostPerRewind = 18;
inline constexpr int NumberOfTimesRewound = 20;
inline constexpr int MotorPowerHp = 21;
// MotorPowerHp and MotorPowerKw have separate codes, but only the hp code drops results in the
// analysis, which takes kW as changing together with hp.
inline constexpr int MotorPowerKw = 22;
inline constexpr int MotorPrice = 23;
inline constexpr int MotorRpm = 24;
inline constexpr int NumberOfSystems = 26;
inline constexpr int DaysPerWeek = 27;
inline constexpr int HoursPerDay = 28;
inline constexpr int HoursPerYear = 29;
inline constexpr int HoursSelection = 30;
inline constexpr int WeeksPerYear = 31;
inline constexpr int UtilityAlternateRate = 32;
inline constexpr int DemandCharge = 33;
inline constexpr int DemandChargeRebate = 34;
inline constexpr int MotorPowerRebate = 37;
inline constexpr int MotorPowerRebateInterval = 38;
inline constexpr int MotorPowerRebatePer = 39;
inline constexpr int UtilityRate = 41;
// At 42 this lies outside the 26..39 range, so the analysis names it in its own case.
inline constexpr int FixedPressureShare = 42;
} // namespace ChangeCode

// Called as handler(data, record, code) after the new value is stored.
using ChangeHandler = void (*)(void* data, TQfnEnergySystem& record, int code);

class TQfnEnergySystem {
public:
    // Points are addressed 1..PointCount by the per-point getters and setters and stored at index
    // point-1.
    static constexpr int PointCount = 10;
    // Flow falls in steps of 10, from 100 at point 1 to 10 at point 10.
    static constexpr std::array<std::uint16_t, PointCount> DefaultFlowPercent{100, 90, 80, 70, 60,
                                                                              50,  40, 30, 20, 10};
    // These time shares add up to 100 (1+2+9+17+24+17+13+11+6+0) and pair with DefaultFlowPercent
    // by index, so the 24 at index 4 goes with 60% flow.
    static constexpr std::array<std::uint16_t, PointCount> DefaultFlowTime{1,  2,  9,  17, 24,
                                                                           17, 13, 11, 6,  0};

    // Not ready (state 0) until Create succeeds.
    TQfnEnergySystem() = default;
    // Copying is deleted: listener entries carry the data pointer of whoever registered (the
    // analysis passes itself), so a copy would call that owner's handlers with the copy as record.
    TQfnEnergySystem(const TQfnEnergySystem&) = delete;
    TQfnEnergySystem& operator=(const TQfnEnergySystem&) = delete;
    // Virtual because TQfnEnergySystemAnalysis derives from this class.
    virtual ~TQfnEnergySystem();

    bool Create();
    // This is the raw state; use IsReady as the test, since only the value 2 means ready and any
    // other value makes every getter return its zero value.
    std::uint8_t State() const { return mState; }
    bool IsReady() const { return mState == 2; }

    // The data pointer is handed back unchanged to the handler, which lets a static function such
    // as the analysis's onOwnChange reach its own object.
    bool AddListener(ChangeHandler handler, void* data);
    void NotifyChange(int code);

    bool Clear();
    void ApplyDefaults();
    bool CopyFrom(const TQfnEnergySystem& source);
    // ok is false when this record is not ready; the result is then false too.
    bool SameInputs(const TQfnEnergySystem& other, bool* ok = nullptr) const;

    // Getters: 0, false or "" when the record is not ready or a point is outside 1..10.
    bool NoSpeedControl() const { return ready(mNoSpeedControl); }
    // Point is 1-based; a point of 0 or 11 gives false, the same answer as an unready record, so
    // the two cases cannot be told apart here.
    bool IsPeak(int point) const;
    bool AutoSearchChanged() const { return ready(mAutoSearchChanged); }
    bool AutoSearchDrive() const { return ready(mAutoSearchDrive); }
    std::int32_t ApplicationType() const { return ready(mApplicationType); }
    std::int32_t FlowType() const { return ready(mFlowType); }
    std::int32_t DemandUnit() const { return ready(mDemandUnit); }
    std::int32_t MotorRpm() const { return ready(mMotorRpm); }
    std::int32_t MotorVoltage() const { return ready(mMotorVoltage); }
    std::int32_t MotorPowerRebatePer() const { return ready(mMotorPowerRebatePer); }
    float DriveInstallationCost() const { return ready(mDriveInstallationCost); }
    float DriveMotorEfficiency() const { return ready(mDriveMotorEfficiency); }
    float DrivePrice() const { return ready(mDrivePrice); }
    float MinimumHead() const { return ready(mMinimumHead); }
    float MotorEfficiency() const { return ready(mMotorEfficiency); }
    float MotorEfficiencyLostPerRewind() const { return ready(mMotorEfficiencyLostPerRewind); }
    float MotorFla() const { return ready(mMotorFla); }
    float NumberOfTimesRewound() const { return ready(mNumberOfTimesRewound); }
    float MotorPowerHp() const { return ready(mMotorPowerHp); }
    float MotorPowerKw() const { return ready(mMotorPowerKw); }
    float MotorPrice() const { return ready(mMotorPrice); }
    float UtilityAlternateRate() const { return ready(mUtilityAlternateRate); }
    float DemandCharge() const { return ready(mDemandCharge); }
    float DemandChargeRebate() const { return ready(mDemandChargeRebate); }
    float MotorPowerRebate() const { return ready(mMotorPowerRebate); }
    float UtilityRate() const { return ready(mUtilityRate); }
    std::string SystemName() const { return ready(mSystemName); }
    std::string CatalogNumber() const { return ready(mCatalogNumber); }
    std::string FlowPercentLabel(int point) const;
    std::string UtilityName() const { return ready(mUtilityName); }
    std::uint16_t BypassRequired() const { return ready(mBypassRequired); }
    // Returns 0 for a point outside 1..10, as for an unready record.
    std::uint16_t FlowPercent(int point) const;
    std::uint16_t FlowTime(int point) const;
    std::uint16_t NumberOfSystems() const { return ready(mNumberOfSystems); }
    std::uint16_t MotorPowerRebateInterval() const { return ready(mMotorPowerRebateInterval); }
    std::uint16_t DaysPerWeek() const { return ready(mDaysPerWeek); }
    std::uint16_t HoursPerDay() const { return ready(mHoursPerDay); }
    std::uint16_t HoursPerYear() const { return ready(mHoursPerYear); }
    std::uint16_t HoursSelection() const { return ready(mHoursSelection); }
    std::uint16_t WeeksPerYear() const { return ready(mWeeksPerYear); }
    // Share of the full-flow head that remains at every flow (static lift, a pressure set
    // point), in %; 0 is a pure-friction system. Kept in double: it scales every figure
    // of the drive row.
    double FixedPressureShare() const { return ready(mFixedPressureShare); }

    // The ten points in order, for the charts; left untouched when not ready.
    void FlowPercentArray(std::array<float, PointCount>& out) const;
    // Each stored uint16 is widened to float; index 0 holds point 1.
    void FlowTimeArray(std::array<float, PointCount>& out) const;
    // The motor power in the unit the project shows (kW when powerInKw).
    float MotorPowerInProjectUnit(bool powerInKw) const;

    // Setters store only real changes, refuse negative reals, and notify listeners.
    void SetNoSpeedControl(bool value);
    void SetIsPeak(int point, bool value);
    void SetApplicationType(std::int32_t value);
    void SetFlowType(std::int32_t value);
    void SetDemandUnit(std::int32_t value);
    void SetMotorRpm(std::int32_t value);
    void SetMotorPowerRebatePer(std::int32_t value);
    void SetDriveInstallationCost(float value);
    void SetDriveMotorEfficiency(float value);
    void SetDrivePrice(float value);
    void SetMotorEfficiency(float value);
    void SetMotorEfficiencyLostPerRewind(float value);
    void SetNumberOfTimesRewound(float value);
    void SetMotorPowerHp(float value);
    void SetMotorPowerKw(float value);
    void SetMotorPrice(float value);
    void SetUtilityAlternateRate(float value);
    void SetDemandCharge(float value);
    void SetDemandChargeRebate(float value);
    void SetMotorPowerRebate(float value);
    void SetUtilityRate(float value);
    void SetFlowPercentLabel(int point, const std::string& value);
    void SetFlowPercent(int point, std::uint16_t value);
    void SetFlowTime(int point, std::uint16_t value);
    void SetNumberOfSystems(std::uint16_t value);
    void SetMotorPowerRebateInterval(std::uint16_t value);
    void SetDaysPerWeek(std::uint16_t value);
    void SetHoursPerDay(std::uint16_t value);
    void SetHoursPerYear(std::uint16_t value);
    void SetHoursSelection(std::uint16_t value);
    void SetWeeksPerYear(std::uint16_t value);
    // Values outside 0..100 are refused: a share above the whole head means nothing.
    void SetFixedPressureShare(double value);
    void SetMotorPowerInProjectUnit(bool powerInKw, float value);

    // Descriptive fields that enter no calculation: written directly, nobody is told.
    void SetAutoSearchChanged(bool value);
    void SetAutoSearchDrive(bool value);
    void SetMotorVoltage(std::int32_t value);
    void SetMinimumHead(float value);
    void SetMotorFla(float value);
    void SetSystemName(const std::string& value);
    void SetCatalogNumber(const std::string& value);
    void SetUtilityName(const std::string& value);
    void SetBypassRequired(std::uint16_t value);

protected:
    // Protected so the analysis checks its point indices with the same 1-based rule: 0 fails, 1
    // and 10 pass, 11 fails.
    static bool validPoint(int point) { return point >= 1 && point <= PointCount; }

private:
    using S = TQfnEnergySystem;
    // One handler registered through AddListener, together with the opaque data it gets back on
    // each call.
    struct Listener {
        ChangeHandler handler;
        void* data;
    };

    // T{} gives 0, false or an empty string, so one template covers every getter's fallback; the
    // value is returned by copy, so string getters copy on each call.
    template <class T> T ready(const T& value) const { return IsReady() ? value : T{}; }
    template <class T> void store(T& field, T value, int code);
    // Takes float only; the double FixedPressureShare has its own rule, the 0..100 range, in its
    // setter.
    void storeReal(float& field, float value, int code);
    // Walks every input in the order Clear, CopyFrom and SameInputs share.
    template <class Visitor> static void visitInputs(Visitor&& visit);

    // 0 until Create succeeds; IsReady compares this with 2.
    std::uint8_t mState = 0;
    bool mNoSpeedControl = false;
    // Per-point arrays here and below are indexed point-1.
    std::array<bool, PointCount> mIsPeak{};
    bool mAutoSearchChanged = false;
    bool mAutoSearchDrive = false;
    std::int32_t mApplicationType = 0;
    std::int32_t mFlowType = 0;
    std::int32_t mDemandUnit = 0;
    std::int32_t mMotorRpm = 0;
    std::int32_t mMotorVoltage = 0;
    std::int32_t mMotorPowerRebatePer = 0;
    std::vector<Listener> mListeners;
    float mDriveInstallationCost = 0;
    float mDriveMotorEfficiency = 0;
    float mDrivePrice = 0;
    float mMinimumHead = 0;
    float mMotorEfficiency = 0;
    float mMotorEfficiencyLostPerRewind = 0;
    float mMotorFla = 0;
    float mNumberOfTimesRewound = 0;
    float mMotorPowerHp = 0;
    float mMotorPowerKw = 0;
    float mMotorPrice = 0;
    float mUtilityAlternateRate = 0;
    float mDemandCharge = 0;
    float mDemandChargeRebate = 0;
    float mMotorPowerRebate = 0;
    float mUtilityRate = 0;
    std::string mSystemName;
    std::string mCatalogNumber;
    std::array<std::string, PointCount> mFlowPercentLabel;
    std::string mUtilityName;
    std::uint16_t mBypassRequired = 0;
    std::array<std::uint16_t, PointCount> mFlowPercent{};
    std::array<std::uint16_t, PointCount> mFlowTime{};
    std::uint16_t mNumberOfSystems = 0;
    std::uint16_t mMotorPowerRebateInterval = 0;
    std::uint16_t mDaysPerWeek = 0;
    std::uint16_t mHoursPerDay = 0;
    std::uint16_t mHoursPerYear = 0;
    std::uint16_t mHoursSelection = 0;
    std::uint16_t mWeeksPerYear = 0;
    double mFixedPressureShare = 0;
};
