/*
 * Maps feature switches to panel flags: featurePanels gives each panel the state of its own
 * switch, and applicationPanels picks the system editor's panels for the selected application
 * type, some of them also gated by a switch.
 */
#include "EditorVisibility.h"

#include "CodeLists.h"

FeaturePanels featurePanels(const FeatureSwitches& switches) {
    namespace F = FeatureSwitch;
    const auto on = [&switches](int n) { return !switches.IsSwitchOff(n); };
    FeaturePanels p;
    p.applicationType = on(F::ApplicationType);
    p.bypass = on(F::Bypass);
    p.driveMotorEfficiency = on(F::DriveMotorEfficiency);
    p.dutyCycle = on(F::DutyCycle);
    p.flowTimeEditable = on(F::FlowTime);
    p.flowPercentEditable = on(F::FlowPercent);
    p.rowLabels = on(F::FlowPercentLabel);
    p.flowControl = on(F::FlowType);
    p.minimumHead = on(F::MinimumHead);
    p.efficiencyLostPerRewind = on(F::EfficiencyLostPerRewind);
    p.timesRewound = on(F::TimesRewound);
    p.motorPrice = on(F::MotorPrice);
    p.motorRpm = on(F::MotorRpm);
    p.motorFla = on(F::MotorFla);
    p.motorVoltage = on(F::MotorVoltage);
    p.numberOfSystems = on(F::NumberOfSystems);
    p.alternateRate = on(F::AlternateRate);
    p.demandCharge = on(F::DemandCharge);
    p.demandChargeRebate = on(F::DemandChargeRebate);
    // The KW/KVA choice serves both demand values, so it stays while either one is offered.
    p.demandUnit = on(F::DemandCharge) || on(F::DemandChargeRebate);
    p.projectIncentive = on(F::ProjectIncentive);
    p.incentiveInterval = on(F::IncentiveInterval);
    p.motorPowerRebate = on(F::MotorPowerRebate);
    return p;
}

ApplicationPanels applicationPanels(int applicationType, const FeatureSwitches& switches) {
    const bool flowControl = !switches.IsSwitchOff(FeatureSwitch::FlowType);
    ApplicationPanels p;
    // Any other code, including -1 for nothing selected, leaves every panel hidden.
    switch (applicationType) {
    case ApplicationFan:
        p.fanFlowControl = true;
        p.flowControlPanel = flowControl;
        // A fan's flow-control panel depends on the flow-type switch, but its fixed pressure panel
        // is always shown.
        p.fixedPressurePanel = true;
        break;
    case ApplicationPump:
        p.pumpFlowControl = true;
        p.flowControlPanel = flowControl;
        p.minimumHeadPanel = !switches.IsSwitchOff(FeatureSwitch::MinimumHead);
        p.fixedPressurePanel = true;
        break;
    case ApplicationCoolingTower:
        // A cooling tower shows only the wet-bulb captions, with no flow-control or pressure
        // panel.
        p.wetBulbCaptions = true;
        break;
    default:
        break;
    }
    return p;
}
