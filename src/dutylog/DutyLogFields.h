#pragma once
// The import window's choices as the user types them, read into the analysis' choices:
// numbers in the user's decimal sign, an empty gap limit for the automatic one.

#include "DutyLog.h"

#include <QString>

struct DutyLogFields {
    DutyLogKind kind = DutyLogKind::Percent;
    QString fullFlow;
    QString baseHz = QStringLiteral("60");
    QString offBelow = QStringLiteral("5");
    QString maxGapMinutes; // empty: three median steps
};

struct DutyLogFieldChoices {
    DutyLogChoices choices;
    QString problem; // what to correct, empty when the choices hold
};

DutyLogFieldChoices readDutyLogFields(const DutyLogFields& fields);

// The kinds in the order the window lists them, with their names there.
struct DutyLogKindItem {
    DutyLogKind kind;
    const char* text;
};
inline constexpr DutyLogKindItem DutyLogKindItems[] = {
    {DutyLogKind::Percent, "Flow in % of full flow"},
    {DutyLogKind::Flow, "Flow in any unit"},
    {DutyLogKind::Speed, "Speed in % of full speed"},
    {DutyLogKind::Hz, "Drive frequency in Hz"},
};
