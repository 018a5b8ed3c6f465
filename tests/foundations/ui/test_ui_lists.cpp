/*
 * Tests the widget helpers: combo boxes whose items carry codes, the read-only look, setting text
 * or selection across a panel's children, stepping through a tab widget's visible pages, and
 * placing and sizing controls. Child widgets are created with a stack-held parent, which deletes
 * them at the end of each test.
 */
#include "QfnUiHelper.h"
#include "UiLists.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Every test starts with "Fan" at code 0 and "Pump" at code 1; the call for "Never" with code -1
// must add nothing.
class CodedListTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddCodedItem(&list, "Fan", 0);
        AddCodedItem(&list, "Pump", 1);
        AddCodedItem(&list, "Never", -1);
    }
    QComboBox list;
};

// IndexOfCode gives -1 for a code that is absent or negative; SelectedCode on a null list returns
// the default passed in.
TEST_F(CodedListTest, ItemsAreFoundAndSelectedByCode) {
    EXPECT_EQ(list.count(), 2) << "code -1 adds nothing";
    EXPECT_EQ(IndexOfCode(&list, 1), 1);
    EXPECT_EQ(IndexOfCode(&list, 2), -1);
    EXPECT_EQ(IndexOfCode(&list, -1), -1);
    SelectCode(&list, 1);
    EXPECT_EQ(SelectedCode(&list, -5), 1);
    SelectCode(&list, 2);
    EXPECT_EQ(list.currentIndex(), 1) << "an unknown code keeps the selection";
    EXPECT_EQ(TextOfCode(&list, 0, "?"), "Fan");
    EXPECT_EQ(TextOfCode(&list, 7, "?"), "?");
    EXPECT_EQ(ItemCode(&list, 5, 9), 0);
    EXPECT_EQ(SelectedCode(nullptr, 9), 9);
}

// With no current item the selected code reads 0, not the default passed in.
TEST_F(CodedListTest, NothingSelectedReadsZero) {
    list.setCurrentIndex(-1);
    EXPECT_EQ(SelectedCode(&list, -1), 0);
}

// Renaming an item in place keeps both its code and the current selection.
TEST_F(CodedListTest, RenamingKeepsCodeAndSelection) {
    SelectCode(&list, 1);
    SetTextOfCode(&list, 1, "Centrifugal pump");
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_EQ(list.currentText(), "Centrifugal pump");
    EXPECT_EQ(SelectedCode(&list, -1), 1);
}

// ShowAsReadOnly returns true only when it changes the field. That change makes it read-only,
// disabled, unfocusable and without a tooltip; a second call or a null widget returns false.
TEST(UiFieldsTest, ReadOnlyLookOnlyOnce) {
    QWidget parent;
    auto* edit = new QLineEdit(&parent);
    edit->setToolTip("hint");
    EXPECT_TRUE(ShowAsReadOnly(edit));
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(edit->toolTip().isEmpty());
    EXPECT_EQ(edit->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(ShowAsReadOnly(edit));
    EXPECT_FALSE(ShowAsReadOnly(nullptr));
}

// SetTextOfAllEdits reaches only the panel's direct children, while SelectInAllLists goes to
// nested lists only when its second argument is true.
TEST(UiFieldsTest, TextOfAllEditsAndListsReachTheirLevel) {
    QWidget panel;
    auto* direct = new QLineEdit(&panel);
    auto* inner = new QWidget(&panel);
    auto* nested = new QLineEdit(inner);
    nested->setText("keep");
    SetTextOfAllEdits(&panel, "x");
    EXPECT_EQ(direct->text(), "x");
    EXPECT_EQ(nested->text(), "keep");

    auto* top = new QComboBox(&panel);
    auto* deep = new QComboBox(inner);
    for (QComboBox* l : {top, deep}) {
        l->addItems({"a", "b"});
    }
    SelectInAllLists(&panel, false, 1);
    EXPECT_EQ(top->currentIndex(), 1);
    EXPECT_EQ(deep->currentIndex(), 0);
    SelectInAllLists(&panel, true, 1);
    EXPECT_EQ(deep->currentIndex(), 1);

    QLabel image;
    QPixmap red(4, 4);
    red.fill(Qt::red);
    // Index 1 is past the single image, so the label is left without a picture.
    ShowListImage(&image, {red}, 1);
    EXPECT_TRUE(image.pixmap().isNull());
    ShowListImage(&image, {red}, 0);
    EXPECT_EQ(image.pixmap().size(), QSize(4, 4));
}

// With tab 2 hidden, stepping from 1 lands on 3, stepping from the last tab stays there, and
// ShowPage refuses the hidden tab and keeps the current one.
TEST(UiPagesTest, SteppingSkipsHiddenTabs) {
    QTabWidget pages;
    for (int i = 0; i < 4; ++i) {
        pages.addTab(new QWidget, QString::number(i));
    }
    pages.setTabVisible(2, false);
    pages.setCurrentIndex(1);
    NextVisiblePage(&pages);
    EXPECT_EQ(pages.currentIndex(), 3);
    NextVisiblePage(&pages);
    EXPECT_EQ(pages.currentIndex(), 3);
    PreviousVisiblePage(&pages);
    EXPECT_EQ(pages.currentIndex(), 1);
    EXPECT_FALSE(ShowPage(&pages, 2));
    EXPECT_EQ(pages.currentIndex(), 1);
}

// a ends at 10 + 30 = 40, so with b hidden c goes to 40 + 6 = 46. Once b is shown, b takes 46 and
// c goes to 46 + 50 + 6 = 102.
TEST(UiPlacementTest, HiddenControlsLeaveNoGap) {
    QWidget parent;
    parent.resize(300, 400);
    auto* a = new QWidget(&parent);
    auto* b = new QWidget(&parent);
    auto* c = new QWidget(&parent);
    a->setGeometry(0, 10, 100, 30);
    b->setGeometry(0, 0, 100, 50);
    c->setGeometry(0, 0, 100, 20);
    b->hide();
    ChainBelow({a, b, c}, 6, kPlaceCollapseHidden | kPlaceAlwaysAfter);
    EXPECT_EQ(c->y(), a->y() + a->height() + 6);

    b->show();
    ChainBelow({a, b, c}, 6, kPlaceCollapseHidden | kPlaceAlwaysAfter);
    EXPECT_EQ(b->y(), 46);
    EXPECT_EQ(c->y(), 46 + 50 + 6);
}

// Placed after a (ending at x 130), b would reach 130 + 5 + 100 = 235, past the parent's width of
// 200. It therefore wraps to x 5 on a new line at 10 + 20 + 8 = 38.
TEST(UiPlacementTest, FlowWrapsToANewLine) {
    QWidget parent;
    parent.resize(200, 200);
    auto* a = new QWidget(&parent);
    auto* b = new QWidget(&parent);
    a->setGeometry(10, 10, 120, 20);
    b->setGeometry(0, 0, 100, 20);
    PlaceInFlow(a, b, 5, kPlaceAlwaysAfter, 8);
    EXPECT_EQ(b->x(), 5);
    EXPECT_EQ(b->y(), 10 + 20 + 8);
}

// The child's bottom is 30 + 40 = 70, plus the margin 4, which gives 74. The width is 300 less x
// 20 less 10, or 270. In a parent 200 wide it would be 170, under the minimum of 250, so the panel
// is hidden instead.
TEST(UiSizingTest, FitToContentAndParent) {
    QWidget parent;
    parent.resize(300, 200);
    auto* panel = new QWidget(&parent);
    panel->setGeometry(20, 0, 50, 50);
    auto* child = new QWidget(panel);
    child->setGeometry(0, 30, 10, 40);
    FitHeightToContent(panel, 4);
    EXPECT_EQ(panel->height(), 74);
    child->hide();
    FitHeightToContent(panel, 4);
    EXPECT_EQ(panel->height(), 74) << "no visible child: unchanged";

    panel->setMinimumWidth(250);
    FitWidthToParent(panel, 10, kPlaceAlwaysAfter);
    EXPECT_EQ(panel->width(), 300 - 20 - 10);
    EXPECT_FALSE(panel->isHidden());
    parent.resize(200, 200);
    FitWidthToParent(panel, 10, kPlaceAlwaysAfter);
    EXPECT_TRUE(panel->isHidden()) << "narrower than its minimum: hidden";
}

} // namespace
