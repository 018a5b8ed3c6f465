/*
 * Turns the editor's duty-cycle field texts into whole-number rows and checks them: a flow
 * repeated at the same rate fails the check, and so does a time total other than 100, with the
 * duplicate message winning over the total message.
 */
#include "DutyCycleCheck.h"

#include "QfnShared.h"

#include <algorithm>
#include <cmath>

DutyCycleRows dutyCycleRows(const EditorValues& values) {
    const auto whole = [](const QString& text) {
        const double value = ParameterTable::TextAsReal(text, 0);
        // Clamping to ±1e6 keeps the rounded value inside int, and lround rounds halves away from
        // zero, so "12.5" becomes 13.
        return static_cast<int>(std::lround(std::clamp(value, -1e6, 1e6)));
    };
    DutyCycleRows rows{};
    for (int row = 1; row <= DutyCyclePoints; ++row) {
        DutyCycleRow& r = rows[static_cast<std::size_t>(row - 1)];
        r.flow = whole(values.text(flowParameter(row)));
        r.time = whole(values.text(timeParameter(row)));
        r.alternateRate = values.alternateRate[static_cast<std::size_t>(row - 1)];
    }
    return rows;
}

DutyCycleCheck checkDutyCycle(const DutyCycleRows& rows, const FeatureSwitches& switches) {
    DutyCycleCheck check;
    const bool checked = !switches.IsSwitchOff(FeatureSwitch::DutyCycle);

    // The loop stops at the first row that has a partner, so for rows 3 and 7 both at flow 50 on
    // the same rate the check names row 3.
    for (std::size_t i = 0; checked && i < rows.size() && check.duplicateRow == 0; ++i) {
        if (rows[i].flow <= 0) {
            continue;
        }
        for (std::size_t j = 0; j < rows.size(); ++j) {
            if (j != i && rows[j].flow == rows[i].flow &&
                rows[j].alternateRate == rows[i].alternateRate) {
                check.duplicateRow = static_cast<int>(i) + 1;
                check.duplicateLabel = QStringLiteral("Duplicate");
                check.message = DuplicateFlowMessage;
                check.valid = false;
                break;
            }
        }
    }

    for (const DutyCycleRow& r : rows) {
        check.total += r.time;
    }
    // The total and its text are set even with the check switched off, so times of 40, 30 and 20
    // still give "90%".
    check.totalText = FormatInteger(check.total, 0, 0) + QLatin1Char('%');
    if (checked && check.total != 100) {
        if (check.valid) {
            check.message = TotalDutyCycleMessage + check.totalText;
        }
        check.valid = false;
        check.totalColour = DutyCycleErrorColour;
        check.barColour = DutyCycleErrorColour;
    }
    return check;
}
