#pragma once
// Program Setup's "Preferences" page: the start-up and display flags, the power unit, the
// unit system and the currency.

#include "SetupPage.h"

class QButtonGroup;

class SetupPreferencesPage : public SetupPage {
    Q_OBJECT
public:
    explicit SetupPreferencesPage(UserPreferences& preferences, QWidget* parent = nullptr);

    void showFields(const SetupFields& fields) override;
    void collectFields(SetupFields& fields) const override;

signals:
    // "Use Proxy Server".
    void proxySettingsRequested();

private:
    QButtonGroup* mPowerUnit;
    QButtonGroup* mUnitSystem;
    QButtonGroup* mCurrency;
};
