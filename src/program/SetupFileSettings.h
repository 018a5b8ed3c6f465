#pragma once
// The program setup as the project file sees it: parameter table values and the
// settings that travel with a project. Values a file names during a read are kept
// aside until the load's last step hands them to the setup's Save.

#include "ProjectFileSettings.h"

#include <optional>

class ParameterTable;
class UserPreferences;

class SetupFileSettings : public ProjectFileSettings {
public:
    SetupFileSettings(UserPreferences& preferences, ParameterTable& table);

    int Decimals(int parameter) const override;
    double Minimum(int parameter) const override;
    double Maximum(int parameter) const override;
    double Value(int parameter) const override;
    void SetValue(int parameter, double value) override;
    DriveCurve DriveEfficiencyCurve() const override;
    void SetDriveEfficiencyCurve(const DriveCurve& curve) override;

    int CurrencyMode() const override;
    void SetCurrencyMode(int mode) override;
    QString CurrencySymbol() const override;
    void SetCurrencySymbol(const QString& symbol) override;
    bool Metric() const override;
    void SetMetric(bool metric) override;

    QString Co2Title() const override;
    bool CustomSelected(int curve) const override;
    QString CustomTitle(int curve) const override;

    void TakeFileSettings(const FileSetupValues& values) override;

private:
    UserPreferences& mPreferences;
    ParameterTable& mTable;
    std::optional<int> mCurrencyMode;
    std::optional<QString> mCurrencySymbol;
    std::optional<bool> mMetric;
};
