#pragma once
// Which panels of the project window are shown: those the variant offers (fixed when the
// window is made) and those the selected application type shows in the system editor.

#include "FeatureSwitches.h"

#include <QString>

#include <array>

// What the variant leaves in the project window; a panel that is false is hidden for good.
struct FeaturePanels {
    bool applicationType = true;      // type panels of the editor, the overview and Step 4
    bool bypass = true;               // "Bypass required"
    bool driveMotorEfficiency = true; // editor and overview
    bool dutyCycle = true;            // duty-cycle panels, graph buttons, tabs, chart page
    bool flowTimeEditable = true;     // false: the ten time fields are read-only
    bool flowPercentEditable = true;  // false: the ten flow fields are read-only
    bool rowLabels = true;
    bool flowControl = true;
    bool minimumHead = true;
    bool efficiencyLostPerRewind = true;
    bool timesRewound = true;
    bool motorPrice = true;
    bool motorRpm = true;
    bool motorFla = true;
    bool motorVoltage = true;
    bool numberOfSystems = true;
    bool alternateRate = true;      // Step 2, the editor and the overview
    bool demandCharge = true;       // Step 2
    bool demandChargeRebate = true; // editor and overview
    bool demandUnit = true;         // the KW/KVA choice of Step 2
    bool projectIncentive = true;   // Step 2 utility rebate and the Step 4 note
    bool incentiveInterval = true;  // "One-time" / "Yearly" of Step 2
    bool motorPowerRebate = true;   // the editor's incentive panel
};
FeaturePanels featurePanels(const FeatureSwitches& switches);

// What the selected application type shows in the editor; everything else of the group is
// hidden.
struct ApplicationPanels {
    bool fanFlowControl = false;  // FanFlowControl
    bool pumpFlowControl = false; // PumpFlowControl
    bool flowControlPanel = false;
    bool minimumHeadPanel = false;
    bool fixedPressurePanel = false; // fans and pumps: a drive's system curve
    bool wetBulbCaptions = false;    // lblStp3_EditSyst_WetBulbTemp1..10 and their heading
};
ApplicationPanels applicationPanels(int applicationType, const FeatureSwitches& switches);

// Under the fixed pressure field of the editor and the overview.
inline const QString FixedPressureExplanation =
    QStringLiteral("share of full-flow head that remains at every flow: static lift, or a "
                   "pressure set point");

// A cooling tower's rows are temperature bands instead of flows.
inline constexpr const char* WetBulbHeading = "Wet Bulb Temp. (F)";
inline constexpr std::array<const char*, 10> WetBulbCaptions{
    "< 40",    "40 - 45", "46 - 50", "51 - 55", "56 - 60",
    "61 - 65", "66 - 70", "71 - 75", "76 - 80", "> 80"};
