#pragma once
// Program Setup's "Efficiency Setup" page: the drive's efficiency and the curves of the
// outlet damper, the inlet vane and the throttling valve.

#include "SetupPage.h"

#include <vector>

class SetupEfficiencyPage : public SetupPage {
    Q_OBJECT
public:
    explicit SetupEfficiencyPage(TQfnPreferences& preferences, QWidget* parent = nullptr);

    void showFields(const TQfnSetupFields& fields) override;
    void reset() override;

private:
    QWidget* buildCurvePanel(const char* panelName, const char* headingName, const char* heading,
                             int kind);

    // The drive has one efficiency for every flow: its other nine fields stay hidden and
    // show the first one's value.
    std::vector<QLineEdit*> mHiddenDriveFields;
    int mDriveParameter = 0;
};
