#pragma once
// Shared set-up for the result-text tests: the preferences as at program start (settings in
// a temporary file), a project of one system with the usual new-system values, and the
// user's separators under test.

#include "DisplayContext.h"
#include "ParameterTable.h"
#include "QfnShared.h"
#include "ScopedSeparators.h"
#include "TQfnEnergyProjectAnalysis.h"
#include "TReg.h"
#include "TestSwitches.h"
#include "UserPreferences.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace resultstest {

using testsupport::quietSwitches;
using testsupport::standardSwitches;

struct Separators {
    const char* decimal;
    const char* thousand;
    const char* name;
};
inline constexpr Separators English{".", ",", "English"};
inline constexpr Separators CommaDecimal{",", ".", "CommaDecimal"};
inline void PrintTo(const Separators& s, std::ostream* os) {
    *os << s.name;
}
inline std::string separatorsName(const ::testing::TestParamInfo<Separators>& p) {
    return p.param.name;
}

// An English number text ("12,500.5") with the separators under test.
inline QString localised(const QString& english, const Separators& s) {
    QString out;
    for (const QChar c : english) {
        if (c == QLatin1Char(',')) {
            out += QString::fromLatin1(s.thousand);
        } else if (c == QLatin1Char('.')) {
            out += QString::fromLatin1(s.decimal);
        } else {
            out += c;
        }
    }
    return out;
}

class WorkflowFixture {
public:
    explicit WorkflowFixture(FeatureSwitches s = standardSwitches(),
                             Separators separators = English)
        : switches(std::move(s)), sep(separators) {
        EXPECT_FALSE(table.Build().has_value());
        EXPECT_TRUE(project.Create());
        preferences.LoadAll();
        systemCount = 1;
        TQfnEnergySystemAnalysis& s1 = system(1);
        s1.ApplyDefaults();
        s1.SetSystemName("Supply fan");
        s1.SetApplicationType(0);
        s1.SetFlowType(1);
        s1.SetHoursPerDay(24);
        s1.SetDaysPerWeek(7);
        s1.SetWeeksPerYear(52);
        s1.SetMotorPowerHp(20);
        s1.SetMotorEfficiency(95);
        s1.SetUtilityRate(0.1f);
        s1.SetDrivePrice(3000);
        EXPECT_TRUE(project.PushSettings());
    }

    // Changes preferences as Program Setup's Ok does while a project is open: the fields,
    // then Save, which keeps project settings out of the settings file (and is quick).
    void setPreferences(const std::function<void(SetupFields&)>& change) {
        preferences.SetActiveProjectSettings(true);
        change(preferences.Fields());
        preferences.Save();
    }
    TQfnEnergySystemAnalysis& system(int i) { return *project.System(i); }
    DisplayContext context() const { return displayContext(preferences, switches); }
    QString loc(const char* english) const { return localised(QString::fromUtf8(english), sep); }

    FeatureSwitches switches;
    Separators sep;
    const ScopedSeparators separatorsInUse{QString::fromLatin1(sep.decimal),
                                           QString::fromLatin1(sep.thousand)};
    QTemporaryDir dir;
    TReg store{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    ParameterTable table;
    int systemCount = 0;
    TQfnEnergyProjectAnalysis project{systemCount, switches};
    UserPreferences preferences{store, table, project, switches};
};

} // namespace resultstest
