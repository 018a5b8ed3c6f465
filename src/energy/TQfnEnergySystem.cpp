/*
 * Holds one drive system's input record. Guarded setters store a value only on a ready record
 * (state 2), only when it is in range and only when it differs, then tell every registered
 * listener the field's change code. Listeners are handler and data pairs, kept without duplicates
 * and called in registration order. visitInputs lists the input fields with their setters, and
 * Clear, CopyFrom and SameInputs walk that one list, so a field added there is cleared, copied and
 * compared alike. Create must run before anything is stored.
 */
#include "TQfnEnergySystem.h"

#include "QfnUnitConversion.h"

#include <algorithm>
#include <locale>
#include <type_traits>

namespace {

// Locale-aware, case-sensitive comparison under the program's locale.
bool sameText(const std::string& a, const std::string& b) {
    if (a == b) {
        return true; // equal bytes collate equal; most calls set a text to what it holds
    }
    // The collate facet of a copy of the global locale taken at each call, so a locale change is
    // seen by the next comparison.
    const auto& collate = std::use_facet<std::collate<char>>(std::locale());
    return collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()) == 0;
}

} // namespace

// Listeners are dropped only for a record that reached state 2.
TQfnEnergySystem::~TQfnEnergySystem() {
    if (mState == 2) {
        mListeners.clear();
        mState = 0;
    }
}

bool TQfnEnergySystem::Create() {
    mState = 1;
    mListeners.clear();
    mState = 2;
    return true;
}

// Refused before Create or for a null handler. The same handler with the same data is kept once
// but still returns true, so repeated registration is harmless.
bool TQfnEnergySystem::AddListener(ChangeHandler handler, void* data) {
    if (!IsReady() || handler == nullptr) {
        return false;
    }
    const bool known = std::any_of(mListeners.begin(), mListeners.end(), [&](const Listener& l) {
        return l.handler == handler && l.data == data;
    });
    if (!known) {
        mListeners.push_back({handler, data});
    }
    return true;
}

void TQfnEnergySystem::NotifyChange(int code) {
    // Index loop: a handler may register further listeners while we call it.
    for (std::size_t i = 0; i < mListeners.size(); ++i) {
        // Copied rather than referenced, because a push_back inside a handler may reallocate the
        // vector. Listeners added during the call are reached in the same round, since the size is
        // read on each pass.
        const Listener entry = mListeners[i];
        if (entry.handler != nullptr) {
            entry.handler(entry.data, *this, code);
        }
    }
}

// Stores only on a ready record with a differing value, and notifies only then, so setting a field
// to what it holds raises nothing.
template <class T> void TQfnEnergySystem::store(T& field, T value, int code) {
    if (!IsReady() || field == value) {
        return;
    }
    field = value;
    NotifyChange(code);
}

// Negative values are dropped too.
void TQfnEnergySystem::storeReal(float& field, float value, int code) {
    // The negated test also keeps NaN out of the inputs.
    if (!(value >= 0.0f)) {
        return;
    }
    store(field, value, code);
}

// Getters answer false, 0 or empty before Create or for a point outside 1..PointCount.
bool TQfnEnergySystem::IsPeak(int point) const {
    return IsReady() && validPoint(point) && mIsPeak[point - 1];
}
std::string TQfnEnergySystem::FlowPercentLabel(int point) const {
    return IsReady() && validPoint(point) ? mFlowPercentLabel[point - 1] : std::string();
}
std::uint16_t TQfnEnergySystem::FlowPercent(int point) const {
    return IsReady() && validPoint(point) ? mFlowPercent[point - 1] : std::uint16_t{0};
}
std::uint16_t TQfnEnergySystem::FlowTime(int point) const {
    return IsReady() && validPoint(point) ? mFlowTime[point - 1] : std::uint16_t{0};
}

// The out array is left untouched before Create; the integer fields are converted to float.
void TQfnEnergySystem::FlowPercentArray(std::array<float, PointCount>& out) const {
    if (IsReady()) {
        std::copy(mFlowPercent.begin(), mFlowPercent.end(), out.begin());
    }
}
void TQfnEnergySystem::FlowTimeArray(std::array<float, PointCount>& out) const {
    if (IsReady()) {
        std::copy(mFlowTime.begin(), mFlowTime.end(), out.begin());
    }
}

// Reads kW or hp by the project's unit flag; 0 before Create.
float TQfnEnergySystem::MotorPowerInProjectUnit(bool powerInKw) const {
    if (!IsReady()) {
        return 0.0f;
    }
    return powerInKw ? mMotorPowerKw : mMotorPowerHp;
}

void TQfnEnergySystem::SetNoSpeedControl(bool v) {
    store(mNoSpeedControl, v, ChangeCode::NoSpeedControl);
}
void TQfnEnergySystem::SetIsPeak(int point, bool v) {
    if (validPoint(point)) {
        store(mIsPeak[point - 1], v, ChangeCode::IsPeak);
    }
}
void TQfnEnergySystem::SetApplicationType(std::int32_t v) {
    store(mApplicationType, v, ChangeCode::ApplicationType);
}
void TQfnEnergySystem::SetFlowType(std::int32_t v) {
    store(mFlowType, v, ChangeCode::FlowType);
}
void TQfnEnergySystem::SetDemandUnit(std::int32_t v) {
    store(mDemandUnit, v, ChangeCode::DemandUnit);
}
// Negative speeds are dropped.
void TQfnEnergySystem::SetMotorRpm(std::int32_t v) {
    if (v >= 0) {
        store(mMotorRpm, v, ChangeCode::MotorRpm);
    }
}
void TQfnEnergySystem::SetMotorPowerRebatePer(std::int32_t v) {
    store(mMotorPowerRebatePer, v, ChangeCode::MotorPowerRebatePer);
}
void TQfnEnergySystem::SetDriveInstallationCost(float v) {
    storeReal(mDriveInstallationCost, v, ChangeCode::DriveInstallationCost);
}
void TQfnEnergySystem::SetDriveMotorEfficiency(float v) {
    storeReal(mDriveMotorEfficiency, v, ChangeCode::DriveMotorEfficiency);
}
void TQfnEnergySystem::SetDrivePrice(float v) {
    storeReal(mDrivePrice, v, ChangeCode::DrivePrice);
}
void TQfnEnergySystem::SetMotorEfficiency(float v) {
    storeReal(mMotorEfficiency, v, ChangeCode::MotorEfficiency);
}
void TQfnEnergySystem::SetMotorEfficiencyLostPerRewind(float v) {
    storeReal(mMotorEfficiencyLostPerRewind, v, ChangeCode::MotorEfficiencyLostPerRewind);
}
void TQfnEnergySystem::SetNumberOfTimesRewound(float v) {
    storeReal(mNumberOfTimesRewound, v, ChangeCode::NumberOfTimesRewound);
}
void TQfnEnergySystem::SetMotorPrice(float v) {
    storeReal(mMotorPrice, v, ChangeCode::MotorPrice);
}
void TQfnEnergySystem::SetUtilityAlternateRate(float v) {
    storeReal(mUtilityAlternateRate, v, ChangeCode::UtilityAlternateRate);
}
void TQfnEnergySystem::SetDemandCharge(float v) {
    storeReal(mDemandCharge, v, ChangeCode::DemandCharge);
}
void TQfnEnergySystem::SetDemandChargeRebate(float v) {
    storeReal(mDemandChargeRebate, v, ChangeCode::DemandChargeRebate);
}
void TQfnEnergySystem::SetMotorPowerRebate(float v) {
    storeReal(mMotorPowerRebate, v, ChangeCode::MotorPowerRebate);
}
void TQfnEnergySystem::SetUtilityRate(float v) {
    storeReal(mUtilityRate, v, ChangeCode::UtilityRate);
}

// The two power fields stay in step: whichever is set derives the other before listeners hear.
// The other is converted in double with the entry factor (0.746, not the model's 0.7457)
// and rounded once when stored, so it is the nearest single to the exact conversion.
void TQfnEnergySystem::SetMotorPowerHp(float v) {
    // A negative, NaN or unchanged hp leaves both fields as they are; listeners hear one change,
    // with the hp code.
    if (!IsReady() || !(v >= 0.0f) || v == mMotorPowerHp) {
        return;
    }
    mMotorPowerHp = v;
    mMotorPowerKw = static_cast<float>(
        QfnUnitConversion::HpToKw(QfnUnitConversion::kEntryPowerKind, static_cast<double>(v)));
    NotifyChange(ChangeCode::MotorPowerHp);
}
void TQfnEnergySystem::SetMotorPowerKw(float v) {
    if (!IsReady() || !(v >= 0.0f) || v == mMotorPowerKw) {
        return;
    }
    mMotorPowerKw = v;
    mMotorPowerHp = static_cast<float>(
        QfnUnitConversion::KwToHp(QfnUnitConversion::kEntryPowerKind, static_cast<double>(v)));
    NotifyChange(ChangeCode::MotorPowerKw);
}
void TQfnEnergySystem::SetMotorPowerInProjectUnit(bool powerInKw, float v) {
    if (powerInKw) {
        SetMotorPowerKw(v);
    } else {
        SetMotorPowerHp(v);
    }
}

// Equality is by collation, so a label that collates equal to the stored one is neither stored nor
// reported.
void TQfnEnergySystem::SetFlowPercentLabel(int point, const std::string& v) {
    if (!IsReady() || !validPoint(point) || sameText(mFlowPercentLabel[point - 1], v)) {
        return;
    }
    mFlowPercentLabel[point - 1] = v;
    NotifyChange(ChangeCode::FlowPercentLabel);
}
void TQfnEnergySystem::SetFlowPercent(int point, std::uint16_t v) {
    if (validPoint(point)) {
        store(mFlowPercent[point - 1], v, ChangeCode::FlowPercent);
    }
}
void TQfnEnergySystem::SetFlowTime(int point, std::uint16_t v) {
    if (validPoint(point)) {
        store(mFlowTime[point - 1], v, ChangeCode::FlowTime);
    }
}
void TQfnEnergySystem::SetNumberOfSystems(std::uint16_t v) {
    store(mNumberOfSystems, v, ChangeCode::NumberOfSystems);
}
void TQfnEnergySystem::SetMotorPowerRebateInterval(std::uint16_t v) {
    store(mMotorPowerRebateInterval, v, ChangeCode::MotorPowerRebateInterval);
}
void TQfnEnergySystem::SetDaysPerWeek(std::uint16_t v) {
    store(mDaysPerWeek, v, ChangeCode::DaysPerWeek);
}
void TQfnEnergySystem::SetHoursPerDay(std::uint16_t v) {
    store(mHoursPerDay, v, ChangeCode::HoursPerDay);
}
void TQfnEnergySystem::SetHoursPerYear(std::uint16_t v) {
    store(mHoursPerYear, v, ChangeCode::HoursPerYear);
}
void TQfnEnergySystem::SetHoursSelection(std::uint16_t v) {
    store(mHoursSelection, v, ChangeCode::HoursSelection);
}
void TQfnEnergySystem::SetWeeksPerYear(std::uint16_t v) {
    store(mWeeksPerYear, v, ChangeCode::WeeksPerYear);
}

// Only 0..100 inclusive passes; NaN fails the negated test.
void TQfnEnergySystem::SetFixedPressureShare(double v) {
    if (!(v >= 0.0 && v <= 100.0)) {
        return;
    }
    store(mFixedPressureShare, v, ChangeCode::FixedPressureShare);
}

// These setters store without a change test, and no listener hears of them.
void TQfnEnergySystem::SetAutoSearchChanged(bool v) {
    if (IsReady())
        mAutoSearchChanged = v;
}
void TQfnEnergySystem::SetAutoSearchDrive(bool v) {
    if (IsReady())
        mAutoSearchDrive = v;
}
void TQfnEnergySystem::SetMotorVoltage(std::int32_t v) {
    if (IsReady())
        mMotorVoltage = v;
}
void TQfnEnergySystem::SetMinimumHead(float v) {
    if (IsReady())
        mMinimumHead = v;
}
void TQfnEnergySystem::SetMotorFla(float v) {
    if (IsReady())
        mMotorFla = v;
}
void TQfnEnergySystem::SetSystemName(const std::string& v) {
    if (IsReady())
        mSystemName = v;
}
void TQfnEnergySystem::SetCatalogNumber(const std::string& v) {
    if (IsReady())
        mCatalogNumber = v;
}
void TQfnEnergySystem::SetUtilityName(const std::string& v) {
    if (IsReady())
        mUtilityName = v;
}
void TQfnEnergySystem::SetBypassRequired(std::uint16_t v) {
    if (IsReady())
        mBypassRequired = v;
}

// Per-point arrays are visited once per point, with the 1-based point as a third argument, the
// four arrays interleaved point by point.
template <class Visitor> void TQfnEnergySystem::visitInputs(Visitor&& visit) {
    visit(&S::mUtilityAlternateRate, &S::SetUtilityAlternateRate);
    visit(&S::mSystemName, &S::SetSystemName);
    visit(&S::mApplicationType, &S::SetApplicationType);
    visit(&S::mAutoSearchChanged, &S::SetAutoSearchChanged);
    visit(&S::mAutoSearchDrive, &S::SetAutoSearchDrive);
    visit(&S::mBypassRequired, &S::SetBypassRequired);
    visit(&S::mCatalogNumber, &S::SetCatalogNumber);
    visit(&S::mDaysPerWeek, &S::SetDaysPerWeek);
    visit(&S::mDemandCharge, &S::SetDemandCharge);
    visit(&S::mDemandChargeRebate, &S::SetDemandChargeRebate);
    visit(&S::mDriveMotorEfficiency, &S::SetDriveMotorEfficiency);
    visit(&S::mDrivePrice, &S::SetDrivePrice);
    visit(&S::mMotorFla, &S::SetMotorFla);
    visit(&S::mFlowType, &S::SetFlowType);
    visit(&S::mNoSpeedControl, &S::SetNoSpeedControl);
    visit(&S::mMinimumHead, &S::SetMinimumHead);
    visit(&S::mHoursPerDay, &S::SetHoursPerDay);
    visit(&S::mHoursPerYear, &S::SetHoursPerYear);
    visit(&S::mHoursSelection, &S::SetHoursSelection);
    visit(&S::mDriveInstallationCost, &S::SetDriveInstallationCost);
    visit(&S::mDemandUnit, &S::SetDemandUnit);
    visit(&S::mMotorEfficiencyLostPerRewind, &S::SetMotorEfficiencyLostPerRewind);
    visit(&S::mNumberOfTimesRewound, &S::SetNumberOfTimesRewound);
    visit(&S::mMotorPrice, &S::SetMotorPrice);
    visit(&S::mMotorRpm, &S::SetMotorRpm);
    visit(&S::mMotorEfficiency, &S::SetMotorEfficiency);
    // Hp comes before kW: copying hp derives a kW, and the kW visit changes it only if the
    // source's kW differs, re-deriving hp from it, so a pair kept in step by these setters ends as
    // in the source.
    visit(&S::mMotorPowerHp, &S::SetMotorPowerHp);
    visit(&S::mMotorPowerKw, &S::SetMotorPowerKw);
    visit(&S::mNumberOfSystems, &S::SetNumberOfSystems);
    visit(&S::mMotorPowerRebate, &S::SetMotorPowerRebate);
    visit(&S::mMotorPowerRebateInterval, &S::SetMotorPowerRebateInterval);
    visit(&S::mMotorPowerRebatePer, &S::SetMotorPowerRebatePer);
    visit(&S::mUtilityName, &S::SetUtilityName);
    visit(&S::mUtilityRate, &S::SetUtilityRate);
    visit(&S::mMotorVoltage, &S::SetMotorVoltage);
    visit(&S::mWeeksPerYear, &S::SetWeeksPerYear);
    visit(&S::mFixedPressureShare, &S::SetFixedPressureShare);
    for (int p = 1; p <= PointCount; ++p) {
        visit(&S::mFlowPercent, &S::SetFlowPercent, p);
        visit(&S::mFlowPercentLabel, &S::SetFlowPercentLabel, p);
        visit(&S::mFlowTime, &S::SetFlowTime, p);
        visit(&S::mIsPeak, &S::SetIsPeak, p);
    }
}

bool TQfnEnergySystem::Clear() {
    if (!IsReady()) {
        return false;
    }
    // Goes through each setter with a value-initialised value (0, false or empty), so each
    // notifying field that was not already zero raises one change; the fold (point + ...) only
    // unpacks the single point.
    visitInputs([this](auto member, auto setter, auto... point) {
        using Field = std::remove_cvref_t<decltype(this->*member)>;
        if constexpr (sizeof...(point) == 0) {
            (this->*setter)(Field{});
        } else {
            (this->*setter)((point + ...), typename Field::value_type{});
        }
    });
    return true;
}

void TQfnEnergySystem::ApplyDefaults() {
    // Clear refuses before Create, and then nothing is defaulted.
    if (!Clear()) {
        return;
    }
    mAutoSearchDrive = false;
    mBypassRequired = 0;
    SetFlowType(0);
    // NoSpeedControl follows the flow type and is true only for flow type 4, so it ends false
    // here.
    SetNoSpeedControl(FlowType() == 4);
    SetNumberOfSystems(1);
    SetMotorPowerRebateInterval(1);
    for (int p = 1; p <= PointCount; ++p) {
        SetFlowPercent(p, DefaultFlowPercent[p - 1]);
        SetFlowTime(p, DefaultFlowTime[p - 1]);
    }
}

// Goes through the setters, so the source's values pass the same range checks and listeners hear
// of each field that changes. The source's fields are read directly, whatever its state; copying a
// record onto itself changes nothing.
bool TQfnEnergySystem::CopyFrom(const TQfnEnergySystem& source) {
    if (!IsReady()) {
        return false;
    }
    visitInputs([this, &source](auto member, auto setter, auto... point) {
        if constexpr (sizeof...(point) == 0) {
            (this->*setter)(source.*member);
        } else {
            const int p = (point + ...);
            (this->*setter)(p, (source.*member)[p - 1]);
        }
    });
    return true;
}

// *ok tells whether this record is ready; a record that is not ready compares unequal to
// everything. Values must match exactly, and labels are compared byte by byte here, unlike the
// collation test of SetFlowPercentLabel. After the first difference no further values are
// compared.
bool TQfnEnergySystem::SameInputs(const TQfnEnergySystem& other, bool* ok) const {
    if (ok != nullptr) {
        *ok = IsReady();
    }
    if (!IsReady()) {
        return false;
    }
    bool same = true;
    visitInputs([this, &other, &same](auto member, auto, auto... point) {
        if constexpr (sizeof...(point) == 0) {
            same = same && this->*member == other.*member;
        } else {
            const int p = (point + ...);
            same = same && (this->*member)[p - 1] == (other.*member)[p - 1];
        }
    });
    return same;
}
