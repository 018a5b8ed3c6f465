#pragma once
// Test doubles of the project file layer without GoogleTest, so the fuzzer can use them
// too: a settings double with the bounds and decimals of the program's parameter table, a
// message recorder, and the two variants.

#include "FeatureSwitches.h"
#include "ParameterTable.h"
#include "ProjectFileReader.h"
#include "ProjectFileSettings.h"
#include "TestSwitches.h"

#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace pftest {

struct Parameter {
    double minimum = 0;
    double maximum = 1e9;
    int decimals = 2;
    double value = 0;
};

class FakeSettings : public ProjectFileSettings {
public:
    // Every parameter with the shipped table's bounds and decimals. The values are the
    // tests' own: 0, but for the drive efficiency, the CO2 factors and a curve value of 0.5
    // at every point, which a written file shows plainly.
    FakeSettings() {
        const ParameterRows& rows = DefaultParameterRows();
        for (int n = 1; n <= ParameterCount; ++n) {
            const ParameterRow& r = rows[static_cast<std::size_t>(n - 1)];
            params[n] = Parameter{r.Minimum, r.Maximum, DecimalsOfScale(r.Scale), 0};
        }
        params[11].value = 97;
        params[38].value = 1.0;
        params[39].value = 0.705;
        params[40].value = 0.419;
        params[41].value = 0.55;
        for (int p = 42; p <= 91; ++p) {
            params[p].value = 0.5;
        }
    }

    int Decimals(int n) const override { return at(n).decimals; }
    double Minimum(int n) const override { return at(n).minimum; }
    double Maximum(int n) const override { return at(n).maximum; }
    double Value(int n) const override { return at(n).value; }
    void SetValue(int n, double v) override {
        if (ParameterTable::IsValidNumber(n)) {
            params[n].value = v;
        }
    }
    // A flat curve at the drive efficiency until a file or a test sets one.
    DriveCurve DriveEfficiencyCurve() const override {
        if (driveCurve) {
            return *driveCurve;
        }
        DriveCurve flat;
        flat.fill(params[11].value);
        return flat;
    }
    void SetDriveEfficiencyCurve(const DriveCurve& curve) override {
        params[11].value = curve[0];
        driveCurve = curve;
    }
    int CurrencyMode() const override { return currencyMode; }
    void SetCurrencyMode(int mode) override { currencyMode = mode; }
    QString CurrencySymbol() const override { return currencySymbol; }
    void SetCurrencySymbol(const QString& symbol) override { currencySymbol = symbol; }
    bool Metric() const override { return metric; }
    void SetMetric(bool m) override { metric = m; }
    QString Co2Title() const override { return co2Title; }
    bool CustomSelected(int curve) const override { return customSelected[curve - 1]; }
    QString CustomTitle(int curve) const override { return customTitle[curve - 1]; }
    void TakeFileSettings(const FileSetupValues& values) override { taken.push_back(values); }

    std::array<Parameter, ParameterCount + 1> params{}; // index n holds parameter n
    std::optional<DriveCurve> driveCurve;
    int currencyMode = 0;
    QString currencySymbol;
    bool metric = false;
    QString co2Title;
    std::array<bool, 2> customSelected{};
    std::array<QString, 2> customTitle;
    std::vector<FileSetupValues> taken;

private:
    const Parameter& at(int n) const { return params[ParameterTable::IsValidNumber(n) ? n : 0]; }
};

class RecordingMessages : public ProjectFileMessages {
public:
    void ShowError(const QString& text) override { errors << text; }
    void ShowConfirmation(const QString& text) override { confirmations << text; }
    QStringList errors;
    QStringList confirmations;
};

// The shipped variant after its entry point has run, and the variant with every switch on.
using testsupport::allSwitchesOn;
using testsupport::standardSwitches;

} // namespace pftest
