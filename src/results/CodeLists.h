#pragma once
// Items of the project window's coded drop-down lists, as data. The windows fill their lists
// from here and the result texts look item texts up here, so what the screen offers and what
// the results and the report name can never disagree.

#include "ApplicationTypes.h"
#include "FeatureSwitches.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

struct CodeItem {
    QString text;
    int code = 0;
};
using CodeList = QList<CodeItem>;

// The text of the first item with the code; nothing when no item has it.
std::optional<QString> codeItemText(const CodeList& items, int code);

// Application types (`AppType`) this variant offers; code = the record's ApplicationType.
CodeList applicationTypeItems(const FeatureSwitches& switches = ProgramSwitches());

// Flow-control lists (`FanFlowControl`, `PumpFlowControl`), in list order. The code is the
// record's FlowType; the text is the name of the setup's flow-control kind, so the custom
// titles follow the setup. An item is offered only while its feature switch is on.
struct FlowControlEntry {
    int kind; // flow-control kind of the setup, for the name
    int code; // FlowType
    int featureSwitch;
};
inline constexpr std::array<FlowControlEntry, 5> FanFlowControlEntries{{
    {3, 4, FeatureSwitch::None},         // None (Across-the-Line)
    {2, 0, FeatureSwitch::InletVane},    // Inlet Vane
    {4, 1, FeatureSwitch::OutletDamper}, // Outlet Damper
    {0, 2, FeatureSwitch::CustomCurves}, // custom curve 1
    {1, 3, FeatureSwitch::CustomCurves}, // custom curve 2
}};
inline constexpr std::array<FlowControlEntry, 4> PumpFlowControlEntries{{
    {3, 4, FeatureSwitch::None}, // None (Across-the-Line)
    {5, 0, FeatureSwitch::None}, // Throttling Valve: offered whatever its switch says
    {0, 2, FeatureSwitch::CustomCurves},
    {1, 3, FeatureSwitch::CustomCurves},
}};
// A cooling tower has no flow-control list; its existing control is named this.
inline constexpr const char* CoolingTowerFlowControlText = "Bypass";

// The list of an application type; empty for a type without one (cooling tower, unknown).
CodeList flowControlItems(int applicationType, const QString& custom1Title,
                          const QString& custom2Title,
                          const FeatureSwitches& switches = ProgramSwitches());
// The name of a system's existing flow control as the results show it: the list item of its
// code, "Bypass" for a cooling tower, empty when the list has no item with the code.
QString existingFlowControlText(int applicationType, int flowType, const QString& custom1Title,
                                const QString& custom2Title,
                                const FeatureSwitches& switches = ProgramSwitches());

// Motor voltage (`VoltageClass`): the record keeps the item position, not the voltage, so
// the code is the position.
inline constexpr std::array<const char*, 3> VoltageEntries{"208", "240", "480"};
CodeList voltageItems();

// Demand charges and rebates per (`KvaKw`); the code is `DemandUnit`.
inline constexpr std::array<const char*, 2> DemandUnitEntries{"KW", "KVA"};
CodeList demandUnitItems();
