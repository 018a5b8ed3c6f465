// The system editor panel under both variants: what the user types reaches the editor and
// comes back checked, clamped and derived; the duty-cycle labels follow the check; a system
// stored through the panel comes back into every control.

#include "EditorTestSupport.h"
#include "SystemEditorPanel.h"
#include "UiLists.h"

#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using editortest::EditorFixture;
using editortest::Variant;

// Parameterised over the two variants, so every test runs once under the standard switches and
// once under the full set.
class EditorPanelTest : public ::testing::TestWithParam<Variant> {
protected:
    // The fixture is built from the variant's switches before the panel, which is declared after
    // fx and is given its editor and switches. New-project defaults are applied and shown before
    // each test.
    EditorPanelTest() : fx(GetParam().switches()) {
        fx.editor.applyNewProjectDefaults(0);
        panel.showValues();
    }

    // Looks a child up by type and object name. A missing child records a failure, but the null is
    // still returned.
    template <class T> T* find(const QString& name) {
        auto* control = panel.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    // Numeric fields are reached through the panel by parameter number, not by object name.
    QLineEdit* field(int parameter) { return panel.numberField(parameter); }
    // The user enters the field, types over its text and leaves with Tab.
    void type(int parameter, const QString& keys) {
        QLineEdit* edit = field(parameter);
        // The focus-in comes first so the typing is an edit the panel checks on leaving. selectAll
        // then makes the keys replace the old text.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &in);
        edit->selectAll();
        QTest::keyClicks(edit, keys);
        leave(parameter);
    }
    void leave(int parameter) {
        // A focus-out with the Tab reason stands for leaving the field. The checking, clamping and
        // reformatting seen in the tests follow it.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(field(parameter), &out);
    }
    // A duty-cycle row is a flow field and a time field, each typed and left in turn.
    void setDutyCycle(int row, int flow, int time) {
        type(flowParameter(row), QString::number(flow));
        type(timeParameter(row), QString::number(time));
    }
    // Which panels exist depends on the switches, so several tests skip or branch on this.
    FeaturePanels panels() const { return featurePanels(fx.switches); }

    EditorFixture fx;
    SystemEditorPanel panel{fx.editor, fx.switches};
};

TEST_P(EditorPanelTest, OutOfRangeNumbersAreClampedWithTheAlertSound) {
    // 6000 is above the field's maximum. It is clamped to 5000 and shown with a thousands
    // separator and one decimal, with one beep and no message.
    type(8, QStringLiteral("6000"));
    EXPECT_EQ(field(8)->text(), QStringLiteral("5,000.0"));
    EXPECT_EQ(fx.messages.beeps, 1);
    EXPECT_TRUE(fx.messages.shown.empty()) << "clamping is never refused with a message";

    // Field 1 clamps at 24 and shows no decimals.
    type(1, QStringLiteral("30"));
    EXPECT_EQ(field(1)->text(), QStringLiteral("24"));
    // 12 is in range and shown as typed. The beep count stays at 2 because only the 30 was
    // clamped.
    type(1, QStringLiteral("12"));
    EXPECT_EQ(field(1)->text(), QStringLiteral("12"));
    EXPECT_EQ(fx.messages.beeps, 2) << "an in-range value makes no sound";
}

TEST_P(EditorPanelTest, IncentivePerPowerUnitStopsAt250AndStaysThereForPerSystem) {
    // 300 is clamped to 250 with one beep.
    type(92, QStringLiteral("300"));
    EXPECT_EQ(field(92)->text(), QStringLiteral("250.0"));
    EXPECT_EQ(fx.messages.beeps, 1);

    auto* unit = find<QComboBox>(QStringLiteral("cboStp3_EditSyst_UtilMotrPowrRebt_Unit"));
    // IndexOfCode gives -1 when no item carries the code, which the branch below uses to tell the
    // variants apart.
    const int perSystem = IndexOfCode(unit, 1);
    if (fx.switches.IsSwitchOff(FeatureSwitch::RebatePerSystem)) {
        EXPECT_EQ(perSystem, -1) << "the per-system unit is not offered";
        EXPECT_EQ(unit->count(), 1);
        return;
    }
    ASSERT_GE(perSystem, 0);
    // Setting the index does not emit activated, so it is emitted by hand for the panel to react.
    unit->setCurrentIndex(perSystem);
    emit unit->activated(perSystem);
    // Switching the unit leaves the clamped 250 in place and stores unit code 1 in the editor's
    // values.
    EXPECT_EQ(field(92)->text(), QStringLiteral("250.0"));
    EXPECT_EQ(fx.editor.values().incentiveUnit, 1);
    type(92, QStringLiteral("3000"));
    EXPECT_EQ(field(92)->text(), QStringLiteral("3,000.0")) << "per system allows 9999";
}

TEST_P(EditorPanelTest, LettersAreRefusedAndAPastedNonNumberBecomesZeroThenClamped) {
    QLineEdit* power = field(8);
    // Keys typed straight in, with no focus events: letters are refused one by one, leaving 12.5.
    power->clear();
    QTest::keyClicks(power, QStringLiteral("1x2a.5"));
    EXPECT_EQ(power->text(), QStringLiteral("12.5"));

    // A paste of a non-number ends up as 0 in the field rather than being refused key by key.
    QGuiApplication::clipboard()->setText(QStringLiteral("twelve"));
    power->selectAll();
    QTest::keySequence(power, QKeySequence::Paste);
    EXPECT_EQ(power->text(), QStringLiteral("0"));
    // The shown messages are cleared. Leaving then raises the 0 to the minimum of 0.2 with one
    // beep.
    fx.messages.clearShown();
    leave(8);
    EXPECT_EQ(power->text(), QStringLiteral("0.2")) << "0 is below the minimum power";
    EXPECT_EQ(fx.messages.beeps, 1);

    // A name field drops only the characters that would break the project file.
    auto* name = find<QLineEdit>(QStringLiteral("SystemIndentification"));
    // The brackets and the equals sign are dropped and the rest, spaces included, kept, both in
    // the field and in the editor's values.
    QTest::keyClicks(name, QStringLiteral("Fan [A]=1"));
    EXPECT_EQ(name->text(), QStringLiteral("Fan A1"));
    EXPECT_EQ(fx.editor.values().systemName, QStringLiteral("Fan A1"));
}

TEST_P(EditorPanelTest, DutyCycleLabelsFollowEveryCheckWithoutMessages) {
    // Skipped in a variant without the duty-cycle panel.
    if (!panels().dutyCycle) {
        GTEST_SKIP() << "no duty cycle in this variant";
    }
    auto* total = find<QLabel>(QStringLiteral("TotalDutyCycle"));
    auto* duplicate = find<QLabel>(QStringLiteral("DuplicateLabel"));
    // Colours are read from the palette's WindowText role.
    const auto colour = [](QLabel* l) { return l->palette().color(QPalette::WindowText); };
    // The default cycle sums to 100% in black and has no duplicate flows.
    EXPECT_EQ(total->text(), QStringLiteral("100%"));
    EXPECT_EQ(colour(total), QColor(Qt::black));
    EXPECT_TRUE(duplicate->text().isEmpty());

    // Rows 3 and 4 both at 80 %.
    type(flowParameter(4), QStringLiteral("80"));
    // The Duplicate label appears as soon as the field is left.
    EXPECT_EQ(duplicate->text(), QStringLiteral("Duplicate"));
    // Row 1 without time takes one off the total, giving 99% in red, still with no message.
    type(timeParameter(1), QStringLiteral("0"));
    EXPECT_EQ(total->text(), QStringLiteral("99%"));
    EXPECT_EQ(colour(total), QColor(Qt::red));
    EXPECT_TRUE(fx.messages.shown.empty()) << "leaving a field checks silently";

    // The check with messages names the first fault only.
    EXPECT_FALSE(fx.editor.checkDutyCycle(false));
    // The total is also wrong, yet only the duplicate is named.
    ASSERT_EQ(fx.messages.texts(), QStringList{DuplicateFlowMessage});
    // Only where the alternate-rate column exists.
    if (panels().alternateRate) {
        // The same flow at the alternate rate is another point.
        find<QCheckBox>(QStringLiteral("Peak70"))->click();
        // After the click the duplicate label clears. The next check with messages gets past the
        // duplicate and names the 99% total, a second message.
        EXPECT_TRUE(duplicate->text().isEmpty());
        EXPECT_FALSE(fx.editor.checkDutyCycle(false));
        ASSERT_EQ(fx.messages.shown.size(), 2U);
        EXPECT_EQ(fx.messages.shown.back().text, TotalDutyCycleMessage + QStringLiteral("99%"));
    }

    // Reset restores the default cycle: 100% in black, row 4's flow back to 70 and row 1's time
    // back to 1.
    find<QAbstractButton>(QStringLiteral("btnStp3_EditSyst_DutyCyclRest"))->click();
    EXPECT_EQ(total->text(), QStringLiteral("100%"));
    EXPECT_EQ(colour(total), QColor(Qt::black));
    EXPECT_EQ(field(flowParameter(4))->text(), QStringLiteral("70"));
    EXPECT_EQ(field(timeParameter(1))->text(), QStringLiteral("1"));
}

TEST_P(EditorPanelTest, TheDutyChartFollowsEveryCheckInTheColourOfTheTotal) {
    if (!panels().dutyCycle) {
        GTEST_SKIP() << "no duty cycle in this variant";
    }
    // Showing the panel lets the chart follow each check at once.
    panel.show(); // the chart in view follows every check at once
    QChartView* view = panel.dutyChartView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), find<QWidget>(QStringLiteral("DutyChart")));
    // Each bar is four corners of the series' outline.
    const auto bars = [view]() -> std::vector<QPointF> {
        std::vector<QPointF> tops;
        // Without exactly one series an empty list comes back, so a missing chart shows up as a
        // wrong bar count.
        if (view->chart()->series().size() != 1) {
            return tops;
        }
        auto* area = qobject_cast<QAreaSeries*>(view->chart()->series()[0]);
        const QList<QPointF> corners = area->upperSeries()->points();
        // Starting at 1 and stepping by 4 takes the second corner of each four-corner bar as its
        // top. For example, 36 points give 9 bars.
        for (qsizetype i = 1; i < corners.size(); i += 4) {
            tops.push_back(corners[i]);
        }
        return tops;
    };
    const auto colour = [view] {
        return qobject_cast<QAreaSeries*>(view->chart()->series().value(0))->color();
    };
    // The colour the series takes while the total is 100%.
    const QColor blue(21, 180, 255);
    ASSERT_EQ(view->chart()->series().size(), 1);
    EXPECT_EQ(view->chart()->series()[0]->objectName(), QStringLiteral("DutySeries1"));
    EXPECT_EQ(view->chart()->title(), QStringLiteral("Duty Cycle"));
    EXPECT_EQ(bars().size(), 9U) << "row 10 of the default cycle has no time";
    EXPECT_EQ(colour(), blue);

    // Row 1 without time: one bar less, red while the times add up to 99.
    type(timeParameter(1), QStringLiteral("0"));
    // One bar fewer once row 1 loses its time, and red for the 99% total.
    EXPECT_EQ(bars().size(), 8U);
    EXPECT_EQ(colour(), QColor(Qt::red));
    // Row 10 takes the missing percent at 15 % flow: a bar there, and blue again.
    setDutyCycle(10, 15, 1);
    // Row 10 now holds 1% at 15% flow. Its bar top is at height 1, and its x lies between 10 and
    // 20.
    ASSERT_EQ(bars().size(), 9U);
    EXPECT_DOUBLE_EQ(bars().back().y(), 1);
    EXPECT_GT(bars().back().x(), 10) << "the bar stands at its flow, not in a category";
    EXPECT_LT(bars().back().x(), 20);
    EXPECT_EQ(colour(), blue);

    // Two rows at one flow share one bar, as high as the higher of them; the total decides
    // the colour.
    type(flowParameter(4), QStringLiteral("80"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("DuplicateLabel"))->text(), QStringLiteral("Duplicate"));
    // Rows 3 and 4 now share one bar at 80%, so the count drops to 8. The total stays 100, so the
    // colour stays blue.
    EXPECT_EQ(bars().size(), 8U);
    EXPECT_EQ(colour(), blue);

    find<QAbstractButton>(QStringLiteral("btnStp3_EditSyst_DutyCyclRest"))->click();
    // After reset the nine default bars return, the first one at 1% for full flow.
    EXPECT_EQ(bars().size(), 9U);
    EXPECT_DOUBLE_EQ(bars().front().y(), 1) << "the 1 % at full flow of the default cycle";
    EXPECT_EQ(colour(), blue);
    EXPECT_TRUE(fx.messages.shown.empty());
}

TEST_P(EditorPanelTest, AHiddenDutyChartIsDrawnWhenItComesIntoViewWithTheLastCheck) {
    if (!panels().dutyCycle) {
        GTEST_SKIP() << "no duty cycle in this variant";
    }
    // The panel is never shown before this point.
    QChartView* view = panel.dutyChartView();
    ASSERT_NE(view, nullptr);
    // Loading and checking systems with the editor hidden draws no chart.
    setDutyCycle(10, 15, 1);
    type(timeParameter(1), QStringLiteral("0"));
    // While hidden the chart has no series, though the total label already shows the latest
    // check's 100%.
    EXPECT_TRUE(view->chart()->series().isEmpty());
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalDutyCycle"))->text(), QStringLiteral("100%"));

    // Showing draws from the last check: 9 bars of 4 points each, in blue for the 100% total.
    panel.show();
    ASSERT_EQ(view->chart()->series().size(), 1);
    auto* area = qobject_cast<QAreaSeries*>(view->chart()->series()[0]);
    ASSERT_NE(area, nullptr);
    // The last check's rows and colour: row 1 without time, row 10 at 15 %, 100 % in all.
    EXPECT_EQ(area->upperSeries()->points().size(), 9 * 4);
    EXPECT_EQ(area->color(), QColor(21, 180, 255));

    // Hidden again, a check waits for the next showing.
    panel.hide();
    // Removing row 10's time while hidden leaves the drawn series as it was.
    type(timeParameter(10), QStringLiteral("0"));
    EXPECT_EQ(area->upperSeries()->points().size(), 9 * 4);
    panel.show();
    // The series is looked up afresh after showing instead of reusing area.
    area = qobject_cast<QAreaSeries*>(view->chart()->series().value(0));
    ASSERT_NE(area, nullptr);
    // Rows 1 and 10 both without time leave 8 bars and a 99% total, so the series turns red.
    EXPECT_EQ(area->upperSeries()->points().size(), 8 * 4);
    EXPECT_EQ(area->color(), QColor(Qt::red));
}

TEST_P(EditorPanelTest, ASystemStoredThroughThePanelComesBackIntoEveryControl) {
    // Two systems, so storing one and loading the other can be told apart.
    fx.systemCount = 2;
    auto* name = find<QLineEdit>(QStringLiteral("SystemIndentification"));
    name->setText(QStringLiteral("Boiler feed"));
    // The pump type is offered only in some variants. The flow list used below follows the type
    // chosen.
    const bool pumps = IndexOfCode(find<QComboBox>(QStringLiteral("AppType")), 1) >= 0;
    if (pumps) {
        auto* type = find<QComboBox>(QStringLiteral("AppType"));
        type->setCurrentIndex(IndexOfCode(type, 1));
        emit type->activated(type->currentIndex());
    }
    auto* flowList = find<QComboBox>(pumps ? QStringLiteral("PumpFlowControl")
                                           : QStringLiteral("FanFlowControl"));
    EXPECT_TRUE(flowList->isVisibleTo(&panel));
    // Flow code 4, taken from whichever list matches the type.
    flowList->setCurrentIndex(IndexOfCode(flowList, 4));
    find<QRadioButton>(QStringLiteral("YearSelect2"))->click();
    type(37, QStringLiteral("6000"));
    type(8, QStringLiteral("75"));
    type(12, QStringLiteral("12500"));
    // Row 10 at 5% flow with no time.
    setDutyCycle(10, 5, 0);
    find<QRadioButton>(QStringLiteral("rdoStp3_EditSyst_UtilMotrPowrRebtIntr_Yrly"))->click();
    if (panels().alternateRate) {
        find<QCheckBox>(QStringLiteral("Peak10"))->click();
    }
    if (panels().rowLabels) {
        find<QComboBox>(QStringLiteral("ccbStp3_EditSyst_FlowPercLabl2"))
            ->setEditText(QStringLiteral("summer"));
    }
    if (panels().motorVoltage) {
        find<QComboBox>(QStringLiteral("VoltageClass"))->setCurrentIndex(2);
    }
    // collect copies the controls into the editor, and storeSystem then writes them to system 1.
    panel.collect();
    ASSERT_TRUE(fx.editor.storeSystem(1));
    EXPECT_EQ(fx.system(1).SystemName(), "Boiler feed");
    EXPECT_EQ(fx.system(1).HoursPerYear(), 6000);

    // Another system in the editor, then the first one back.
    ASSERT_TRUE(fx.editor.loadSystem(2));
    panel.showValues();
    // Showing system 2 replaces the name, so the checks below prove a reload, not text left over.
    EXPECT_NE(name->text(), QStringLiteral("Boiler feed"));
    ASSERT_TRUE(fx.editor.loadSystem(1));
    panel.showValues();

    EXPECT_EQ(name->text(), QStringLiteral("Boiler feed"));
    // SelectedCode gives -1 when nothing is selected. The type is 1 for pumps and 0 otherwise.
    EXPECT_EQ(SelectedCode(find<QComboBox>(QStringLiteral("AppType")), -1), pumps ? 1 : 0);
    EXPECT_EQ(SelectedCode(flowList, -1), 4);
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("YearSelect2"))->isChecked());
    // The hours panels follow the year choice: Hrs2 shown and Hrs1 hidden.
    EXPECT_TRUE(find<QWidget>(QStringLiteral("Hrs2"))->isVisibleTo(&panel));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("Hrs1"))->isVisibleTo(&panel));
    // Numbers come back formatted: separators for 6000 and 12500, one decimal for field 8.
    EXPECT_EQ(field(37)->text(), QStringLiteral("6,000"));
    EXPECT_EQ(field(8)->text(), QStringLiteral("75.0"));
    EXPECT_EQ(field(12)->text(), QStringLiteral("12,500"));
    EXPECT_EQ(field(flowParameter(10))->text(), QStringLiteral("5"));
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("rdoStp3_EditSyst_UtilMotrPowrRebtIntr_Yrly"))
                    ->isChecked());
    if (panels().alternateRate) {
        EXPECT_TRUE(find<QCheckBox>(QStringLiteral("Peak10"))->isChecked());
        EXPECT_FALSE(find<QCheckBox>(QStringLiteral("Peak20"))->isChecked());
    }
    if (panels().rowLabels) {
        EXPECT_EQ(find<QComboBox>(QStringLiteral("ccbStp3_EditSyst_FlowPercLabl2"))->currentText(),
                  QStringLiteral("summer"));
    }
    if (panels().motorVoltage) {
        EXPECT_EQ(find<QComboBox>(QStringLiteral("VoltageClass"))->currentIndex(), 2);
    }
}

TEST_P(EditorPanelTest, TheApplicationTypeShowsItsOwnPanels) {
    auto* type = find<QComboBox>(QStringLiteral("AppType"));
    struct Case {
        int code;
        const char* visibleList;
        bool minimumHead;
        bool wetBulb;
    };
    // Each case gives a type code, the one flow list that should show (none for code 2), and
    // whether the minimum-head panel and the wet-bulb label show.
    for (const Case& c : {Case{0, "FanFlowControl", false, false},
                          Case{1, "PumpFlowControl", true, false}, Case{2, nullptr, false, true}}) {
        const int index = IndexOfCode(type, c.code);
        if (index < 0) {
            continue; // not offered in this variant
        }
        type->setCurrentIndex(index);
        emit type->activated(index);
        // Adds the code to every failure in the rest of this iteration.
        SCOPED_TRACE(c.code);
        for (const char* list : {"FanFlowControl", "PumpFlowControl"}) {
            // With a null visible list, neither flow list may show.
            const bool shown = c.visibleList != nullptr && qstrcmp(list, c.visibleList) == 0;
            EXPECT_EQ(find<QWidget>(QLatin1String(list))->isVisibleTo(&panel), shown) << list;
        }
        // The minimum-head panel also needs the variant to have that panel.
        EXPECT_EQ(
            find<QWidget>(QStringLiteral("pnlStp3_EditSyst_FlowMiniHead"))->isVisibleTo(&panel),
            c.minimumHead && panels().minimumHead);
        EXPECT_EQ(
            find<QLabel>(QStringLiteral("lblStp3_EditSyst_WetBulbTemp1"))->isVisibleTo(&panel),
            c.wetBulb);
    }
}

// The fixed pressure share of fans and pumps: clamped like every number, named by its
// caption, between the head and the systems count in tab order, stored with the system and
// shown again.
TEST_P(EditorPanelTest, FixedPressureIsCheckedStoredAndShownForFansAndPumps) {
    const int share = ParameterNumber::FixedPressureShare;
    auto* types = find<QComboBox>(QStringLiteral("AppType"));
    auto* fixedPanel = find<QWidget>(QStringLiteral("pnlStp3_EditSyst_FixdPres"));
    // Codes 0 and 1 show the fixed-pressure panel and code 2 hides it; a code the variant does not
    // offer is skipped.
    for (const auto& [code, shown] :
         {std::pair{0, true}, std::pair{1, true}, std::pair{2, false}}) {
        const int index = IndexOfCode(types, code);
        if (index < 0) {
            continue; // not offered in this variant
        }
        types->setCurrentIndex(index);
        emit types->activated(index);
        EXPECT_EQ(fixedPanel->isVisibleTo(&panel), shown) << code;
    }
    // Back to code 0 for the rest of the test.
    types->setCurrentIndex(IndexOfCode(types, 0));
    emit types->activated(types->currentIndex());
    EXPECT_EQ(find<QLabel>(QStringLiteral("lblStp3_EditSyst_FixdPresNote"))->text(),
              QStringLiteral("share of full-flow head that remains at every flow: static lift, "
                             "or a pressure set point"));
    EXPECT_EQ(field(share)->accessibleName(), QStringLiteral("Fixed Pressure"));
    // The caption is the label whose buddy is the share field.
    const auto captions = panel.findChildren<QLabel*>();
    const auto caption = std::find_if(captions.begin(), captions.end(),
                                      [&](QLabel* l) { return l->buddy() == field(share); });
    ASSERT_NE(caption, captions.end());
    EXPECT_EQ((*caption)->text(), QStringLiteral("Fi&xed Pressure:"));

    // Tab order: minimum head, fixed pressure, number of systems.
    std::vector<QWidget*> chain;
    // Walks the focus chain from the minimum-head field and keeps the next two line edits, passing
    // over other widgets and the start field itself.
    for (QWidget* w = field(ParameterNumber::MinimumHead); chain.size() < 2;
         w = w->nextInFocusChain()) {
        if (qobject_cast<QLineEdit*>(w) != nullptr && w != field(ParameterNumber::MinimumHead)) {
            chain.push_back(w);
        }
    }
    EXPECT_EQ(chain,
              (std::vector<QWidget*>{field(share), field(ParameterNumber::NumberOfSystems)}));

    // Each case gives the typed text, the text after leaving, the stored value and the beeps it
    // costs. 95 is clamped to 90 with one beep, while 37.5 and 0 are in range.
    const struct Case {
        const char* typed;
        const char* shown;
        double stored;
        int beeps;
    } cases[] = {{"95", "90.0", 90, 1}, {"37.5", "37.5", 37.5, 0}, {"0", "0.0", 0, 0}};
    for (const Case& c : cases) {
        // Each round reloads system 1 and clears the modified flag, so the flag reflects only this
        // round's store.
        fx.systemCount = 2;
        ASSERT_TRUE(fx.editor.loadSystem(1));
        panel.showValues();
        fx.modified = false;
        const int beepsBefore = fx.messages.beeps;
        type(share, QString::fromLatin1(c.typed));
        EXPECT_EQ(field(share)->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(fx.messages.beeps - beepsBefore, c.beeps) << c.typed;
        panel.collect();
        // Taken before the store, from the value system 1 still holds. Here every case differs
        // from the one before (0 to 90, 90 to 37.5, 37.5 to 0), so each store raises the flag.
        const bool changed = fx.system(1).FixedPressureShare() != c.stored;
        ASSERT_TRUE(fx.editor.storeSystem(1));
        EXPECT_EQ(fx.system(1).FixedPressureShare(), c.stored) << c.typed;
        EXPECT_EQ(fx.modified, changed) << c.typed;
        ASSERT_TRUE(fx.editor.loadSystem(2));
        panel.showValues();
        // System 2 is never given a share, so it shows 0.0, proving the value belongs to system 1.
        EXPECT_EQ(field(share)->text(), QStringLiteral("0.0")) << "the other system keeps its own";
        ASSERT_TRUE(fx.editor.loadSystem(1));
        panel.showValues();
        EXPECT_EQ(field(share)->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST_P(EditorPanelTest, AChangedMotorPowerShowsTheDerivedValues) {
    type(8, QStringLiteral("50"));
    // With DefaultMotorData off, field 10 keeps 95.0.
    if (fx.switches.IsSwitchOff(FeatureSwitch::DefaultMotorData)) {
        EXPECT_EQ(field(10)->text(), QStringLiteral("95.0")) << "nothing is derived";
        return;
    }
    // 65 A at 460 V for 50 hp, times 2.2 for the 208 V of the first voltage item.
    EXPECT_EQ(field(9)->text(), QStringLiteral("143.0"));
    // Field 10 must change too, though no exact value is expected for it.
    EXPECT_NE(field(10)->text(), QStringLiteral("95.0"));
}

TEST_P(EditorPanelTest, EveryInputIsNamedByItsCaption) {
    // Every line edit, combo box and button needs a name: its accessible name, or else its text
    // property.
    for (QWidget* w : panel.findChildren<QWidget*>()) {
        const bool input = qobject_cast<QLineEdit*>(w) != nullptr ||
                           qobject_cast<QComboBox*>(w) != nullptr ||
                           qobject_cast<QAbstractButton*>(w) != nullptr;
        // Widgets inside a line edit or a combo box, such as a combo box's own editor, are left
        // out.
        if (input && qobject_cast<QLineEdit*>(w->parentWidget()) == nullptr &&
            qobject_cast<QComboBox*>(w->parentWidget()) == nullptr) {
            const QString name = w->accessibleName().isEmpty() ? w->property("text").toString()
                                                               : w->accessibleName();
            EXPECT_FALSE(name.isEmpty()) << w->objectName().toStdString();
        }
    }
    // A caption's mnemonic moves to its field.
    for (QLabel* label : panel.findChildren<QLabel*>()) {
        // The caption without ampersand and colon must equal the buddy's accessible name, so
        // "Fi&xed Pressure:" names its field "Fixed Pressure".
        const QString caption =
            QString(label->text()).remove(QLatin1Char('&')).remove(QLatin1Char(':'));
        if (label->buddy() != nullptr && !caption.isEmpty()) {
            EXPECT_EQ(label->buddy()->accessibleName(), caption) << caption.toStdString();
        }
    }
    EXPECT_EQ(field(8)->accessibleName(), QStringLiteral("Power"));
    EXPECT_EQ(field(95)->accessibleName(), QStringLiteral("Motor price"));
}

TEST_P(EditorPanelTest, AFlowControlTheListLacksShowsNoChoiceAndIsKept) {
    fx.systemCount = 2;
    for (int i = 1; i <= 2; ++i) {
        // Both systems become pumps, so the pump flow list is the one in use.
        fx.system(i).SetApplicationType(ApplicationPump);
    }
    fx.system(1).SetFlowType(0); // throttling valve
    fx.system(2).SetFlowType(1); // an outlet damper, which no pump list offers
    auto* list = find<QComboBox>("PumpFlowControl");
    ASSERT_TRUE(fx.editor.loadSystem(1));
    panel.showValues();
    ASSERT_EQ(SelectedCode(list, -1), 0);

    ASSERT_TRUE(fx.editor.loadSystem(2));
    panel.showValues();
    // A flow the list lacks leaves no selection rather than keeping system 1's throttling valve.
    EXPECT_EQ(list->currentIndex(), -1) << "not the previous system's throttling valve";
    // Collecting with nothing selected keeps the stored flow type 1.
    panel.collect();
    ASSERT_TRUE(fx.editor.storeSystem(2));
    EXPECT_EQ(fx.system(2).FlowType(), 1);
}

// variantName gives each instantiation a readable suffix in the test names.
INSTANTIATE_TEST_SUITE_P(Variants, EditorPanelTest,
                         ::testing::Values(editortest::StandardVariant, editortest::FullVariant),
                         editortest::variantName);

} // namespace
