#include "CurveKinds.h"

const CurveKind* FindCurveKind(int kind) {
    for (const CurveKind& k : CurveKinds) {
        if (k.Kind == kind) {
            return &k;
        }
    }
    return nullptr;
}

int CurveFlowPercent(int point) {
    return 110 - 10 * point;
}

int CurveParameter(const CurveKind& kind, int point) {
    return kind.OneParameter ? kind.FirstParameter : kind.FirstParameter + point - 1;
}

QString CurveValueName(const CurveKind& kind, int point) {
    return QString::fromLatin1(kind.Prefix) + QString::number(CurveFlowPercent(point));
}

QString FlowControlName(int kind, const QString& custom1Title, const QString& custom2Title) {
    switch (kind) {
    case FlowControlCustom1:
        return custom1Title.isEmpty() ? QStringLiteral("Custom 1") : custom1Title;
    case FlowControlCustom2:
        return custom2Title.isEmpty() ? QStringLiteral("Custom 2") : custom2Title;
    case 2:
        return QStringLiteral("Inlet Vane");
    case 3:
        return QStringLiteral("None (Across-the-Line)");
    case 4:
        return QStringLiteral("Outlet Damper");
    case 5:
        return QStringLiteral("Throttling Valve");
    case 6:
        return QStringLiteral("Variable Frequency Drive");
    default:
        return QString();
    }
}
