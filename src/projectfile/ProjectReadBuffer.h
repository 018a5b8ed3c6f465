#pragma once
// The project-wide values of a project file that belong to the project window: the
// customer, the utility values (those of the last item) and the project mode. The
// reader fills it; the writer takes the window's values from one.

#include "CustomerFields.h"

#include <QString>

#include <array>

struct ProjectReadBuffer {
    CustomerFields customer;
    QString utilityName;
    int projectMode = -1;      // -1 not given, 0 single-system, 1 multi-system
    int demandUnit = 0;        // 0 kW, 1 kVA
    int incentiveInterval = 1; // 1 one-time, 0 yearly
    int motorPowerRebateInterval = 1;
    int motorPowerRebatePer = 0;
    double alternateRate = 0;
    double demandCharge = 0;
    double demandChargeRebate = 0;
    double incentiveRebate = 0;
    double motorPowerRebate = 0;
    double utilityRate = 0;
    std::array<QString, 2> customTitle;
};
