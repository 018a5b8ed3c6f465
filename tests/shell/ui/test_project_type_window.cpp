// The project-type window: the application list offers the variant's types by their codes,
// and the chosen type starts the single-system project.

#include "AppSelect.h"
#include "TestSwitches.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

namespace F = FeatureSwitch;

// Each item becomes "text=code", taking the code from the item's data as an int. A comparison
// therefore checks both the shown name and the code that goes with it. An empty list gives an
// empty QStringList.
QStringList describe(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        out << QStringLiteral("%1=%2").arg(list->itemText(i)).arg(list->itemData(i).toInt());
    }
    return out;
}

// Each case builds the window from one switch set and checks the items in order and the list's
// visibility. With ApplicationType switched off, all three types are still listed, but the list is
// hidden.
TEST(ProjectTypeWindow, ApplicationListFollowsTheSwitches) {
    struct Case {
        const char* name;
        FeatureSwitches switches;
        QStringList items;
        bool shown;
    };
    const Case cases[] = {
        {"standard", testsupport::standardSwitches(), {"Fan=0", "Pump=1"}, true},
        {"full", testsupport::allSwitchesOn(), {"Fan=0", "Pump=1", "Cooling Tower=2"}, true},
        {"no fan",
         testsupport::quietSwitches(FeatureSwitches{F::Fan}),
         {"Pump=1", "Cooling Tower=2"},
         true},
        {"no type choice",
         testsupport::quietSwitches(FeatureSwitches{F::ApplicationType}),
         {"Fan=0", "Pump=1", "Cooling Tower=2"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TAppSel2 window(c.switches, {});
        // The lookup is by object name, so a renamed combo box stops the test at the ASSERT
        // instead of crashing on a null pointer.
        const auto* list = window.findChild<QComboBox*>("cboApplication");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(describe(list), c.items);
        // isVisibleTo(&window) judges visibility relative to the window, which is never shown
        // here, so it reflects only whether the list itself was hidden.
        EXPECT_EQ(list->isVisibleTo(&window), c.shown);
    }
}

TEST(ProjectTypeWindow, StartTakesTheCodeOfTheChosenType) {
    // Without the fan, the pump is the first item: the code, not the position, must travel.
    const FeatureSwitches switches = testsupport::quietSwitches(FeatureSwitches{F::Fan});
    TAppSel2 window(switches, {});
    OpenProjectState state;
    // ChooseProjectType holds control until the window closes, so the choice and the click are
    // queued on a zero-delay timer. The timer fires from inside that wait.
    QTimer::singleShot(0, [&window] {
        auto* list = window.findChild<QComboBox*>("cboApplication");
        // Without the fan, index 1 is Cooling Tower (the items are Pump=1, Cooling Tower=2), so
        // the code expected later is 2, not the index 1.
        list->setCurrentIndex(1);
        window.findChild<QPushButton*>("btnStartSingle")->click();
        // If the click did not close the window, reject() ends the wait so the test fails instead
        // of hanging.
        if (window.isVisible()) {
            ADD_FAILURE() << "the window was left open";
            window.reject();
        }
    });
    window.ChooseProjectType(state);
    EXPECT_EQ(state.mode, 0);
    EXPECT_TRUE(state.newProjectFlag);
    EXPECT_EQ(state.chosenApplication, 2);
}

} // namespace
