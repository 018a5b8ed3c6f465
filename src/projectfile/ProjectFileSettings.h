#pragma once
// What the project file needs from the program setup: the parameter table (decimals,
// bounds, values) and the settings that travel with a project. The setup implements
// it; the file layer knows nothing else of the setup.

#include <QString>

#include <array>
#include <optional>

// Values the setup window takes at the end of a load before its Save step; the optional
// ones are set only when the file held them.
struct FileSetupValues {
    std::array<QString, 2> customTitle;
    std::array<std::optional<bool>, 2> customSelected;
    bool powerInKw = false;
    bool metric = false;
    int currencyMode = 0;
    QString currencySymbol;
    std::optional<int> co2Source;
    std::optional<QString> co2Title;
    // CO2 factors in the order of parameters 38..41: user-defined, coal, natural gas, oil.
    std::array<std::optional<double>, 4> co2Factor;
};

class ProjectFileSettings {
public:
    virtual ~ProjectFileSettings() = default;

    // Parameter table, parameters 1..98. Decimals follow from the parameter's scale.
    virtual int Decimals(int parameter) const = 0;
    virtual double Minimum(int parameter) const = 0;
    virtual double Maximum(int parameter) const = 0;
    virtual double Value(int parameter) const = 0;
    virtual void SetValue(int parameter, double value) = 0;

    // The drive efficiency at the ten flow points, point 1 first; point 1 is parameter 11.
    using DriveCurve = std::array<double, 10>;
    virtual DriveCurve DriveEfficiencyCurve() const = 0;
    // Sets all ten points, parameter 11 with the first.
    virtual void SetDriveEfficiencyCurve(const DriveCurve& curve) = 0;

    // Program settings a file sets as soon as it names them.
    virtual int CurrencyMode() const = 0; // 0 euro, 1 dollar, 2 pound sterling, 3 user-defined
    virtual void SetCurrencyMode(int mode) = 0;
    virtual QString CurrencySymbol() const = 0;
    virtual void SetCurrencySymbol(const QString& symbol) = 0;
    virtual bool Metric() const = 0;
    virtual void SetMetric(bool metric) = 0;

    // Settings the writer stores with the project.
    virtual QString Co2Title() const = 0;
    virtual bool CustomSelected(int curve) const = 0; // curve 1 or 2
    virtual QString CustomTitle(int curve) const = 0;

    // End of a load: the setup window takes the values and runs its Save step, which
    // applies them to the project (as active project settings, not as preferences).
    virtual void TakeFileSettings(const FileSetupValues& values) = 0;
};
