#pragma once
// The control-method curves the setup edits, by flow-control kind, and the names of the
// flow-control kinds shown in the windows' lists.

#include <QString>

#include <array>

struct CurveKind {
    int Kind;
    int FirstApplication; // application types (ApplicationType + 1) that use the curve,
    int LastApplication;  // a contiguous range; the first one holds the master copy
    int Slot;             // curve slot of the project
    const char* Prefix;   // settings value name before the flow percentage
    int FirstParameter;   // parameter of point 1; the drive has one parameter for all points
    bool OneParameter;
};

inline constexpr int CurvePointCount = 10;
inline constexpr std::array<CurveKind, 6> CurveKinds{{
    {0, 1, 2, 5, "C1E", 72, false},
    {1, 1, 2, 6, "C2E", 82, false},
    {2, 1, 1, 3, "IVE", 52, false},
    {4, 1, 1, 4, "DE", 42, false},
    {5, 2, 2, 3, "VAE", 62, false},
    {6, 1, 3, 1, "VFDE", 11, true},
}};
// Kinds reset by the two reset commands of the setup window.
inline constexpr std::array<int, 4> EfficiencySetupKinds{6, 4, 2, 5};
inline constexpr std::array<int, 2> CustomEfficiencyKinds{0, 1};

inline constexpr int DriveCurveKind = 6;
inline constexpr int FlowControlCustom1 = 0;
inline constexpr int FlowControlCustom2 = 1;

// Nothing for a kind without a curve (3, across the line) or an unknown one.
const CurveKind* FindCurveKind(int kind);
// Point p (1..10) lies at 110 - 10 p % flow.
int CurveFlowPercent(int point);
int CurveParameter(const CurveKind& kind, int point);
// "DE100", "DE90" .. "DE10".
QString CurveValueName(const CurveKind& kind, int point);

// The kinds' display names; an empty custom title shows as "Custom 1" or "Custom 2".
QString FlowControlName(int kind, const QString& custom1Title, const QString& custom2Title);
