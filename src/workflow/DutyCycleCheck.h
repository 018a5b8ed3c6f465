#pragma once
// The duty-cycle check of the system editor: no two rows with the same flow at the same
// rate, and times adding up to 100 %. It decides the texts and colours of the labels and
// the one message a failed check shows.

#include "DutyCycleRows.h"
#include "EditorFields.h"

#include <QString>

#include <array>

// The rows as the editor's fields hold them (a text that is no number counts as 0).
DutyCycleRows dutyCycleRows(const EditorValues& values);

inline const QString DuplicateFlowMessage =
    QStringLiteral("Duplicate Flow Percentage entered!\r"
                   "Please re-enter Flow Percentages or click Restore button.");
inline const QString TotalDutyCycleMessage =
    QStringLiteral("Total Duty Cycle Percentages should equal 100%\r"
                   "Percentages entered currently equal: ");

struct DutyCycleCheck {
    bool valid = true;
    int duplicateRow = 0;   // first row (1..10) that has a partner; 0 for none
    QString duplicateLabel; // DuplicateLabel: "Duplicate" or empty
    int total = 0;
    QString totalText; // TotalDutyCycle, "100%"
    Rgb totalColour = DutyCycleTextColour;
    Rgb barColour = DutyCycleBarColour; // the bars of the editor's duty-cycle chart
    QString message; // the error shown when the check is not silent; empty when valid
};

// Rows with a flow of 0 are never duplicates, and rows that share a flow at different
// rates are not either. A variant without the duty cycle (switch 8 off) keeps the default
// cycle, which always passes.
DutyCycleCheck checkDutyCycle(const DutyCycleRows& rows, const FeatureSwitches& switches);
