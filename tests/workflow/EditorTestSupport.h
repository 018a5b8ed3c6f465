#pragma once
// A project, its parameter table and an editor over them, with a message service that
// records what it is asked and answers from a queue, for the editor and navigation tests.

#include "CodeLists.h"
#include "FakeMessages.h"
#include "MessageService.h"
#include "ResultsTestSupport.h"
#include "ScopedSeparators.h"
#include "SystemEditor.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace editortest {

using resultstest::quietSwitches;
using resultstest::standardSwitches;

// Nothing switched off: multi-system projects, cooling towers, every input.
inline FeatureSwitches fullSwitches() {
    return quietSwitches(FeatureSwitches::FullVariant());
}

struct Variant {
    const char* name;
    FeatureSwitches (*switches)();
};
inline const Variant StandardVariant{"Standard", &standardSwitches};
inline const Variant FullVariant{"Full", &fullSwitches};
inline void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.name;
}
inline std::string variantName(const ::testing::TestParamInfo<Variant>& p) {
    return p.param.name;
}

using testsupport::FakeMessages;

class EditorFixture {
public:
    explicit EditorFixture(FeatureSwitches s = standardSwitches()) : switches(std::move(s)) {
        EXPECT_FALSE(table.Build().has_value());
        EXPECT_TRUE(project.Create());
        EXPECT_TRUE(scratch.Create());
        for (int i = 1; i <= TQfnEnergyProjectAnalysis::MaxSystems; ++i) {
            project.System(i)->ApplyDefaults();
        }
        editor.showFields();
    }

    // The user enters a numeric field, replaces its text and leaves it.
    void type(int parameter, const QString& text) {
        editor.enterField(parameter);
        editor.values().text(parameter) = text;
        editor.leaveField(parameter);
    }
    QString text(int parameter) const { return editor.values().text(parameter); }
    TQfnEnergySystemAnalysis& system(int i) { return *project.System(i); }

    // Flows and times of the ten rows into the fields.
    void setDutyCycle(const std::array<int, 10>& flows, const std::array<int, 10>& times) {
        for (int row = 1; row <= 10; ++row) {
            editor.values().text(flowParameter(row)) = QString::number(flows[row - 1]);
            editor.values().text(timeParameter(row)) = QString::number(times[row - 1]);
        }
    }

    ScopedSeparators separators; // English
    FeatureSwitches switches;
    ParameterTable table;
    int systemCount = 0;
    bool modified = false;
    TQfnEnergyProjectAnalysis project{systemCount, switches};
    TQfnEnergySystem scratch;
    FakeMessages messages;
    SystemEditor editor{{table, project, systemCount, modified, scratch, messages, switches}};
};

} // namespace editortest
