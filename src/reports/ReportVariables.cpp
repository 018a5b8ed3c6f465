/*
 * Builds, for one system, the table of texts that a report template asks for by name, keyed by the
 * lower-cased name so that lookups ignore case. forSystem fills the table in a fixed order. It
 * first copies result-slot texts through SlotVariables and YearlyRebates, then adds the fixed
 * Captions. After that it writes the formatted utility rates, ten duty-cycle rows, the
 * operation-hours fields and the system-curve note. set and direct inserts into mValues put texts
 * in, and value and contains read them back. A name written twice keeps its last text.
 */
#include "ReportVariables.h"

#include "DutyCycleRows.h"
#include "ParameterTable.h"
#include "ResultFormats.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <array>

namespace {

// clang-format off
// Display field names as the project window's result labels carry them.
constexpr std::array<ReportSlotVariable, 68> SlotVariables{{
    // identification and the carbon lines
    {"Application_Field01", "lblStp3_ProjMgmt_ApplType_Valu", 85},
    {"Application_Name", "lblStp3_ProjMgmt_SystIden_Valu", 84},
    {"Application_Name2", "lblStp3_ProjMgmt_SystIden_Valu", 84},
    {"Application_Name3", "lblStp3_ProjMgmt_SystIden_Valu", 84},
    {"Application_Name4", "lblStp3_ProjMgmt_SystIden_Valu", 84},
    {"Application_Name5", "lblStp3_ProjMgmt_SystIden_Valu", 84},
    {"Application_Name6", "lblStp3_ProjMgmt_SystIden_Valu", 84},
    {"System_Id01", "lblStp3_ProjMgmt_SystIden_Valu", 84},
    {"System_Id02", "lblStp3_ProjMgmt_ApplType_Valu", 85},
    {"System_Id03", "lblStp3_ProjMgmt_FlowType_Valu", 35},
    {"Co2Label", "Co2LabelMain", 3},
    {"WeightLabel", "WeightLabelMain", 88},
    // drive, motor and utility data
    {"Field_DriveData01", "Equipment_Cost", 5},
    {"Field_DriveData02", "Install_Cost", 36},
    {"Field_DriveData03", "Util_Rebate", 87},
    {"Field_DriveData04", "lblStp3_ProjMgmt_NumbOfSyst_Valu", 45},
    {"Field_DriveData05", "lblStp3_ProjMgmt_MotrPric_Valu", 42},
    {"Field_DriveSelection01", "lblStp3_ProjMgmt_CataNumb_Valu", 2},
    {"Field_MotorData02", "lblStp3_ProjMgmt_MotrPowr_Valu", 41},
    {"Field_MotorData03", "lblStp3_ProjMgmt_MotrFla_Valu", 39},
    {"Field_MotorData04", "lblStp3_ProjMgmt_MotrEffc_Valu", 37},
    {"Field_MotorData05", "lblStp3_ProjMgmt_DrivMotrEffc_Valu", 4},
    {"Field_MotorData06", "lblStp3_ProjMgmt_MotrRpm_Valu", 43},
    {"Field_MotorData07", "lblStp3_ProjMgmt_MotrNumbOfTimeRwnd_Valu", 40},
    {"Field_MotorData08", "lblStp3_ProjMgmt_MotrEffcLostPerRwnd_Valu", 38},
    {"Field_UtilityData04", "lblStp3_ProjMgmt_UtilMotrPowrRebt_Valu", 86},
    // energy, carbon and savings of the system
    {"Field_Savings01", "Opr_Hours", 46},
    {"Field_SavingsTotal01", "Tot_Opr_Hours", 47},
    {"Field_Savings02", "Present_Kw", 13},
    {"Field_SavingsTotal02", "Tot_Present_Kw", 15},
    {"Field_Savings03", "Kw_System", 14},
    {"Field_SavingsTotal03", "Tot_Kw_System", 17},
    {"Field_SavingsTotal", "Kw_Saved", 29},
    {"Field_SavingsTotalTotal", "Tot_Kw_Saved", 30},
    {"Field_Single_Cfp01", "Present_Co2", 7},
    {"Field_Total_Cfp01", "Tot_Present_Co2", 9},
    {"Field_Single_Cfp02", "Co2_System", 8},
    {"Field_Total_Cfp02", "Tot_Co2_System", 11},
    {"Field_Single_Cfp03", "Co2_Saved", 21},
    {"Field_Total_Cfp03", "Tot_Co2_Saved", 22},
    {"Field_EstimationSingle01", "Energy_Saved", 27},
    {"Field_EstimationTotal01", "Tot_Energy_Saved", 28},
    {"Field_EstimationSingle02", "Demand_Saved", 32},
    {"Field_EstimationTotal02", "Tot_Demand_Saved", 33},
    {"Field_EstimationSingle03", "Tot_Single", 24},
    {"Field_EstimationTotal03", "Tot_Multi", 25},
    {"Field_SimplePaybackTime", "PaybackLabel02", 19},
    // the payback table, all units (the rebates of years 2 to 5 follow the incentive)
    {"Field_TotalPaybackY101", "Tot_Equipment_Cost", 55},
    {"Field_TotalPaybackYT01", "Tot_Equipment_Cost_5Years", 53},
    {"Field_TotalPaybackY102", "Tot_Install_Cost", 62},
    {"Field_TotalPaybackYT02", "Tot_Install_Cost_5Years", 60},
    {"Field_TotalPaybackY103", "Tot_Util_Rebate", 79},
    {"Field_TotalPaybackYT03", "Tot_Util_Rebate_5Years", 77},
    {"Field_TotalPaybackY104", "Tot_Energy_Saved_Year1", 70},
    {"Field_TotalPaybackY204", "Tot_Energy_Saved_Year2", 72},
    {"Field_TotalPaybackY304", "Tot_Energy_Saved_Year3", 73},
    {"Field_TotalPaybackY404", "Tot_Energy_Saved_Year4", 74},
    {"Field_TotalPaybackY504", "Tot_Energy_Saved_Year5", 75},
    {"Field_TotalPaybackYT04", "Tot_Energy_Saved_After_5Years", 69},
    {"Field_TotalPaybackTotal01", "Net_Cash_Flow_Year1", 64},
    {"Field_TotalPaybackTotal02", "Net_Cash_Flow_Year2", 65},
    {"Field_TotalPaybackTotal03", "Net_Cash_Flow_Year3", 66},
    {"Field_TotalPaybackTotal04", "Net_Cash_Flow_Year4", 67},
    {"Field_TotalPaybackTotal05", "Net_Cash_Flow_Year5", 68},
    {"Field_TotalPaybackTTotal01", "Net_Cash_Flow_Total_5Year", 63},
    {"PaybPerYear_Expn_FlowCtrl_Year1", "lblStp5_PaybPerYear_Expn_FlowCtrl_Year1", 56},
    {"PaybPerYear_ExpnTotl_FlowCtrl_Year1", "lblStp5_PaybPerYear_ExpnTotl_FlowCtrl_Year1", 58},
    {"PaybPerYear_ExpnTotl_FlowCtrl_5YearSum", "lblStp5_PaybPerYear_ExpnTotl_FlowCtrl_5YearSum", 57},
}};

// Utility rebates of years 2 to 5: printed only for a yearly incentive.
struct YearlyRebate {
    // The report variable name, passed to set, which lower-cases it.
    const char* variable;
    // Index into texts.resultSlots whose text is printed when the incentive is yearly.
    int slot;
};
// Kept apart from SlotVariables because forSystem only sets these names conditionally.
constexpr std::array<YearlyRebate, 4> YearlyRebates{{
    {"Field_TotalPaybackY203", 80},
    {"Field_TotalPaybackY303", 81},
    {"Field_TotalPaybackY403", 82},
    {"Field_TotalPaybackY503", 83},
}};

// Captions of the project window's labels, as the window sets them.
struct Caption {
    // The report variable name of the caption.
    const char* variable;
    // Latin-1 literal, converted with fromLatin1 when stored.
    const char* text;
};
// Fixed texts, the same for every system, set after the slot texts.
constexpr std::array<Caption, 21> Captions{{
    {"Label_DriveData", "Variable Frequency Drive Data"},
    {"Label_DriveData01", "Drive Cost:"},
    {"Label_DriveData02", "Install Cost:"},
    {"Label_DriveData03", "Utility Rebate:"},
    {"Label_DriveData04", "# Systems:"},
    {"Label_DriveData05", ":"},
    {"Label_DriveSelection", "Variable Frequency Drive Selection"},
    {"Label_DriveSelection01", "Catalog #:"},
    {"Label_DriveSystem", "VFD System:"},
    {"Label_PresentSystem", "Present System:"},
    {"Label_MotorData02", "Power:"},
    {"Label_MotorData03", "FLA:"},
    {"Label_MotorData04", "Efficiency:"},
    {"Label_MotorData05", ":"},
    {"Label_MotorData06", "RPM:"},
    {"Label_MotorData07", "Times Rewound:"},
    {"Label_MotorData08", "Eff. Lost/Rewind:"},
    {"Label_UtilityData01", "Cost per kWh:"},
    {"Label_UtilityData02", "Alternate Rate:"},
    {"Label_UtilityData03", "Demand Charge:"},
    {"Label_UtilityData04", "Utility Incentive:"},
}};
// clang-format on

// Duty-cycle row n (1..10) is named by 110 - 10 n: Field_Flow100 .. Field_Flow10.
QString rowName(const char* prefix, int row) {
    // Row 1 gives prefix + "100" and row 10 gives prefix + "10". The caller passes a lower-case
    // prefix because these names go into mValues without passing through set.
    return QString::fromLatin1(prefix) + QString::number(110 - 10 * row);
}

} // namespace

// A view over the namespace-scope constexpr table, so the span stays valid for the whole program.
std::span<const ReportSlotVariable> reportSlotVariables() {
    return SlotVariables;
}

// hoursSelection 1 uses the per-year figure, and any other value multiplies day, week and year
// counts. For example, 16 x 5 x 50 gives 4000. 24 x 7 x 52 gives 8736, which becomes 8760 unless
// the switch is off.
double ReportVariables::operatingHours(int hoursSelection, double hoursPerYear, double hoursPerDay,
                                       double daysPerWeek, double weeksPerYear,
                                       const FeatureSwitches& switches) {
    // The 8760-hour year turns 8736 hours into 8760 however they were entered.
    const double hours =
        hoursSelection == 1 ? hoursPerYear : hoursPerDay * daysPerWeek * weeksPerYear;
    // The comparison is exact, which holds for whole-number entries. An entered per-year figure of
    // 8736 is raised to 8760 as well.
    return hours == 24 * 7 * 52 && !switches.IsSwitchOff(FeatureSwitch::Year8760Hours) ? 8760
                                                                                       : hours;
}

// QHash::insert replaces any text already stored under the same lower-cased name, so the later set
// wins.
void ReportVariables::set(const char* name, const QString& text) {
    mValues.insert(QString::fromLatin1(name).toLower(), text);
}

// The note has up to three parts: the share printed with one decimal plus " %", a sentence chosen
// by whether the share is exactly zero, and an optional drive-efficiency sentence.
QString ReportVariables::systemCurveNote(double fixedPressureShare, const ResultTexts& texts,
                                         const DisplayContext& context) {
    QString note = QStringLiteral("Fixed pressure share: ") +
                   numberText(fixedPressureShare, 1, context) + QStringLiteral(" %");
    // Only a share of exactly 0 gets the cube-of-flow wording. Any other share, for example 30,
    // gives "Fixed pressure share: 30.0 % of full-flow head at every flow (...)", assuming
    // numberText prints 30 with one decimal as "30.0".
    note += fixedPressureShare == 0
                ? QStringLiteral(" (shaft power of the drive follows the cube of flow).")
                : QStringLiteral(" of full-flow head at every flow (drive shaft power "
                                 "P \u00D7 f \u00D7 (s + (1 \u2212 s) f\u00B2)).");
    // An empty driveEfficiencyCurve text means no efficiency sentence is added.
    if (!texts.driveEfficiencyCurve.isEmpty()) {
        note += QStringLiteral(" Drive efficiency changes with flow: ") +
                texts.driveEfficiencyCurve + QLatin1Char('.');
    }
    return note;
}

// System indices are 1-based. If the project has no such system, the result is an empty table, and
// every lookup then gives an empty text.
ReportVariables ReportVariables::forSystem(const TQfnEnergyProjectAnalysis& project,
                                           int systemIndex, const ResultTexts& texts,
                                           const ParameterTable& parameters,
                                           const DisplayContext& context) {
    ReportVariables v;
    const TQfnEnergySystemAnalysis* system = project.System(systemIndex);
    if (system == nullptr) {
        return v;
    }
    const TQfnEnergySystemAnalysis& s = *system;
    // Each slot number in the tables must be a valid index into texts.resultSlots. The copy that
    // is printed is the text of that refresh, not a recomputed value.
    const auto slot = [&texts](int n) {
        return texts.resultSlots[static_cast<std::size_t>(n)].text;
    };
    // A field's text as the project window shows the system's value.
    const auto field = [&parameters](int n, double value) { return parameters.Format(n, value); };

    // Copies the slot texts first. Every later set writes names that do not appear in
    // SlotVariables.
    for (const ReportSlotVariable& entry : SlotVariables) {
        v.set(entry.variable, slot(entry.slot));
    }
    // A rebate interval of 0 counts as yearly. Any other interval still sets the four names, but
    // to empty texts, so templates asking for them print nothing rather than stale values.
    const bool yearlyIncentive = s.MotorPowerRebateInterval() == 0;
    for (const YearlyRebate& rebate : YearlyRebates) {
        v.set(rebate.variable, yearlyIncentive ? slot(rebate.slot) : QString());
    }
    for (const Caption& caption : Captions) {
        v.set(caption.variable, QString::fromLatin1(caption.text));
    }

    // The currency symbol and a space go before each rate. For example, symbol "$" and a formatted
    // rate "0.085" give "$ 0.085".
    const QString currency = context.currencySymbol + QLatin1Char(' ');
    v.set("Field_UtilityData01", currency + field(ParameterNumber::UtilityRate, s.UtilityRate()));
    v.set("Field_UtilityData02",
          currency + field(ParameterNumber::AlternateRate, s.UtilityAlternateRate()));
    v.set("Field_UtilityData03", currency + field(ParameterNumber::DemandCharge, s.DemandCharge()));

    const FeatureSwitches& switches = *context.switches;
    // One figure feeds both the duty-cycle hours of each row and, when hours are entered per day,
    // Field_TotalHours.
    const double hours = operatingHours(s.HoursSelection(), s.HoursPerYear(), s.HoursPerDay(),
                                        s.DaysPerWeek(), s.WeeksPerYear(), switches);
    for (int row = 1; row <= DutyCyclePoints; ++row) {
        const QString percent = QStringLiteral(" %");
        // Keys are built here with lower-case prefixes because the names are made at run time, and
        // value() lower-cases the name it looks up. A mixed-case key would never be found.
        v.mValues.insert(rowName("field_flow", row),
                         field(flowParameter(row), s.FlowPercent(row)) + percent);
        v.mValues.insert(rowName("field_timeflow", row),
                         field(timeParameter(row), s.FlowTime(row)) + percent);
        // Row hours are the row's time share of the operating hours, printed with no decimals. For
        // example, 25 % of 8760 gives 2190.
        v.mValues.insert(rowName("field_timehflow", row),
                         numberText(s.FlowTime(row) / 100.0 * hours, 0, context));
        v.mValues.insert(rowName("field_rate", row),
                         s.IsPeak(row) ? QStringLiteral("A") : QStringLiteral("B"));
        // Unlike the other row names, this one uses the row number 1..10 itself, not 110 - 10 n.
        v.mValues.insert(QStringLiteral("flowpercentlabel%1_value").arg(row),
                         QString::fromStdString(s.FlowPercentLabel(row)));
    }
    v.set("FlowPercentLabel", QString());

    const QString blank = QStringLiteral(" ");
    // Per-year entry fills only the first operation line. The other two lines and their labels get
    // a single space rather than an empty text.
    if (s.HoursSelection() == 1) {
        const QString perYear = field(ParameterNumber::HoursPerYear, s.HoursPerYear());
        v.set("Field_Operation01", perYear + QStringLiteral(" Hours"));
        v.set("Field_Operation02", blank);
        v.set("Field_Operation03", blank);
        v.set("Field_Opr_Label1", QStringLiteral("Hours per Year of Operation:"));
        v.set("Field_Opr_Label2", blank);
        v.set("Field_Opr_Label3", blank);
        // Shows the per-year figure as the parameter table formats the entry. It does not use the
        // hours value, so the 8760 adjustment is not applied here.
        v.set("Field_TotalHours", perYear + QStringLiteral(" Hrs"));
    } else {
        v.set("Field_Operation01",
              field(ParameterNumber::HoursPerDay, s.HoursPerDay()) + QStringLiteral(" Hours"));
        v.set("Field_Operation02",
              field(ParameterNumber::DaysPerWeek, s.DaysPerWeek()) + QStringLiteral(" Days"));
        v.set("Field_Operation03",
              field(ParameterNumber::WeeksPerYear, s.WeeksPerYear()) + QStringLiteral(" Weeks"));
        v.set("Field_Opr_Label1", QStringLiteral("Hours per Day of Operation:"));
        v.set("Field_Opr_Label2", QStringLiteral("Days per Week of Operation:"));
        v.set("Field_Opr_Label3", QStringLiteral("Weeks per Year of Operation:"));
        // Shows the product, for example 24 x 7 x 52 printed as 8760 when the year switch is on.
        v.set("Field_TotalHours", numberText(hours, 0, context) + QStringLiteral(" Hours/Year"));
    }
    v.set("Field_TotHours_Label", QStringLiteral("Total Hours:"));
    v.set("Field_SystemCurve", systemCurveNote(s.FixedPressureShare(), texts, context));
    return v;
}

// A name absent from the table gives QHash's default, an empty QString.
QString ReportVariables::value(const QString& name) const {
    return mValues.value(name.toLower());
}

// Lets a caller tell an unknown name from a name whose text is empty, such as the rebates of a
// non-yearly incentive.
bool ReportVariables::contains(const QString& name) const {
    return mValues.contains(name.toLower());
}
