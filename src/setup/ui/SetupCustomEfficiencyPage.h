#pragma once
// Program Setup's "Custom Efficiency" page: the two user-defined control curves with their
// titles.

#include "SetupPage.h"

class SetupCustomEfficiencyPage : public SetupPage {
    Q_OBJECT
public:
    explicit SetupCustomEfficiencyPage(UserPreferences& preferences, QWidget* parent = nullptr);

    void reset() override;

private:
    QWidget* buildCustomPanel(int number);
};
