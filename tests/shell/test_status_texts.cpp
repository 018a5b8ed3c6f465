/*
 * Checks the pure functions that build the status bar texts for the project name, type and state.
 */
#include "StatusTexts.h"

#include <gtest/gtest.h>

namespace {

// Up to 32 characters are kept whole. One more cuts the name at 32 and adds "...". An empty name
// shows "<No Name>".
TEST(StatusTextsTest, ProjectNameIsCutAfter32Characters) {
    const QString n32(32, QLatin1Char('n'));
    EXPECT_EQ(ProjectNamePanelText(""), "Project Name: <No Name>");
    EXPECT_EQ(ProjectNamePanelText(n32), "Project Name: " + n32);
    EXPECT_EQ(ProjectNamePanelText(n32 + "x"), "Project Name: " + n32 + "...");
}

// Mode 0 is single and 1 is multi; mode 2 is not defined. An inactive project is not defined
// whatever its mode.
TEST(StatusTextsTest, TypeIsNotDefinedWithoutAnActiveProject) {
    struct Case {
        bool active;
        int mode;
        const char* text;
    } const cases[] = {{true, 0, "Project Type: Single System Project"},
                       {true, 1, "Project Type: Multi System Project"},
                       {true, 2, "Project Type: <Not Defined>"},
                       {false, 0, "Project Type: <Not Defined>"},
                       {false, 1, "Project Type: <Not Defined>"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ProjectTypePanelText(c.active, c.mode), c.text) << c.active << "/" << c.mode;
    }
    EXPECT_EQ(ProjectStatePanelText(true), "Active");
    EXPECT_EQ(ProjectStatePanelText(false), "Not Active");
}

} // namespace
