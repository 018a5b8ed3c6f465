#pragma once
// The values of the project window's inputs, one member per input, and the rules that move
// them between the controls and the parameter table: show, collect and the range check of
// a numeric field. The window copies its controls to and from EditorValues; everything else
// works on the struct, so the tests need no window.

#include "CustomerFields.h"
#include "DutyCycleRows.h"
#include "FeatureSwitches.h"
#include "KeyFilters.h"
#include "ParameterTable.h"
#include "TQfnEnergySystem.h"

#include <QString>
#include <QStringList>

#include <array>
#include <span>

struct TextFieldInfo {
    const char* objectName;
    QString CustomerFields::*member;
    int maxLength;
    KeyFilter filter;
};
// The Step 1 inputs in tab order. With switch 33 off the zip field takes the city field's
// place, so it takes its length and filter too.
std::array<TextFieldInfo, 13> customerFieldInfos(const FeatureSwitches& switches);
// "City, State:", or "City / State / Zip:" when city, state and zip share one field.
QString cityLabelText(const FeatureSwitches& switches);

// Every input of Steps 1 to 3 as the controls hold it.
struct EditorValues {
    // Text of each numeric field, by parameter number (only the bound numbers are used).
    std::array<QString, ParameterCount + 1> fieldText;

    CustomerFields customer;

    // Step 2
    QString utilityName;                 // UtilityName
    int demandUnit = 0;                  // KvaKw: 0 KW, 1 KVA
    bool projectIncentiveOneTime = true; // Incentive01 checked (else Incentive02)

    // Step 3, the system editor
    QString systemName;           // SystemIndentification
    int applicationType = -1;     // AppType code; -1 nothing selected
    int fanFlowControl = -1;      // FanFlowControl code; -1 nothing selected
    int pumpFlowControl = -1;     // PumpFlowControl code
    bool hoursPerYear = false;    // YearSelect2 checked (else YearSelect1)
    int incentiveUnit = 0;        // cboStp3_EditSyst_UtilMotrPowrRebt_Unit code: 0 per power
                                  // unit, 1 per system
    bool incentiveOneTime = true; // rdoStp3_EditSyst_UtilMotrPowrRebtIntr_OneTime checked
    int voltage = 0;              // VoltageClass item position
    std::array<bool, DutyCyclePoints> alternateRate{}; // Peak100 .. Peak10
    std::array<QString, DutyCyclePoints> rowLabel;     // ccbStp3_EditSyst_FlowPercLabl1..10
    // The drive selection, never shown but carried with the system.
    QString catalogNumber;                  // CatNumber
    bool automaticCatalogReference = false; // AutoSearchDrive
    bool bypassRequired = false;

    QString& text(int parameter) { return fieldText[static_cast<std::size_t>(parameter)]; }
    const QString& text(int parameter) const {
        return fieldText[static_cast<std::size_t>(parameter)];
    }
};

// The parameter numbers of the project window's numeric fields (A101 .. A137, A192 ..
// A197), in parameter order.
std::span<const int> boundParameters();
bool isBoundParameter(int parameter);
// How many characters a user may type into the field of the parameter.
int fieldMaxLength(int parameter);
// The Step 2 numbers: alternate rate, demand charge, demand-charge rebate, project rebate
// and cost per kWh. They belong to every system of the project.
inline constexpr std::array<int, 5> UtilityParameters{5, 6, 13, 7, 4};
bool isUtilityParameter(int parameter);

// Show: every bound field gets its parameter's current value, formatted.
void showFields(const ParameterTable& table, EditorValues& values);
// Collect: every bound field's text becomes its parameter's value, without range check:
// 0 for a text that is no number, whole numbers rounded for fields without decimals.
void collectFields(const EditorValues& values, ParameterTable& table);
// One field's text as collect reads it.
double fieldValue(const ParameterTable& table, int parameter, const QString& text);

// What bounds a field beyond its parameter row.
struct RangeContext {
    bool powerInKw = false; // motor power's maximum is the hp maximum in kW
    int incentiveUnit = 0;  // per power unit (0): the incentive is at most 250
};
inline constexpr double IncentivePerPowerUnitMaximum = 250;
double fieldMaximum(const ParameterTable& table, int parameter, const RangeContext& context);

struct RangeCheck {
    double value = 0;
    QString text;         // the value with the row's decimals, for the field
    bool clamped = false; // the alert sounds
};
// The check made when a numeric field is left: the text read (0 when no number), brought
// to the nearest bound when outside the range, formatted.
RangeCheck checkRange(const ParameterTable& table, int parameter, const QString& text,
                      const RangeContext& context);
