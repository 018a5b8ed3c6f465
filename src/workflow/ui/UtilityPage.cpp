/*
 * Builds the utility step of the project window from a table of four number rows, plus a name
 * field, a one-time/yearly choice and a demand-unit list, and keeps the controls in step with the
 * editor's values. The handlers that change values run collect() first, which copies every control
 * into the editor's values, and then notify the editor. Number fields are checked through
 * enterField and leaveField as focus moves, and leaveNumber writes the editor's text back into the
 * field. showValues() goes the other way, after Restore or whenever the owner calls it. Feature
 * switches are read only while the page is built, to hide panels, the radio buttons or part of an
 * explanation.
 */
#include "UtilityPage.h"

#include "CodeLists.h"
#include "FieldFilters.h"
#include "SystemEditor.h"
#include "UiFields.h"
#include "UiLists.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One number input of the page: the editor parameter it edits, its caption, the object name of its
// panel, the switch that hides the panel when off (FeatureSwitch::None means never hidden), and
// the explanation text.
struct NumberRow {
    int parameter;
    const char* caption;
    const char* panel;
    int hiddenBySwitch;
    const char* explanation;
};

// In the order of the page.
const std::array<NumberRow, 4> NumberRows{{
    {4, "Cost per kWh:", "pnlStp2_UtilRate", FeatureSwitch::None,
     "The average cost of one kWh of electrical energy."},
    {5, "Alternate Rate:", "pnlStp2_UtilAltrRate", FeatureSwitch::AlternateRate,
     "The cost of one kWh at the off-peak or alternate rate, for the duty-cycle rows "
     "marked with it."},
    {6, "Demand Charge:", "pnlStp2_UtilDemaChrg", FeatureSwitch::DemandCharge,
     "The monthly charge per unit of the peak demand."},
    {7, "Utility Rebate:", "pnlStp2_UtilRebt", FeatureSwitch::ProjectIncentive,
     "A one-time or yearly rebate of the utility for the whole project."},
}};

// Index of a parameter in NumberRows, which is also its index in mNumbers and mCurrency. A
// parameter that is not in the table gives 0, the row of parameter 4.
std::size_t rowOf(int parameter) {
    for (std::size_t i = 0; i < NumberRows.size(); ++i) {
        if (NumberRows[i].parameter == parameter) {
            return i;
        }
    }
    return 0;
}

// The label is the field's buddy, so a mnemonic in the caption moves focus to the field. The
// accessible name is the caption with its colons removed, e.g. "Cost per kWh:" gives "Cost per
// kWh".
QLabel* captionFor(const QString& text, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    field->setAccessibleName(QString(text).remove(QLatin1Char(':')));
    return label;
}

} // namespace

UtilityPage::UtilityPage(SystemEditor& editor, const FeatureSwitches& switches, QWidget* parent)
    : QWidget(parent), mEditor(editor) {
    auto* heading = new QLabel(QStringLiteral("Utility Information"), this);
    heading->setObjectName(QStringLiteral("lblStp2_Head"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);

    auto* page = new QVBoxLayout(this);
    page->addWidget(heading);

    // Each panel holds one input with its caption and explanation; a hidden panel leaves
    // no gap.
    const auto addPanel = [this, page](const char* name) {
        auto* panel = new QWidget(this);
        panel->setObjectName(QLatin1String(name));
        auto* grid = new QGridLayout(panel);
        grid->setContentsMargins(0, 3, 0, 3);
        // Grid columns: 0 holds the caption and is at least 200 px wide, 1 the currency label, 2
        // the input and 3 the explanation. Column 3 is the only one that stretches, so
        // explanations take the spare width and the inputs line up across panels.
        grid->setColumnMinimumWidth(0, 200);
        grid->setColumnStretch(3, 1);
        page->addWidget(panel);
        return std::pair{panel, grid};
    };
    const auto addExplanation = [this](QGridLayout* grid, const QString& text, int row) {
        auto* label = new QLabel(text, grid->parentWidget());
        label->setWordWrap(true);
        grid->addWidget(label, row, 3);
        return label;
    };

    {
        auto [panel, grid] = addPanel("pnlStp2_UtilName");
        mUtilityName = new QLineEdit(panel);
        mUtilityName->setObjectName(QStringLiteral("UtilityName"));
        limitTyping(mUtilityName, 45);
        installKeyFilter(mUtilityName, KeyFilter::Text);
        grid->addWidget(captionFor(QStringLiteral("Utility:"), mUtilityName, panel), 0, 0);
        grid->addWidget(mUtilityName, 0, 1, 1, 2);
        addExplanation(grid, QStringLiteral("The name of the utility that supplies the plant."), 0);
        // textEdited fires only for user typing, not for setText in showValues, so filling the
        // page never reports an edit. The name has no focus check and reaches the editor on every
        // keystroke.
        connect(mUtilityName, &QLineEdit::textEdited, this, [this] {
            collect();
            mEditor.utilityChanged();
            emit edited();
        });
    }

    for (std::size_t i = 0; i < NumberRows.size(); ++i) {
        const NumberRow& row = NumberRows[i];
        auto [panel, grid] = addPanel(row.panel);
        auto* edit = new QLineEdit(panel);
        // The object name is "A1" followed by the parameter as two digits, e.g. parameter 4 gives
        // "A104".
        edit->setObjectName(QStringLiteral("A1%1").arg(row.parameter, 2, 10, QLatin1Char('0')));
        // Only typing is limited: a formatted value may be longer ("99,999.0").
        limitTyping(edit, fieldMaxLength(row.parameter));
        edit->setAlignment(Qt::AlignRight);
        installKeyFilter(edit, KeyFilter::Number);
        // Filling mNumbers and mCurrency at index i keeps both arrays aligned with NumberRows,
        // which numberField, recheckField, showValues and collect rely on.
        mNumbers[i] = edit;
        mCurrency[i] = new QLabel(panel);
        mCurrency[i]->setObjectName(QStringLiteral("Curr_0%1").arg(i + 1));
        grid->addWidget(captionFor(QLatin1String(row.caption), edit, panel), 0, 0);
        grid->addWidget(mCurrency[i], 0, 1);
        grid->addWidget(edit, 0, 2);
        QString explanation = QLatin1String(row.explanation);
        // Without the interval switch there is no yearly choice, so the rebate text becomes "A
        // one-time rebate of the utility for the whole project."
        if (row.parameter == 7 && switches.IsSwitchOff(FeatureSwitch::IncentiveInterval)) {
            explanation.remove(QStringLiteral("or yearly "));
        }
        addExplanation(grid, explanation, 0);
        const int parameter = row.parameter;
        // Entering a field first collects every control, so the editor sees current values when
        // enterField runs.
        mFocusEntered.watch(edit, [this, parameter] {
            collect();
            mEditor.enterField(parameter);
        });
        mFocusLeft.watch(edit, [this, parameter] { leaveNumber(parameter); });
        // Typing in a number only signals edited. The text reaches the editor at the next collect,
        // normally when the field is left.
        connect(edit, &QLineEdit::textEdited, this, &UtilityPage::edited);
        // Only the panel is hidden. Its edit stays in mNumbers and in the tab chain, and collect
        // and showValues still read and write it.
        if (row.hiddenBySwitch != FeatureSwitch::None && switches.IsSwitchOff(row.hiddenBySwitch)) {
            panel->hide();
        }
        // Only the rebate row gets the radios, placed in grid row 1, column 2, beneath its input.
        // The button group makes them exclusive.
        if (parameter == 7) {
            mOneTime = new QRadioButton(QStringLiteral("One-time"), panel);
            mOneTime->setObjectName(QStringLiteral("Incentive01"));
            mYearly = new QRadioButton(QStringLiteral("Yearly"), panel);
            mYearly->setObjectName(QStringLiteral("Incentive02"));
            auto* group = new QButtonGroup(panel);
            group->addButton(mOneTime);
            group->addButton(mYearly);
            auto* radios = new QHBoxLayout;
            radios->addWidget(mOneTime);
            radios->addWidget(mYearly);
            radios->addStretch();
            grid->addLayout(radios, 1, 2);
            // The hidden radios still feed projectIncentiveOneTime through collect and are still
            // set by showValues.
            if (switches.IsSwitchOff(FeatureSwitch::IncentiveInterval)) {
                mOneTime->hide();
                mYearly->hide();
            }
            // A click collects all controls and tells the editor at once, since the radios have no
            // focus check.
            connect(group, &QButtonGroup::buttonClicked, this, [this] {
                collect();
                mEditor.utilityChanged();
                emit edited();
            });
        }
    }

    {
        auto [panel, grid] = addPanel("pnlStp2_KvaKw");
        mDemandUnit = new QComboBox(panel);
        mDemandUnit->setObjectName(QStringLiteral("KvaKw"));
        for (const CodeItem& item : demandUnitItems()) {
            AddCodedItem(mDemandUnit, item.text, item.code);
        }
        grid->addWidget(
            captionFor(QStringLiteral("Demand Charges and Rebates are per:"), mDemandUnit, panel),
            0, 0);
        grid->addWidget(mDemandUnit, 0, 2);
        addExplanation(grid,
                       QStringLiteral("Whether the utility bills the demand in kW or in kVA."), 0);
        // The unit panel stays visible while either the demand charge or the demand-charge rebate
        // is switched on.
        if (switches.IsSwitchOff(FeatureSwitch::DemandCharge) &&
            switches.IsSwitchOff(FeatureSwitch::DemandChargeRebate)) {
            panel->hide();
        }
        // activated fires only for a choice made by the user, not for SelectCode in showValues.
        connect(mDemandUnit, &QComboBox::activated, this, [this] {
            collect();
            mEditor.utilityChanged();
            emit edited();
        });
    }

    auto* restore = new QPushButton(QStringLiteral("Restore"), this);
    restore->setObjectName(QStringLiteral("btnStp2_Rest"));
    // With autoDefault off, Return pressed in a field of a dialog does not press Restore.
    restore->setAutoDefault(false);
    // Order matters: the editor resets its values first, showValues pulls them into the controls,
    // restored lets the system editor refresh its own fields, and edited marks the page as
    // changed.
    connect(restore, &QPushButton::clicked, this, [this] {
        mEditor.restoreUtility();
        showValues();
        emit restored();
        emit edited();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(restore);
    buttons->addStretch();
    page->addLayout(buttons);
    page->addStretch();

    // Tab order follows the page: the name, then the four numbers with both radios directly after
    // the rebate field, then the unit list and Restore. Qt skips hidden widgets when moving focus.
    QWidget* previous = mUtilityName;
    for (std::size_t i = 0; i < mNumbers.size(); ++i) {
        setTabOrder(previous, mNumbers[i]);
        previous = mNumbers[i];
        if (NumberRows[i].parameter == 7) {
            setTabOrder(previous, mOneTime);
            setTabOrder(mOneTime, mYearly);
            previous = mYearly;
        }
    }
    setTabOrder(previous, mDemandUnit);
    setTabOrder(mDemandUnit, restore);
}

// An unknown parameter returns the field of parameter 4, through rowOf.
QLineEdit* UtilityPage::numberField(int parameter) const {
    return mNumbers[rowOf(parameter)];
}

// collect runs before leaveField so the editor checks the text just typed. setText runs after it
// so the field shows the editor's checked, formatted text, which may be longer than the typing
// limit.
void UtilityPage::leaveNumber(int parameter) {
    collect();
    mEditor.leaveField(parameter);
    numberField(parameter)->setText(mEditor.values().text(parameter));
}

// Only the four number edits match. The name, the radios and the list return false and nothing is
// done.
bool UtilityPage::recheckField(const QWidget* field) {
    for (std::size_t i = 0; i < NumberRows.size(); ++i) {
        if (mNumbers[i] == field) {
            const int parameter = NumberRows[i].parameter;
            // The field is left and then entered again because focus stays in it, so the editor is
            // back in its entered state for this parameter.
            leaveNumber(parameter);
            mEditor.enterField(parameter);
            return true;
        }
    }
    return false;
}

void UtilityPage::showValues() {
    const EditorValues& v = mEditor.values();
    mUtilityName->setText(v.utilityName);
    for (std::size_t i = 0; i < NumberRows.size(); ++i) {
        mNumbers[i]->setText(v.text(NumberRows[i].parameter));
    }
    // Both radios are set explicitly so the group ends with exactly one of them checked.
    mOneTime->setChecked(v.projectIncentiveOneTime);
    mYearly->setChecked(!v.projectIncentiveOneTime);
    SelectCode(mDemandUnit, v.demandUnit);
}

void UtilityPage::collect() {
    EditorValues& v = mEditor.values();
    v.utilityName = mUtilityName->text();
    for (std::size_t i = 0; i < NumberRows.size(); ++i) {
        v.text(NumberRows[i].parameter) = mNumbers[i]->text();
    }
    // If neither radio is checked, the rebate counts as one-time.
    v.projectIncentiveOneTime = !mYearly->isChecked();
    v.demandUnit = SelectedCode(mDemandUnit, 0);
}

void UtilityPage::setCurrency(const QString& symbol) {
    // The same symbol goes into all four labels, including those on hidden panels.
    for (QLabel* label : mCurrency) {
        label->setText(symbol);
    }
}
