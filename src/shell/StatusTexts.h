#pragma once
// Texts of the main window's status panels, decided without a window.

#include <QString>

QString ProjectNamePanelText(const QString& projectName);
QString ProjectTypePanelText(bool projectActive, int projectMode);
QString ProjectStatePanelText(bool projectActive);
// The state panel is red while a project is active.
bool ProjectStatePanelIsRed(bool projectActive);
