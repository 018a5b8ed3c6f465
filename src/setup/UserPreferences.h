#pragma once
// The user's preferences and the open project's settings as Program Setup edits them:
// loading them from the settings store, saving them, and pushing the project-wide ones
// into the project. Two copies are kept: the values in force, which the rest of the
// program reads, and the fields the setup window edits, which only Save takes over, so a
// cancelled edit changes nothing.

#include "CurveKinds.h"
#include "FeatureSwitches.h"
#include "ParameterTable.h"

#include <QString>
#include <QStringList>

#include <array>

class TReg;
class TQfnEnergyProjectAnalysis;

// Defaults are those of an empty settings store.
struct PreferenceValues {
    bool L1 = true;   // welcome message
    bool L2 = true;   // project introduction screen
    bool L3 = true;   // cumulative payback per year
    bool L4 = false;  // automatic kW / MW selection
    bool L50 = false; // check for updates
    bool PowerInKw = false;
    bool Metric = false;
    int Currency = 1; // 0 euro, 1 dollar, 2 pound sterling, 3 user defined
    QString CustomCurrency = QStringLiteral("-");
    int Co2Source = 0; // 0 coal, 1 natural gas, 2 oil, 3 user defined
    QString Co2Description;
    bool Custom1Selected = false;
    bool Custom2Selected = false;
    bool DamperSelected = true;
    bool InletVaneSelected = true;
    bool ValveSelected = true;
    QString Custom1Title = QStringLiteral("Custom 1");
    QString Custom2Title = QStringLiteral("Custom 2");
    QString PreparedBy;
    QString CompanyInfo;
    QString LogoFileName;
};

// What the setup window shows; numeric fields are kept as typed, by parameter number.
// The drive's ten efficiency points share parameter 11, which holds point 1; points 2..10
// have fields of their own.
struct SetupFields : PreferenceValues {
    std::array<QString, ParameterCount + 1> FieldText;
    std::array<QString, CurvePointCount> DrivePointText; // index p - 1; index 0 unused

    // The field of a curve's point 1..10.
    QString& CurveText(const CurveKind& kind, int point);
    const QString& CurveText(const CurveKind& kind, int point) const;
};

inline constexpr int Co2FactorCount = 4;
// Parameters of the CO2 factors: user defined, coal, natural gas, oil.
inline constexpr int FirstCo2FactorParameter = 38;

class UserPreferences {
public:
    // The table must be built; the project must be created for the curves to reach it.
    UserPreferences(TReg& store, ParameterTable& table, TQfnEnergyProjectAnalysis& project,
                    const FeatureSwitches& switches = ProgramSwitches());

    // Every key into the values in force, the fields and the project; leaves
    // active-project mode afterwards.
    void LoadAll();
    // With a project open only the preferences that are not project settings are read,
    // so the fields keep the project's settings.
    void LoadForShowing();
    // Takes the fields over, writes them (project settings only outside active-project
    // mode) and pushes the project settings. True when a setting stored with the project
    // changed, so the open project counts as modified.
    bool Save();

    // While on, the project settings are written to the project alone.
    bool ActiveProjectSettings() const { return mActiveProjectSettings; }
    void SetActiveProjectSettings(bool on) { mActiveProjectSettings = on; }

    // While on, nothing is written to the settings store: Save takes the fields over and
    // pushes them to the project only, and a stored number that cannot be read is not
    // replaced. For queries that must leave the user's settings as they are.
    bool ReadOnly() const { return mReadOnly; }
    void SetReadOnly(bool on) { mReadOnly = on; }

    const PreferenceValues& Values() const { return mValues; }
    // The table whose parameters the numeric fields show; the window takes its field names.
    const ParameterTable& Parameters() const { return mTable; }
    SetupFields& Fields() { return mFields; }
    const SetupFields& Fields() const { return mFields; }

    // Project-wide settings in force.
    double Co2Factor(int index) const; // 0 user defined, 1 coal, 2 natural gas, 3 oil
    double CurveValue(int kind, int point) const;
    void PushTo(TQfnEnergyProjectAnalysis& project) const;

    // Curves of a flow-control kind: Reset to the defaults, Load from the store, Collect
    // from the fields (0 for a text that is no number) store into the project, its first
    // application's slot copied to the others; Show puts the project's curve into the
    // fields; Write stores the fields' texts.
    void ResetCurve(int kind);
    void LoadCurve(int kind);
    void CollectCurve(int kind);
    void ShowCurve(int kind);
    void WriteCurve(int kind);
    // The two reset commands of the efficiency pages; the custom one also clears the
    // custom selections and titles. Nothing is written until Save.
    void ResetEfficiencySetup();
    // The drive fields take typical part-load efficiencies (TypicalDriveEfficiency);
    // nothing is written until Save.
    void FillTypicalDriveEfficiency();
    void ResetCustomEfficiency();

    // The factor fields show the default factors; source and description stay.
    void ResetCarbonFactors();
    // A factor field (parameter 38..41) being left: its number, or the default when it
    // holds none, clamped to the range and shown formatted. Clamped asks for the alert.
    ClampResult LeaveFactorField(int n);
    // The setup window being left: the factor fields' numbers (0 for none) become the
    // parameters' current values.
    void StoreFactorFieldsInParameters();

    // Texts derived from the values in force.
    QString CurrencySymbol() const;
    QString PowerUnitText() const;
    QString WeightLabel() const;
    QString HeadUnit() const;
    QString FlowControlName(int kind) const;
    QString Co2SourceName() const;
    // Items of the utility-incentive unit list: per power unit, and per system when
    // switch 41 is on.
    QStringList IncentiveUnitTexts() const;

private:
    struct Noted;
    Noted note() const;
    void loadScalars(bool projectSettingsToo);
    void saveScalars();
    void loadCo2Factors();
    void saveCo2Factors();
    void storeCurvePoint(const CurveKind& kind, int point, double value);
    void copyCurveToOtherApplications(const CurveKind& kind);
    double readReal(const QString& section, const QString& name, const QString& defaultText);
    void writeProjectSetting(const QString& section, const QString& name, const QString& text);

    TReg& mStore;
    ParameterTable& mTable;
    TQfnEnergyProjectAnalysis& mProject;
    const FeatureSwitches& mSwitches;
    bool mActiveProjectSettings = false;
    bool mReadOnly = false;
    PreferenceValues mValues;
    SetupFields mFields;
    std::array<double, Co2FactorCount> mCo2Factors{};
    // By kind (0..6; kind 3 has no curve), point 1..10 at index 0..9.
    std::array<std::array<double, CurvePointCount>, 7> mCurves{};
};
