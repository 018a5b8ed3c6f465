// A motor power shown in the other unit is rounded to the field's decimals; looking at a
// system in the editor and storing it again must not change its power.

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

namespace {

using editortest::EditorFixture;
using editortest::fullSwitches;

TEST(EditorMotorPower, AnUntouchedPowerShownInKwIsStoredExactly) {
    EditorFixture f(fullSwitches());
    f.project.SetPowerInKw(true);
    f.systemCount = 1;
    f.system(1).SetMotorPowerHp(12.5f); // 9.325 kW, shown as 9.3
    ASSERT_TRUE(f.editor.loadSystem(1));
    ASSERT_EQ(f.text(8), "9.3");
    f.editor.collectFields();

    f.modified = false;
    ASSERT_TRUE(f.editor.storeSystem(1));
    EXPECT_EQ(f.system(1).MotorPowerHp(), 12.5f);
    EXPECT_FALSE(f.modified) << "nothing was changed";

    // A power the user types is stored as typed, in the project's unit.
    f.type(8, "9.3");
    ASSERT_TRUE(f.editor.storeSystem(1));
    EXPECT_EQ(f.system(1).MotorPowerHp(), 12.5f) << "the same text is the same power";
    f.type(8, "10");
    ASSERT_TRUE(f.editor.storeSystem(1));
    EXPECT_EQ(f.system(1).MotorPowerKw(), 10.0f);
    EXPECT_TRUE(f.modified);

    // Another unit since the load: the field's number counts.
    ASSERT_TRUE(f.editor.loadSystem(1));
    f.project.SetPowerInKw(false);
    f.editor.values().text(8) = "10.0";
    ASSERT_TRUE(f.editor.storeSystem(1));
    EXPECT_EQ(f.system(1).MotorPowerHp(), 10.0f);
}

} // namespace
