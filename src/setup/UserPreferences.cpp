/*
 * Keeps Program Setup's preferences in step across the values in force (mValues, mCo2Factors,
 * mCurves), the edit-field texts (mFields), the parameter table and the project analysis. LoadAll
 * reads the settings store into all of them and pushes the result to the project. Save goes the
 * other way: it parses field texts into values, writes the store unless read-only or in
 * active-project mode, pushes to the project and reports whether a noted setting changed. Flags,
 * whole numbers and texts are driven by one table of member pointers. The constructor seeds
 * defaults from the parameter table, so an unbuilt table seeds zeros.
 */
#include "UserPreferences.h"

#include "DefaultCurves.h"
#include "QfnShared.h"
#include "SettingsKeys.h"
#include "TQfnEnergyProjectAnalysis.h"
#include "TReg.h"

#include <type_traits>
#include <variant>

namespace {

namespace Key = SettingsKey;
using Values = PreferenceValues;
using Member = std::variant<bool Values::*, int Values::*, QString Values::*>;

// Every flag, whole number and text of Program Setup. The default is the member's value in
// a default PreferenceValues.
struct ScalarKey {
    QLatin1String section;
    QLatin1String name;
    Member member;
    // FeatureSwitch::None is passed for keys that are always handled.
    int featureSwitch;   // read and written only while this switch is on
    // In active-project mode these keys are neither reloaded by LoadForShowing nor written by
    // Save.
    bool projectSetting; // not written in active-project mode
    // 0 on a text key keeps the text whole.
    int limit;           // whole number: highest valid value (lowest 0); text: length kept
};
// Each key is read by loadScalars and written by saveScalars. Unit, currency, CO2 and
// efficiency-curve keys are marked as project settings.
const auto kScalarKeys = std::to_array<ScalarKey>({
    {Key::ProgramSection, Key::WelcomeMessage, &Values::L1, FeatureSwitch::None, false, 0},
    {Key::ProgramSection, Key::IntroductionScreen, &Values::L2, FeatureSwitch::None, false, 0},
    {Key::ProgramSection, Key::CumulativePayback, &Values::L3, FeatureSwitch::CumulativePayback,
     false, 0},
    {Key::ProgramSection, Key::AutomaticPowerUnit, &Values::L4, FeatureSwitch::None, false, 0},
    {Key::ProgramSection, Key::CheckForUpdates, &Values::L50, FeatureSwitch::AutomaticUpdate, false,
     0},
    {Key::ProgramSection, Key::PowerInKw, &Values::PowerInKw, FeatureSwitch::None, true, 0},
    {Key::ProgramSection, Key::Metric, &Values::Metric, FeatureSwitch::None, true, 0},
    {Key::ProgramSection, Key::Currency, &Values::Currency, FeatureSwitch::None, true, 3},
    {Key::ProgramSection, Key::CustomCurrency, &Values::CustomCurrency, FeatureSwitch::None, true,
     3},
    {Key::UserSection, Key::PreparedBy, &Values::PreparedBy, FeatureSwitch::None, false, 0},
    {Key::UserSection, Key::CompanyInfo, &Values::CompanyInfo, FeatureSwitch::None, false, 0},
    {Key::CustomReportSection, Key::LogoFileName, &Values::LogoFileName, FeatureSwitch::CompanyLogo,
     false, 0},
    {Key::CarbonSection, Key::Co2Source, &Values::Co2Source, FeatureSwitch::None, true, 3},
    {Key::CarbonSection, Key::Co2Description, &Values::Co2Description, FeatureSwitch::None, true,
     0},
    {Key::EfficiencySection, Key::Custom1Selected, &Values::Custom1Selected, FeatureSwitch::None,
     true, 0},
    {Key::EfficiencySection, Key::Custom2Selected, &Values::Custom2Selected, FeatureSwitch::None,
     true, 0},
    {Key::EfficiencySection, Key::DamperSelected, &Values::DamperSelected, FeatureSwitch::None,
     true, 0},
    {Key::EfficiencySection, Key::InletVaneSelected, &Values::InletVaneSelected,
     FeatureSwitch::None, true, 0},
    {Key::EfficiencySection, Key::ValveSelected, &Values::ValveSelected, FeatureSwitch::None, true,
     0},
    {Key::EfficiencySection, Key::Custom1Title, &Values::Custom1Title, FeatureSwitch::None, true,
     30},
    {Key::EfficiencySection, Key::Custom2Title, &Values::Custom2Title, FeatureSwitch::None, true,
     30},
});

// The kinds LoadAll and Save walk; a kind FindCurveKind does not know is skipped by each curve
// method.
constexpr std::array<int, 6> kAllCurveKinds{0, 1, 2, 4, 5, 6};

// Out-of-range whole numbers and over-long texts read as the key's default and cut texts.
int normalised(const ScalarKey& key, int value) {
    // With Currency's limit of 3, a stored 7 or -1 reads as the default PreferenceValues'
    // Currency.
    return value >= 0 && value <= key.limit ? value : Values{}.*std::get<int Values::*>(key.member);
}
// CustomCurrency's limit of 3 cuts "ABCD" to "ABC"; a limit of 0 keeps the whole text.
QString normalised(const ScalarKey& key, const QString& text) {
    return key.limit > 0 ? text.left(key.limit) : text;
}

} // namespace

// A one-parameter kind keeps only point 1 in a parameter field, which is indexed by parameter
// number itself. Its later points live in DrivePointText at index point - 1.
QString& SetupFields::CurveText(const CurveKind& kind, int point) {
    return kind.OneParameter && point > 1
               ? DrivePointText[static_cast<std::size_t>(point - 1)]
               : FieldText[static_cast<std::size_t>(CurveParameter(kind, point))];
}

// Reuses the non-const overload, which only picks a reference and changes nothing.
const QString& SetupFields::CurveText(const CurveKind& kind, int point) const {
    return const_cast<SetupFields*>(this)->CurveText(kind, point);
}

// The settings whose change Save reports. Curves are not in it, so curve edits alone make Save
// return false. The currency symbol stands in for both Currency and the custom text it shows.
struct UserPreferences::Noted {
    int co2Source;
    std::array<double, Co2FactorCount> co2Factors;
    QString currencySymbol;
    QString co2Description;
    QString customCurrency;
    bool metric;
    bool powerInKw;
    bool operator==(const Noted&) const = default;
};

// The table's defaults seed the factors and curves, so values are defined before any load.
UserPreferences::UserPreferences(TReg& store, ParameterTable& table,
                                 TQfnEnergyProjectAnalysis& project,
                                 const FeatureSwitches& switches)
    : mStore(store), mTable(table), mProject(project), mSwitches(switches) {
    for (int i = 0; i < Co2FactorCount; ++i) {
        mCo2Factors[i] = mTable.Default(FirstCo2FactorParameter + i);
    }
    for (const CurveKind& kind : CurveKinds) {
        for (int p = 1; p <= CurvePointCount; ++p) {
            mCurves[kind.Kind][p - 1] = mTable.Default(CurveParameter(kind, p));
        }
    }
}

// --- Load and save ---

void UserPreferences::LoadAll() {
    // The batch object lives until LoadAll returns, so every read below happens inside it.
    const TReg::Batch reads(mStore);
    loadCo2Factors();
    // true: project settings are read as well.
    loadScalars(true);
    for (const int kind : kAllCurveKinds) {
        LoadCurve(kind);
        // ShowCurve reads the project's curve, which LoadCurve has just set, so the two must run
        // in this order.
        ShowCurve(kind);
    }
    PushTo(mProject);
    // A full load ends active-project mode, so later saves write project settings again.
    mActiveProjectSettings = false;
}

void UserPreferences::LoadForShowing() {
    if (mActiveProjectSettings) {
        // Only the keys that are not project settings are reloaded, so the active project's units,
        // currency and curves stay as shown.
        loadScalars(false);
    } else {
        LoadAll();
    }
}

bool UserPreferences::Save() {
    // Taken before anything is parsed, so the comparison at the end sees the old settings.
    const Noted before = note();
    saveCo2Factors();
    saveScalars();
    for (const int kind : kAllCurveKinds) {
        // CollectCurve parses and stores the texts; WriteCurve then writes the same texts to the
        // store.
        CollectCurve(kind);
        WriteCurve(kind);
    }
    PushTo(mProject);
    return !(note() == before);
}

UserPreferences::Noted UserPreferences::note() const {
    return {mValues.Co2Source,      mCo2Factors,    CurrencySymbol(), mValues.Co2Description,
            mValues.CustomCurrency, mValues.Metric, mValues.PowerInKw};
}

void UserPreferences::loadScalars(bool projectSettingsToo) {
    for (const ScalarKey& key : kScalarKeys) {
        if (mSwitches.IsSwitchOff(key.featureSwitch) ||
            (key.projectSetting && !projectSettingsToo)) {
            continue;
        }
        const QString section = key.section;
        const QString name = key.name;
        // The fallback for a missing key is the member's value in a default PreferenceValues.
        const PreferenceValues defaults;
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(mValues.*member)>;
                T value{};
                if constexpr (std::is_same_v<T, bool>) {
                    value = mStore.ReadBool(section, name, defaults.*member);
                } else if constexpr (std::is_same_v<T, int>) {
                    value = normalised(key, mStore.ReadInteger(section, name, defaults.*member));
                } else {
                    value = normalised(key, mStore.ReadString(section, name, defaults.*member));
                }
                mValues.*member = value;
                // The field copy gets the same value, so the window shows what is in force.
                mFields.*member = value;
            },
            key.member);
    }
}

void UserPreferences::saveScalars() {
    for (const ScalarKey& key : kScalarKeys) {
        if (mSwitches.IsSwitchOff(key.featureSwitch)) {
            continue;
        }
        // Values are still taken from the fields when write is false; only the store write is
        // skipped.
        const bool write = !mReadOnly && !(key.projectSetting && mActiveProjectSettings);
        const QString section = key.section;
        const QString name = key.name;
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(mValues.*member)>;
                if constexpr (std::is_same_v<T, bool>) {
                    // Flags are copied as they are; numbers and texts pass through normalised
                    // first.
                    mValues.*member = mFields.*member;
                    if (write) {
                        mStore.WriteBool(section, name, mValues.*member);
                    }
                } else if constexpr (std::is_same_v<T, int>) {
                    // A whole number out of range falls back to the default in mValues, while the
                    // field keeps what was typed.
                    mValues.*member = normalised(key, mFields.*member);
                    if (write) {
                        mStore.WriteInteger(section, name, mValues.*member);
                    }
                } else {
                    mValues.*member = normalised(key, mFields.*member);
                    if (write) {
                        mStore.WriteString(section, name, mValues.*member);
                    }
                }
            },
            key.member);
    }
}

void UserPreferences::loadCo2Factors() {
    for (int i = 0; i < Co2FactorCount; ++i) {
        const int n = FirstCo2FactorParameter + i;
        const double value =
            readReal(Key::CarbonSection, Key::Co2Factors[i], mTable.DefaultSettingsText(n));
        mCo2Factors[i] = value;
        // The table value and the formatted field text follow the factor, so all three agree after
        // a load.
        mTable.SetValue(n, value);
        mFields.FieldText[n] = mTable.Format(n, value);
    }
}

void UserPreferences::saveCo2Factors() {
    for (int i = 0; i < Co2FactorCount; ++i) {
        const int n = FirstCo2FactorParameter + i;
        const QString& text = mFields.FieldText[n];
        // Text that cannot be parsed keeps the previous factor.
        mCo2Factors[i] = ParameterTable::TextAsReal(text, mCo2Factors[i]);
        mTable.SetValue(n, mCo2Factors[i]);
        // The store gets the field's text in dot notation, not the parsed number.
        writeProjectSetting(Key::CarbonSection, Key::Co2Factors[i], DotDecimalText(text));
    }
}

// A number that cannot be read, or the -1 an old version left behind, is replaced by the
// default so the next start finds a clean value.
double UserPreferences::readReal(const QString& section, const QString& name,
                                 const QString& defaultText) {
    // Unparseable text and a stored "-1" both come back as -1 and take the default path. For
    // example, "abc" writes defaultText back and returns defaultText parsed, or 0 if that also
    // fails.
    const QString text = mStore.ReadString(section, name, defaultText);
    const double value = ParseReal(text, kFixedNotation, -1);
    if (value != -1) {
        return value;
    }
    // Skipped in read-only and active-project mode, so the bad text can then stay in the store.
    writeProjectSetting(section, name, defaultText);
    return ParseReal(defaultText, kFixedNotation, 0);
}

void UserPreferences::writeProjectSetting(const QString& section, const QString& name,
                                          const QString& text) {
    // Every store write in this file is made here or in saveScalars, and both skip writing in
    // read-only mode and, for project settings, in active-project mode.
    if (!mReadOnly && !mActiveProjectSettings) {
        mStore.WriteString(section, name, text);
    }
}

// --- Project settings ---

double UserPreferences::Co2Factor(int index) const {
    // An index outside 0..Co2FactorCount - 1 gives 0.
    return index >= 0 && index < Co2FactorCount ? mCo2Factors[index] : 0;
}

double UserPreferences::CurveValue(int kind, int point) const {
    // An unknown kind or a point outside 1..CurvePointCount gives 0.
    if (FindCurveKind(kind) == nullptr || point < 1 || point > CurvePointCount) {
        return 0;
    }
    return mCurves[kind][point - 1];
}

void UserPreferences::PushTo(TQfnEnergyProjectAnalysis& project) const {
    project.SetPowerInKw(mValues.PowerInKw);
    // With the switch off, the project keeps its own cumulative-payback setting.
    if (!mSwitches.IsSwitchOff(FeatureSwitch::CumulativePayback)) {
        project.SetCumulativePayback(mValues.L3);
    }
    project.SetCo2Source(mValues.Co2Source);
    // Factor indexes run user-defined, coal, natural gas, oil, while Co2SourceName numbers coal 0
    // and user-defined 3.
    project.SetCo2FactorUserDefined(mCo2Factors[0]);
    project.SetCo2FactorCoal(mCo2Factors[1]);
    project.SetCo2FactorNaturalGas(mCo2Factors[2]);
    project.SetCo2FactorOil(mCo2Factors[3]);
    for (const CurveKind& kind : CurveKinds) {
        for (int p = 1; p <= CurvePointCount; ++p) {
            project.SetControlCurve(kind.FirstApplication, kind.Slot, p, mCurves[kind.Kind][p - 1]);
        }
        // Every later application of the kind's range gets a copy of the first application's
        // curve.
        for (int a = kind.FirstApplication + 1; a <= kind.LastApplication; ++a) {
            project.CopyControlCurve(a, kind.Slot, kind.FirstApplication);
        }
    }
}

// --- Curves ---

void UserPreferences::storeCurvePoint(const CurveKind& kind, int point, double value) {
    // The point is kept in three places: mCurves, the table value and the project's first
    // application.
    mCurves[kind.Kind][point - 1] = value;
    // The drive's parameter holds its point 1 only.
    if (!kind.OneParameter || point == 1) {
        mTable.SetValue(CurveParameter(kind, point), value);
    }
    mProject.SetControlCurve(kind.FirstApplication, kind.Slot, point, value);
}

void UserPreferences::copyCurveToOtherApplications(const CurveKind& kind) {
    for (int a = kind.FirstApplication + 1; a <= kind.LastApplication; ++a) {
        mProject.CopyControlCurve(a, kind.Slot, kind.FirstApplication);
    }
}

// DefaultText is parsed with TextAsReal, matching the format fill gave it; an unparseable default
// keeps the current point. The store is not touched; the project is updated at once.
void UserPreferences::ResetCurve(int k) {
    const CurveKind* kind = FindCurveKind(k);
    if (kind == nullptr) {
        return;
    }
    for (int p = 1; p <= CurvePointCount; ++p) {
        const QString text = mTable.DefaultText(CurveParameter(*kind, p));
        storeCurvePoint(*kind, p, ParameterTable::TextAsReal(text, mCurves[k][p - 1]));
    }
    copyCurveToOtherApplications(*kind);
}

void UserPreferences::LoadCurve(int k) {
    const CurveKind* kind = FindCurveKind(k);
    if (kind == nullptr) {
        return;
    }
    for (int p = 1; p <= CurvePointCount; ++p) {
        // Settings text because readReal parses fixed notation.
        const QString defaultText = mTable.DefaultSettingsText(CurveParameter(*kind, p));
        storeCurvePoint(*kind, p,
                        readReal(Key::EfficiencySection, CurveValueName(*kind, p), defaultText));
    }
    copyCurveToOtherApplications(*kind);
}

void UserPreferences::CollectCurve(int k) {
    const CurveKind* kind = FindCurveKind(k);
    if (kind == nullptr) {
        return;
    }
    for (int p = 1; p <= CurvePointCount; ++p) {
        // A field that cannot be parsed stores 0.
        storeCurvePoint(*kind, p, ParameterTable::TextAsReal(mFields.CurveText(*kind, p), 0));
    }
    copyCurveToOtherApplications(*kind);
}

void UserPreferences::ShowCurve(int k) {
    const CurveKind* kind = FindCurveKind(k);
    if (kind == nullptr) {
        return;
    }
    for (int p = 1; p <= CurvePointCount; ++p) {
        // Shows the project's first-application curve, so storeCurvePoint must have run for these
        // points.
        mFields.CurveText(*kind, p) = mTable.Format(
            CurveParameter(*kind, p), mProject.ControlCurve(kind->FirstApplication, kind->Slot, p));
    }
}

void UserPreferences::WriteCurve(int k) {
    const CurveKind* kind = FindCurveKind(k);
    if (kind == nullptr) {
        return;
    }
    for (int p = 1; p <= CurvePointCount; ++p) {
        // Writes the field texts, so Save must collect before this for store and values to match.
        writeProjectSetting(Key::EfficiencySection, CurveValueName(*kind, p),
                            DotDecimalText(mFields.CurveText(*kind, p)));
    }
}

// Resets memory, table and project only; the store changes at the next Save.
void UserPreferences::ResetEfficiencySetup() {
    for (const int kind : EfficiencySetupKinds) {
        ResetCurve(kind);
        ShowCurve(kind);
    }
}

// Changes only the field texts; the values follow when Save collects the curve.
void UserPreferences::FillTypicalDriveEfficiency() {
    const CurveKind* kind = FindCurveKind(DriveCurveKind);
    for (int p = 1; kind != nullptr && p <= CurvePointCount; ++p) {
        mFields.CurveText(*kind, p) =
            mTable.Format(CurveParameter(*kind, p), DefaultCurves::TypicalPartLoadDrive[p - 1]);
    }
}

void UserPreferences::ResetCustomEfficiency() {
    for (const int kind : CustomEfficiencyKinds) {
        ResetCurve(kind);
        ShowCurve(kind);
    }
    const PreferenceValues defaults;
    // mFields is a PreferenceValues as well, so selections and titles reset in both the values and
    // the fields.
    for (PreferenceValues* v : {&mValues, static_cast<PreferenceValues*>(&mFields)}) {
        v->Custom1Selected = defaults.Custom1Selected;
        v->Custom2Selected = defaults.Custom2Selected;
        v->Custom1Title = defaults.Custom1Title;
        v->Custom2Title = defaults.Custom2Title;
    }
}

// --- Carbon footprint fields ---

void UserPreferences::ResetCarbonFactors() {
    // Field texts only; factors and table values change when the fields are saved or stored.
    for (int n = FirstCo2FactorParameter; n < FirstCo2FactorParameter + Co2FactorCount; ++n) {
        mFields.FieldText[n] = mTable.DefaultText(n);
    }
}

// Numbers other than the CO2 factors return {0, false}. Text that cannot be read falls back to the
// default. For a range of 0..3, typing 5 gives {3, true}, and the field is rewritten as 3 with
// three decimals.
ClampResult UserPreferences::LeaveFactorField(int n) {
    if (n < FirstCo2FactorParameter || n >= FirstCo2FactorParameter + Co2FactorCount) {
        return {};
    }
    const double fallback = ParameterTable::TextAsReal(mTable.DefaultText(n), 0);
    const ClampResult result =
        mTable.Clamp(n, ParameterTable::TextAsReal(mFields.FieldText[n], fallback));
    mFields.FieldText[n] = mTable.Format(n, result.Value);
    return result;
}

void UserPreferences::StoreFactorFieldsInParameters() {
    for (int n = FirstCo2FactorParameter; n < FirstCo2FactorParameter + Co2FactorCount; ++n) {
        // A field that cannot be parsed sets 0. mCo2Factors is left as it is.
        mTable.SetValue(n, ParameterTable::TextAsReal(mFields.FieldText[n], 0));
    }
}

// --- Derived texts ---

QString UserPreferences::CurrencySymbol() const {
    // Case 3 shows up to three characters of the custom text; 1 and any other value give "$".
    switch (mValues.Currency) {
    case 0:
        return QString(QChar(0x20AC));
    case 2:
        return QString(QChar(0x00A3));
    case 3:
        return mValues.CustomCurrency.left(3);
    default:
        return QStringLiteral("$");
    }
}

QString UserPreferences::PowerUnitText() const {
    return mValues.PowerInKw ? QStringLiteral("kW") : QStringLiteral("HP");
}

QString UserPreferences::WeightLabel() const {
    return mValues.Metric ? QStringLiteral("Kg") : QStringLiteral("Lbs");
}

QString UserPreferences::HeadUnit() const {
    return mValues.Metric ? QStringLiteral("kPa") : QStringLiteral("ft.wg.");
}

QString UserPreferences::FlowControlName(int kind) const {
    return ::FlowControlName(kind, mValues.Custom1Title, mValues.Custom2Title);
}

QString UserPreferences::Co2SourceName() const {
    // 0 and any number not listed name coal. 3 uses the user's description, or "User Defined" when
    // that is empty.
    switch (mValues.Co2Source) {
    case 1:
        return QStringLiteral("Natural Gas");
    case 2:
        return QStringLiteral("Oil");
    case 3:
        return mValues.Co2Description.isEmpty() ? QStringLiteral("User Defined")
                                                : mValues.Co2Description;
    default:
        return QStringLiteral("Coal");
    }
}

QStringList UserPreferences::IncentiveUnitTexts() const {
    // The per-power item always comes first, for example "$/HP"; "$/system" is added only while
    // the rebate-per-system switch is on.
    QStringList items{CurrencySymbol() + QLatin1Char('/') + PowerUnitText()};
    if (!mSwitches.IsSwitchOff(FeatureSwitch::RebatePerSystem)) {
        items << CurrencySymbol() + QStringLiteral("/system");
    }
    return items;
}
