#pragma once
// Program Setup's "Efficiency Setup" page: the drive's efficiency at the ten flow points
// and the curves of the outlet damper, the inlet vane and the throttling valve.

#include "SetupPage.h"

#include <vector>

class QLineEdit;

class SetupEfficiencyPage : public SetupPage {
    Q_OBJECT
public:
    explicit SetupEfficiencyPage(UserPreferences& preferences, QWidget* parent = nullptr);

    void showFields(const SetupFields& fields) override;
    void collectFields(SetupFields& fields) const override;
    void reset() override;

private:
    QWidget* buildCurvePanel(const char* panelName, const char* headingName, const char* heading,
                             int kind);

    QWidget* buildDrivePanel();
    void showDriveFields(const SetupFields& fields);

    // Points 2..10 of the drive; point 1 is parameter 11's field, bound like any other.
    QLineEdit* mDriveFirstField = nullptr;
    std::vector<QLineEdit*> mDrivePointFields;
    int mDriveParameter = 0;
};
