#pragma once
// Test doubles of the project file layer without GoogleTest, so the fuzzer can use them
// too: a settings double with the standard parameter bounds and decimals, a message
// recorder, and the two variants.

#include "QfnEnergyFeatures.h"
#include "QfnProjectFileReader.h"
#include "TQfnProjectFileSettings.h"

#include <QStringList>

#include <array>
#include <vector>

namespace pftest {

struct Parameter {
    double minimum = 0;
    double maximum = 1e9;
    int decimals = 2;
    double value = 0;
};

class FakeSettings : public TQfnProjectFileSettings {
public:
    FakeSettings() {
        // The rows the file layer consults, with the standard table's bounds and decimals.
        row(1, 1, 24, 0);
        row(2, 1, 7, 0);
        row(3, 1, 52, 0);
        row(4, 0, 10, 3);
        row(5, 0, 10, 3);
        row(6, 0, 100, 2);
        row(7, 0, 99999, 1);
        row(8, 0, 5000, 1);
        row(9, 0, 2000, 1);
        row(10, 0, 100, 1);
        row(11, 0, 100, 1, 97);
        row(12, 0, 1000000, 0);
        row(13, 0, 100, 2);
        row(14, 0, 1000000, 0);
        row(16, 0, 100, 0);
        row(26, 0, 100, 0);
        row(36, 0, 1000, 1);
        row(37, 0, 8760, 0);
        row(38, 0, 3, 3, 1.0);
        row(39, 0, 3, 3, 0.705);
        row(40, 0, 3, 3, 0.419);
        row(41, 0, 3, 3, 0.55);
        for (int p = 42; p <= 91; ++p) {
            row(p, 0, 1, 4, 0.5);
        }
        row(92, 0, 9999, 1);
        row(93, 0, 1, 1);
        row(94, 0, 10, 0);
        row(95, 0, 1000000, 0);
        row(96, 0, 3600, 0);
        row(97, 0, 5, 0);
    }

    void row(int n, double minimum, double maximum, int decimals, double value = 0) {
        params[n] = Parameter{minimum, maximum, decimals, value};
    }

    int Decimals(int n) const override { return at(n).decimals; }
    double Minimum(int n) const override { return at(n).minimum; }
    double Maximum(int n) const override { return at(n).maximum; }
    double Value(int n) const override { return at(n).value; }
    void SetValue(int n, double v) override {
        if (n >= 1 && n <= 97) {
            params[n].value = v;
        }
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
    void TakeFileSettings(const TQfnFileSetupValues& values) override { taken.push_back(values); }

    std::array<Parameter, 98> params{};
    int currencyMode = 0;
    QString currencySymbol;
    bool metric = false;
    QString co2Title;
    std::array<bool, 2> customSelected{};
    std::array<QString, 2> customTitle;
    std::vector<TQfnFileSetupValues> taken;

private:
    const Parameter& at(int n) const { return params[n >= 1 && n <= 97 ? n : 0]; }
};

class RecordingMessages : public TQfnProjectFileMessages {
public:
    void ShowError(const QString& text) override { errors << text; }
    void ShowConfirmation(const QString& text) override { confirmations << text; }
    QStringList errors;
    QStringList confirmations;
};

// The shipped variant after its entry point has run, and the variant with every switch on.
inline TQfnFeatureSwitches standardSwitches() {
    TQfnFeatureSwitches s = TQfnFeatureSwitches::StandardVariant();
    s.SetDebugSink([](const std::string&) {});
    s.SwitchOff(23);
    s.SwitchOff(1);
    return s;
}
inline TQfnFeatureSwitches allSwitchesOn() {
    return TQfnFeatureSwitches{};
}

} // namespace pftest
