#pragma once
// Program Setup's "Carbon Footprint" page: the CO2 source, its four factors and the
// description of a user-defined source, and two hidden labels whose texts the results use.

#include "SetupPage.h"
#include "UiFields.h"

#include <array>

class QButtonGroup;
class QLabel;
class MessageService;

class SetupCarbonFootprintPage : public SetupPage {
    Q_OBJECT
public:
    SetupCarbonFootprintPage(UserPreferences& preferences, MessageService& messages,
                             QWidget* parent = nullptr);

    void showFields(const SetupFields& fields) override;
    void collectFields(SetupFields& fields) const override;
    void reset() override;

    // The window is being left: the factor fields' numbers go to their parameters.
    void storeFactorFields();

signals:
    // A factor typed and left while a project is open.
    void projectSettingsChanged();

private:
    // Clamps the field's number to its range, with a beep when it had to.
    void leaveFactorField(int n);
    QLineEdit* factorField(int n) const;

    MessageService& mMessages;
    QButtonGroup* mCo2Source;
    QLabel* mWeightLabel = nullptr;
    // By parameter, from FirstCo2FactorParameter.
    std::array<QLineEdit*, Co2FactorCount> mFactorFields{};
    // Last, so it is the first to go: leaving a factor field clamps it.
    FocusWatch mFocusLeft{FocusWatch::On::Left};
};
