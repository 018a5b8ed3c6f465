#include "StatusTexts.h"

namespace {
constexpr int kNameShown = 32; // longer names are cut and marked with "..."
}

QString ProjectNamePanelText(const QString& projectName) {
    if (projectName.isEmpty()) {
        return QStringLiteral("Project Name: <No Name>");
    }
    if (projectName.size() <= kNameShown) {
        return QStringLiteral("Project Name: ") + projectName;
    }
    return QStringLiteral("Project Name: ") + projectName.left(kNameShown) + QStringLiteral("...");
}

QString ProjectTypePanelText(bool projectActive, int projectMode) {
    if (projectActive && projectMode == 0) {
        return QStringLiteral("Project Type: Single System Project");
    }
    if (projectActive && projectMode == 1) {
        return QStringLiteral("Project Type: Multi System Project");
    }
    return QStringLiteral("Project Type: <Not Defined>");
}

QString ProjectStatePanelText(bool projectActive) {
    return projectActive ? QStringLiteral("Active") : QStringLiteral("Not Active");
}

bool ProjectStatePanelIsRed(bool projectActive) {
    return projectActive;
}
