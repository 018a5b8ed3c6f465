/*
 * Builds the Step 3 page that edits one system and keeps it in step with a SystemEditor, which
 * holds the values and runs the checks. Each number field is registered by parameter number in
 * mNumbers. collect copies every widget into the editor's values, and showValues or showNumbers
 * copies them back. The handlers follow one order: collect first, so the editor sees what is on
 * screen, then the editor call, then a refresh of whatever that call may change, then edited.
 * Field checks run when a number field gains or loses focus, and the duty-cycle chart is drawn
 * only while its view is visible.
 */
#include "SystemEditorPanel.h"

#include "ApplicationTypes.h"
#include "ChartDrawing.h"
#include "CodeLists.h"
#include "FieldFilters.h"
#include "ImportLogDialog.h"
#include "PanelParts.h"
#include "QfnShared.h"
#include "SystemEditor.h"
#include "UiFields.h"
#include "UiLists.h"

#include "ParameterTable.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The alternate-rate boxes are named after the default flow of their row.
QString peakName(int row) {
    // Row 1 gives Peak100 and row 10 gives Peak10: the formula 110 - 10 * row steps down by 10 for
    // each row.
    return QStringLiteral("Peak%1").arg(110 - 10 * row);
}

// The object name is set only when one is given; otherwise the label keeps an empty objectName.
QLabel* unitLabel(const QString& text, QWidget* parent, const QString& objectName = {}) {
    auto* label = new QLabel(text, parent);
    if (!objectName.isEmpty()) {
        label->setObjectName(objectName);
    }
    return label;
}

// Room for the title, both axes and bars that can be told apart, in lines of the window's
// font: the time axis may carry ten labels, and a label taller than its step is cut to
// "...".
constexpr int DutyChartLines = 18;

// The three channels are passed unchanged, and QColor's default alpha makes the colour opaque.
QColor colourOf(const Rgb& rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

} // namespace

// The system: name, type, flow control, minimum head, fixed pressure, number of systems.
QGroupBox* SystemEditorPanel::buildSystemSection(const FeaturePanels& panels) {
    // The panels go into one vertical layout that spans both columns of the section grid, one
    // panel per row, in the order they are built here.
    auto* systemSection =
        makeSection(QStringLiteral("grpStp3_EditSyst_Syst"), QStringLiteral("System"), this);
    auto* systemLayout = new QVBoxLayout;
    sectionGrid(systemSection)->addLayout(systemLayout, 0, 0, 1, 2);
    {
        QWidget* panel = makePanel(QStringLiteral("pnlStp3_EditSyst_SystIden"), systemSection);
        mName = new QLineEdit(panel);
        mName->setObjectName(QStringLiteral("SystemIndentification"));
        limitTyping(mName, 45);
        installKeyFilter(mName, KeyFilter::Text);
        panelGrid(panel)->addWidget(makeCaption(QStringLiteral("&Name:"), mName, panel), 0, 0);
        panelGrid(panel)->addWidget(mName, 0, 1, 1, 3);
        systemLayout->addWidget(panel);
        // The name goes straight into the editor's values on each keystroke, without collect.
        // setText does not raise textEdited, so showValues does not trigger this handler.
        connect(mName, &QLineEdit::textEdited, this, [this](const QString& text) {
            mEditor.values().systemName = text;
            emit edited();
        });
    }
    {
        QWidget* panel = makePanel(QStringLiteral("pnlStp3_EditSyst_ApplType"), systemSection);
        mAppType = new QComboBox(panel);
        mAppType->setObjectName(QStringLiteral("AppType"));
        // The type list is filled once, here, from the switches. Unlike the flow-control lists, it
        // is never refilled.
        for (const CodeItem& item : applicationTypeItems(mSwitches)) {
            AddCodedItem(mAppType, item.text, item.code);
        }
        panelGrid(panel)->addWidget(makeCaption(QStringLiteral("&Type:"), mAppType, panel), 0, 0);
        panelGrid(panel)->addWidget(mAppType, 0, 1, 1, 2);
        panel->setVisible(panels.applicationType);
        systemLayout->addWidget(panel);
        // The order matters. collect stores the other fields before selectApplicationType runs,
        // and showApplicationPanels shows the panels for the new type before the signal goes out.
        connect(mAppType, &QComboBox::activated, this, [this] {
            collect();
            mEditor.selectApplicationType(SelectedCode(mAppType, -1));
            showApplicationPanels();
            emit applicationTypeChanged(mEditor.values().applicationType);
            emit edited();
        });
    }
    {
        mFlowControlPanel = makePanel(QStringLiteral("pnlStp3_EditSyst_FlowType"), systemSection);
        mFanFlowControl = new QComboBox(mFlowControlPanel);
        mFanFlowControl->setObjectName(QStringLiteral("FanFlowControl"));
        mPumpFlowControl = new QComboBox(mFlowControlPanel);
        mPumpFlowControl->setObjectName(QStringLiteral("PumpFlowControl"));
        auto* caption =
            makeCaption(QStringLiteral("&Flow Control:"), mFanFlowControl, mFlowControlPanel);
        // The pump list copies the fan list's accessible name after makeCaption has run, so it
        // gets whatever name makeCaption gave the fan list. Both lists share one caption, and
        // showApplicationPanels shows one list at a time.
        mPumpFlowControl->setAccessibleName(mFanFlowControl->accessibleName());
        caption->setObjectName(QStringLiteral("lblStp3_EditSyst_FlowType"));
        panelGrid(mFlowControlPanel)->addWidget(caption, 0, 0);
        panelGrid(mFlowControlPanel)->addWidget(mFanFlowControl, 0, 1, 1, 2);
        panelGrid(mFlowControlPanel)->addWidget(mPumpFlowControl, 1, 1, 1, 2);
        systemLayout->addWidget(mFlowControlPanel);
        for (QComboBox* list : {mFanFlowControl, mPumpFlowControl}) {
            connect(list, &QComboBox::activated, this, [this] {
                collect();
                emit edited();
            });
        }
        // The lists are filled after both exist. Filling them uses mCustom1 and mCustom2, which
        // the constructor's initializer list has already set.
        fillFlowControlLists();
    }
    {
        mMinimumHeadPanel =
            makePanel(QStringLiteral("pnlStp3_EditSyst_FlowMiniHead"), systemSection);
        // The unit label is kept so that setUnits can switch it between ft.wg. and kPa.
        mMinimumHeadUnit =
            unitLabel(QStringLiteral("ft.wg."), mMinimumHeadPanel, QStringLiteral("MinHeadExt"));
        addNumber(mMinimumHeadPanel, 0, ParameterNumber::MinimumHead, QStringLiteral("Min. &Head:"),
                  mMinimumHeadUnit);
        systemLayout->addWidget(mMinimumHeadPanel);
    }
    {
        mFixedPressurePanel = makePanel(QStringLiteral("pnlStp3_EditSyst_FixdPres"), systemSection);
        addNumber(mFixedPressurePanel, 0, ParameterNumber::FixedPressureShare,
                  QStringLiteral("Fi&xed Pressure:"),
                  unitLabel(QStringLiteral("%"), mFixedPressurePanel));
        auto* explanation = new QLabel(FixedPressureExplanation, mFixedPressurePanel);
        explanation->setObjectName(QStringLiteral("lblStp3_EditSyst_FixdPresNote"));
        explanation->setWordWrap(true);
        // A column span of -1 stretches the explanation to the grid's last column, under the field
        // and its unit.
        panelGrid(mFixedPressurePanel)->addWidget(explanation, 1, 0, 1, -1);
        systemLayout->addWidget(mFixedPressurePanel);
    }
    {
        QWidget* panel = makePanel(QStringLiteral("pnlStp3_EditSyst_NumbOfSyst"), systemSection);
        // No unit label is passed, so addNumber leaves column 2 of this row empty.
        addNumber(panel, 0, ParameterNumber::NumberOfSystems, QStringLiteral("# &Systems:"),
                  nullptr);
        panel->setVisible(panels.numberOfSystems);
        systemLayout->addWidget(panel);
    }
    return systemSection;
}

// Hours of operation, per day or per year.
QGroupBox* SystemEditorPanel::buildHoursSection() {
    auto* hoursSection = makeSection(QStringLiteral("grpStp3_EditSyst_Hors"),
                                     QStringLiteral("Hours of Operation"), this);
    {
        auto* hoursLayout = new QVBoxLayout;
        sectionGrid(hoursSection)->addLayout(hoursLayout, 0, 0, 1, 2);
        mYearSelect1 = new QRadioButton(QStringLiteral("Hours per &Day"), hoursSection);
        mYearSelect1->setObjectName(QStringLiteral("YearSelect1"));
        mYearSelect2 = new QRadioButton(QStringLiteral("Hours per Yea&r"), hoursSection);
        mYearSelect2->setObjectName(QStringLiteral("YearSelect2"));
        // The group links the two radios so that one click handler serves both; it also makes them
        // exclusive by default.
        auto* group = new QButtonGroup(hoursSection);
        group->addButton(mYearSelect1);
        group->addButton(mYearSelect2);
        auto* radios = new QHBoxLayout;
        radios->addWidget(mYearSelect1);
        radios->addWidget(mYearSelect2);
        radios->addStretch();
        hoursLayout->addLayout(radios);

        // Hrs1 holds the three per-day factors in rows 0 to 2, and Hrs2 holds the single yearly
        // figure. showHoursPanels shows one of the two panels.
        mHrs1 = makePanel(QStringLiteral("Hrs1"), hoursSection);
        addNumber(mHrs1, 0, ParameterNumber::HoursPerDay, QStringLiteral("Hours per Day:"),
                  unitLabel(QStringLiteral("Hours"), mHrs1));
        addNumber(mHrs1, 1, ParameterNumber::DaysPerWeek, QStringLiteral("Days per Week:"),
                  unitLabel(QStringLiteral("Days"), mHrs1));
        addNumber(mHrs1, 2, ParameterNumber::WeeksPerYear, QStringLiteral("Weeks per Year:"),
                  unitLabel(QStringLiteral("Weeks"), mHrs1));
        mHrs2 = makePanel(QStringLiteral("Hrs2"), hoursSection);
        addNumber(mHrs2, 0, ParameterNumber::HoursPerYear, QStringLiteral("Hours per Year:"),
                  unitLabel(QStringLiteral("Hours"), mHrs2));
        hoursLayout->addWidget(mHrs1);
        hoursLayout->addWidget(mHrs2);
        // buttonClicked fires only on a user click, not on setChecked from showValues. collect
        // reads hoursPerYear from the second radio before the panels switch.
        connect(group, &QButtonGroup::buttonClicked, this, [this] {
            collect();
            showHoursPanels(mEditor.values().hoursPerYear);
            emit hoursModeChanged(mEditor.values().hoursPerYear);
            emit edited();
        });
    }
    return hoursSection;
}

// The motor.
QGroupBox* SystemEditorPanel::buildMotorSection(const FeaturePanels& panels) {
    auto* motorSection = makeSection(QStringLiteral("lblStp3_EditSyst_MotrData"),
                                     QStringLiteral("Motor Data"), this);
    {
        auto* motorLayout = new QVBoxLayout;
        sectionGrid(motorSection)->addLayout(motorLayout, 0, 0, 1, 2);
        QWidget* power = makePanel(QStringLiteral("pnlStp3_EditSyst_MotrPowr"), motorSection);
        // The power unit label is kept so that setUnits can switch it between HP and kW.
        mPowerUnit = unitLabel(QStringLiteral("HP"), power, QStringLiteral("Power_Label_01"));
        addNumber(power, 0, ParameterNumber::MotorPower, QStringLiteral("&Power:"), mPowerUnit);
        motorLayout->addWidget(power);

        QWidget* efficiency = makePanel(QStringLiteral("pnlStp3_EditSyst_MotrEffc"), motorSection);
        addNumber(efficiency, 0, ParameterNumber::MotorEfficiency, QStringLiteral("&Efficiency:"),
                  unitLabel(QStringLiteral("%"), efficiency));
        motorLayout->addWidget(efficiency);

        QWidget* voltage = makePanel(QStringLiteral("pnlStp3_EditSyst_MotrVltg"), motorSection);
        mVoltage = new QComboBox(voltage);
        mVoltage->setObjectName(QStringLiteral("VoltageClass"));
        for (const CodeItem& item : voltageItems()) {
            AddCodedItem(mVoltage, item.text, item.code);
        }
        panelGrid(voltage)->addWidget(makeCaption(QStringLiteral("&Voltage:"), mVoltage, voltage),
                                      0, 0);
        panelGrid(voltage)->addWidget(mVoltage, 0, 1, 1, 2);
        voltage->setVisible(panels.motorVoltage);
        motorLayout->addWidget(voltage);
        connect(mVoltage, &QComboBox::activated, this, [this] {
            collect();
            emit edited();
        });

        QWidget* fla = makePanel(QStringLiteral("pnlStp3_EditSyst_MotrFla"), motorSection);
        addNumber(fla, 0, ParameterNumber::FullLoadAmps, QStringLiteral("FLA:"),
                  unitLabel(QStringLiteral("A"), fla));
        fla->setVisible(panels.motorFla);
        motorLayout->addWidget(fla);

        struct Row {
            const char* panel;
            int parameter;
            const char* caption;
            const char* unit;
            bool shown;
        };
        // Each row builds a panel with one number field. An empty unit string means no unit label,
        // and the row's visibility comes from the feature panels.
        for (const Row& row : {
                 Row{"pnlStp3_EditSyst_MotrNumbOfTimeRwnd", ParameterNumber::TimesRewound,
                     "Times Re&wound:", "", panels.timesRewound},
                 Row{"pnlStp3_EditSyst_MotrRpm", ParameterNumber::MotorRpm, "RP&M:", "",
                     panels.motorRpm},
                 Row{"pnlStp3_EditSyst_MotrEffcLostPerRwnd", ParameterNumber::LostPerRewind,
                     "Eff. &Lost/Rewind:", "%", panels.efficiencyLostPerRewind},
             }) {
            QWidget* panel = makePanel(QLatin1String(row.panel), motorSection);
            addNumber(panel, 0, row.parameter, QLatin1String(row.caption),
                      *row.unit != '\0' ? unitLabel(QLatin1String(row.unit), panel) : nullptr);
            panel->setVisible(row.shown);
            motorLayout->addWidget(panel);
        }
    }
    return motorSection;
}

// Drive data, prices and the incentive.
QGroupBox* SystemEditorPanel::buildDriveSection(const FeaturePanels& panels) {
    auto* driveSection = makeSection(QStringLiteral("lblStp3_EditSyst_DrivData"),
                                     QStringLiteral("Variable Frequency Drive Data"), this);
    {
        auto* driveLayout = new QVBoxLayout;
        sectionGrid(driveSection)->addLayout(driveLayout, 0, 0, 1, 2);
        struct Row {
            const char* panel;
            int parameter;
            const char* caption;
            const char* accessibleName;
            const char* unit; // objectName of the unit label
            bool shown;
        };
        // The motor price and drive-and-motor efficiency captions read ":" alone; their
        // accessible names say what they are.
        std::size_t currency = 0;
        // Each row whose unit names an objectName gets a currency label, stored in mCurrency in
        // row order. The four currency rows therefore take entries 0 to 3, and mCurrency needs
        // room for four. A row with an empty unit gets a % label instead.
        for (const Row& row : {
                 Row{"pnlStp3_EditSyst_DrivPric", ParameterNumber::DrivePrice, "Drive Cost:", "",
                     "Curr_05", true},
                 Row{"pnlStp3_EditSyst_DrivInstCost", ParameterNumber::InstallationCost,
                     "&Install Cost:", "", "Curr_06", true},
                 Row{"pnlStp3_EditSyst_UtilDmndChrgRebt", ParameterNumber::DemandChargeRebate,
                     "Utility Rebate:", "", "Curr_07", panels.demandChargeRebate},
                 Row{"pnlStp3_EditSyst_MotrPric", ParameterNumber::MotorPrice, ":", "Motor price",
                     "lblStp3_EditSyst_MotrPric_Unit", panels.motorPrice},
                 Row{"pnlStp3_EditSyst_DrivMotrEffc", ParameterNumber::DriveMotorEfficiency, ":",
                     "Drive and motor efficiency", "", panels.driveMotorEfficiency},
             }) {
            QWidget* panel = makePanel(QLatin1String(row.panel), driveSection);
            QLabel* unit = nullptr;
            if (*row.unit != '\0') {
                // The label takes the symbol known at build time; setUnits rewrites these labels
                // later.
                unit = unitLabel(mCurrencySymbol, panel, QLatin1String(row.unit));
                mCurrency[currency++] = unit;
            } else {
                unit = unitLabel(QStringLiteral("%"), panel);
            }
            addNumber(panel, 0, row.parameter, QLatin1String(row.caption), unit,
                      QLatin1String(row.accessibleName));
            panel->setVisible(row.shown);
            driveLayout->addWidget(panel);
        }

        QWidget* incentive =
            makePanel(QStringLiteral("pnlStp3_EditSyst_UtilMotrPowrRebt"), driveSection);
        // The unit combo is passed to addNumber as the row's unit widget, so it sits in column 2
        // beside the field.
        mIncentiveUnit = new QComboBox(incentive);
        mIncentiveUnit->setObjectName(QStringLiteral("cboStp3_EditSyst_UtilMotrPowrRebt_Unit"));
        mIncentiveUnit->setAccessibleName(QStringLiteral("Utility incentive unit"));
        addNumber(incentive, 0, ParameterNumber::Incentive, QStringLiteral("Utility I&ncentive:"),
                  mIncentiveUnit);
        mIncentiveOneTime = new QRadioButton(QStringLiteral("&One-time"), incentive);
        mIncentiveOneTime->setObjectName(
            QStringLiteral("rdoStp3_EditSyst_UtilMotrPowrRebtIntr_OneTime"));
        mIncentiveYearly = new QRadioButton(QStringLiteral("Yearl&y"), incentive);
        mIncentiveYearly->setObjectName(
            QStringLiteral("rdoStp3_EditSyst_UtilMotrPowrRebtIntr_Yrly"));
        auto* group = new QButtonGroup(incentive);
        group->addButton(mIncentiveOneTime);
        group->addButton(mIncentiveYearly);
        auto* radios = new QHBoxLayout;
        radios->addWidget(mIncentiveOneTime);
        radios->addWidget(mIncentiveYearly);
        radios->addStretch();
        // The radios go in row 1, under the number, from column 1 across three columns.
        panelGrid(incentive)->addLayout(radios, 1, 1, 1, 3);
        incentive->setVisible(panels.motorPowerRebate);
        driveLayout->addWidget(incentive);
        // The list is filled once the combo exists. Its texts depend on the currency symbol and
        // the power unit, so setUnits refills it.
        fillIncentiveUnits();
        // incentiveUnitChanged may rewrite number texts, so showNumbers runs before edited is
        // emitted.
        connect(mIncentiveUnit, &QComboBox::activated, this, [this] {
            collect();
            mEditor.incentiveUnitChanged(SelectedCode(mIncentiveUnit, 0));
            showNumbers();
            emit edited();
        });
        // The one-time or yearly choice is only collected; the editor gets no call of its own for
        // it.
        connect(group, &QButtonGroup::buttonClicked, this, [this] {
            collect();
            emit edited();
        });
    }
    return driveSection;
}

// The duty cycle: rows, check, restore, graph, import and chart.
QGroupBox* SystemEditorPanel::buildDutyCycleSection(const FeaturePanels& panels) {
    auto* duty = makeSection(QStringLiteral("pnlStp3_EditSyst_DutyCycl"),
                             QStringLiteral("Duty Cycle"), this);
    // The whole section follows the duty-cycle switch. Its rows are still built and registered
    // when the section is hidden.
    duty->setVisible(panels.dutyCycle);
    {
        QGridLayout* grid = sectionGrid(duty);
        grid->setColumnStretch(1, 0);
        grid->setColumnStretch(4, 1);
        // Headings and rows share fixed column widths, so hidden columns leave no gap.
        constexpr int rateWidth = 60;
        constexpr int bandWidth = 110;
        constexpr int numberWidth = 80;
        constexpr int labelWidth = 140;
        auto* headings = new QHBoxLayout;
        auto* rateHeading = new QLabel(QStringLiteral("Alt. Rate"), duty);
        rateHeading->setFixedWidth(rateWidth);
        // The wet-bulb heading is kept so that showApplicationPanels can hide it together with the
        // row captions.
        mWetBulbHeading = makeLabel(QStringLiteral("lblStp3_EditSyst_WetBulbTemp"),
                                    QLatin1String(WetBulbHeading), duty);
        mWetBulbHeading->setFixedWidth(bandWidth);
        mFlowHeading = makeLabel(QStringLiteral("lblStp3_EditSyst_FlowPerc"),
                                 QStringLiteral("Flow (%)"), duty);
        mFlowHeading->setFixedWidth(numberWidth);
        auto* timeHeading = new QLabel(QStringLiteral("Time (%)"), duty);
        timeHeading->setFixedWidth(numberWidth);
        auto* labelHeading = new QLabel(QStringLiteral("Label"), duty);
        labelHeading->setFixedWidth(labelWidth);
        // The Alt. Rate and Label headings follow the same switches as their row widgets, so a
        // hidden column also hides its heading.
        rateHeading->setVisible(panels.alternateRate);
        labelHeading->setVisible(panels.rowLabels);
        for (QLabel* heading :
             {rateHeading, mWetBulbHeading, mFlowHeading, timeHeading, labelHeading}) {
            headings->addWidget(heading);
        }
        headings->addStretch();
        // The grid holds the headings in row 0, the duty rows in row 1, the buttons and totals in
        // row 2 and the chart in row 3, each spanning five columns.
        grid->addLayout(headings, 0, 0, 1, 5);
        auto* rows = new QVBoxLayout;
        rows->setSpacing(0);
        grid->addLayout(rows, 1, 0, 1, 5);
        // Names and captions count rows from 1, while i = row - 1 indexes the arrays. For example,
        // row 3 is named pnlStp3_EditSyst_FlowPercAndFlowTime3 and uses mPeak[2].
        for (int row = 1; row <= DutyCyclePoints; ++row) {
            const auto i = static_cast<std::size_t>(row - 1);
            auto* panel = new QWidget(duty);
            panel->setObjectName(QStringLiteral("pnlStp3_EditSyst_FlowPercAndFlowTime%1").arg(row));
            auto* line = new QHBoxLayout(panel);
            line->setContentsMargins(0, 0, 0, 0);
            mPeak[i] = new QCheckBox(panel);
            mPeak[i]->setObjectName(peakName(row));
            mPeak[i]->setToolTip(QStringLiteral("Check to select off-peak/alternate rate"));
            mPeak[i]->setAccessibleName(QStringLiteral("Alternate rate, row %1").arg(row));
            mPeak[i]->setVisible(panels.alternateRate);
            mWetBulb[i] = makeLabel(QStringLiteral("lblStp3_EditSyst_WetBulbTemp%1").arg(row),
                                    QLatin1String(WetBulbCaptions[i]), panel);
            mWetBulb[i]->setFixedWidth(bandWidth);
            mPeak[i]->setFixedWidth(rateWidth);
            QLineEdit* flow = makeNumberField(flowParameter(row), panel);
            QLineEdit* time = makeNumberField(timeParameter(row), panel);
            flow->setAccessibleName(QStringLiteral("Flow (%), row %1").arg(row));
            time->setAccessibleName(QStringLiteral("Time (%), row %1").arg(row));
            // A read-only field is still registered and still runs the focus checks; only typing
            // into it is blocked.
            flow->setReadOnly(!panels.flowPercentEditable);
            time->setReadOnly(!panels.flowTimeEditable);
            mRowLabel[i] = new QComboBox(panel);
            mRowLabel[i]->setObjectName(QStringLiteral("ccbStp3_EditSyst_FlowPercLabl%1").arg(row));
            // The row label is an editable list whose only item is empty, so the field starts
            // blank.
            mRowLabel[i]->setEditable(true);
            mRowLabel[i]->addItem(QString());
            installKeyFilter(mRowLabel[i]->lineEdit(), KeyFilter::Label);
            mRowLabel[i]->setFixedWidth(labelWidth);
            flow->setFixedWidth(numberWidth);
            time->setFixedWidth(numberWidth);
            mRowLabel[i]->setAccessibleName(QStringLiteral("Label, row %1").arg(row));
            mRowLabel[i]->setVisible(panels.rowLabels);
            line->addWidget(mPeak[i]);
            line->addWidget(mWetBulb[i]);
            line->addWidget(flow);
            line->addWidget(time);
            line->addWidget(mRowLabel[i]);
            line->addStretch();
            rows->addWidget(panel);
            // Both fields of the row are registered just as addNumber registers its fields, so
            // collect, showNumbers and the focus checks treat them like the other numbers.
            for (const auto& [parameter, edit] :
                 {std::pair{flowParameter(row), flow}, std::pair{timeParameter(row), time}}) {
                mNumbers[parameter] = edit;
                const int n = parameter;
                mFocusEntered.watch(edit, [this, n] { enterNumber(n); });
                mFocusLeft.watch(edit, [this, n] { leaveNumber(n); });
                connect(edit, &QLineEdit::textEdited, this, &SystemEditorPanel::edited);
            }
            // Checking a rate box reruns the duty-cycle check at once, then redraws the totals and
            // the chart.
            connect(mPeak[i], &QCheckBox::clicked, this, [this] {
                collect();
                mEditor.checkDutyCycle(true);
                showDutyCycle();
                emit edited();
            });
            // Label edits go straight into the values without collect. editTextChanged also fires
            // on setEditText, which is why showValues blocks this list's signals.
            connect(mRowLabel[i], &QComboBox::editTextChanged, this, [this, i](const QString& t) {
                mEditor.values().rowLabel[i] = t;
                emit edited();
            });
        }
        auto* totalCaption = new QLabel(QStringLiteral("Total:"), duty);
        mTotal = makeLabel(QStringLiteral("TotalDutyCycle"), QString(), duty);
        mDuplicate = makeLabel(QStringLiteral("DuplicateLabel"), QString(), duty);
        QPalette red = mDuplicate->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        // The duplicate label draws its text in red through its own palette.
        mDuplicate->setPalette(red);
        auto* restore = new QPushButton(QStringLiteral("Restore"), duty);
        restore->setObjectName(QStringLiteral("btnStp3_EditSyst_DutyCyclRest"));
        restore->setAutoDefault(false);
        // The duty-cycle graph of a single-system project, from the rows just entered.
        mGraph = new QPushButton(QStringLiteral("Graph"), duty);
        mGraph->setObjectName(QStringLiteral("btnStp3_EditSyst_DutyCyclGrap"));
        mGraph->setAutoDefault(false);
        connect(mGraph, &QPushButton::clicked, this, &SystemEditorPanel::graphRequested);
        // A year of trend readings instead of ten guesses.
        auto* import = new QPushButton(QStringLiteral("Import Logged Data…"), duty);
        import->setObjectName(QStringLiteral("btnStp3_EditSyst_DutyCyclImpo"));
        import->setAutoDefault(false);
        connect(import, &QPushButton::clicked, this, &SystemEditorPanel::importLoggedData);
        auto* totals = new QHBoxLayout;
        totals->addWidget(restore);
        totals->addWidget(mGraph);
        totals->addWidget(import);
        totals->addStretch();
        totals->addWidget(totalCaption);
        totals->addWidget(mTotal);
        totals->addSpacing(12);
        totals->addWidget(mDuplicate);
        totals->addStretch();
        grid->addLayout(totals, 2, 0, 1, 5);
        // restoreDutyCycle changes the row numbers, so showNumbers puts them back into the fields
        // before showDutyCycle shows the totals and redraws.
        connect(restore, &QPushButton::clicked, this, [this] {
            collect();
            mEditor.restoreDutyCycle();
            showNumbers();
            showDutyCycle();
            emit edited();
        });
        mDutyChart = new QWidget(duty);
        mDutyChart->setObjectName(QStringLiteral("DutyChart"));
        // For example, with a font 16 pixels high the chart gets at least 18 × 16 = 288 pixels.
        mDutyChart->setMinimumHeight(DutyChartLines * fontMetrics().height());
        mDutyChartView = addChartView(mDutyChart);
        // The page filters the view's events so that it can catch its Show event and draw a chart
        // that waited while the view was hidden.
        mDutyChartView->installEventFilter(this);
        grid->addWidget(mDutyChart, 3, 0, 1, 5);
    }
    return duty;
}

// mCustom1 and mCustom2 are set in the initializer list because buildSystemSection fills the
// flow-control lists with them. editor and switches are held by reference and must outlive the
// page.
SystemEditorPanel::SystemEditorPanel(SystemEditor& editor, const FeatureSwitches& switches,
                                     QWidget* parent)
    : QWidget(parent), mEditor(editor), mSwitches(switches), mCustom1(QStringLiteral("Custom 1")),
      mCustom2(QStringLiteral("Custom 2")) {
    setObjectName(QStringLiteral("pnlStp3_EditSyst"));
    const FeaturePanels panels = featurePanels(switches);

    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // All sections are built before the tab order is set, since takeAll walks their finished
    // children.
    QGroupBox* systemSection = buildSystemSection(panels);
    QGroupBox* hoursSection = buildHoursSection();
    QGroupBox* motorSection = buildMotorSection(panels);
    QGroupBox* driveSection = buildDriveSection(panels);
    QGroupBox* duty = buildDutyCycleSection(panels);
    for (QGroupBox* section : {systemSection, hoursSection, motorSection}) {
        left->addWidget(section);
    }
    left->addStretch();
    right->addWidget(driveSection);
    right->addWidget(duty);
    right->addStretch();

    // Tab order: down the left column, then the right, as the panels stand.
    QList<QWidget*> order;
    // Collects the widgets of a section that take Tab focus, in the order findChildren returns
    // them. Labels and the inner parts of lists are skipped.
    const auto takeAll = [&order](QWidget* section) {
        for (QWidget* w : section->findChildren<QWidget*>()) {
            // Inner parts of a list (its edit line, its popup) follow the list.
            const bool inner = qobject_cast<QComboBox*>(w->parentWidget()) != nullptr ||
                               w->window() != section->window();
            if ((w->focusPolicy() & Qt::TabFocus) != 0 && !inner && !qobject_cast<QLabel*>(w)) {
                order << w;
            }
        }
    };
    for (QWidget* section :
         {static_cast<QWidget*>(systemSection), static_cast<QWidget*>(hoursSection),
          static_cast<QWidget*>(motorSection), static_cast<QWidget*>(driveSection),
          static_cast<QWidget*>(duty)}) {
        takeAll(section);
    }
    // Each widget is chained to the next, so Tab goes from the last widget of one section to the
    // first of the next. A list with a single widget sets nothing.
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    // This sets the first visibility of the type-dependent panels from the editor's current type.
    showApplicationPanels();
}

// Caption, field and optional unit go into one grid row, in columns 0, 1 and 2. mNumbers holds one
// field per parameter, so registering a parameter again replaces its entry. Gaining or losing
// focus runs the editor's field checks for this parameter. Typing only emits edited; the typed
// text reaches the editor at the next collect.
void SystemEditorPanel::addNumber(QWidget* panel, int row, int parameter, const QString& caption,
                                  QWidget* unit, const QString& accessibleName) {
    QLineEdit* edit = makeNumberField(parameter, panel);
    QGridLayout* grid = panelGrid(panel);
    grid->addWidget(makeCaption(caption, edit, panel, accessibleName), row, 0);
    grid->addWidget(edit, row, 1);
    if (unit != nullptr) {
        grid->addWidget(unit, row, 2);
    }
    mNumbers[parameter] = edit;
    mFocusEntered.watch(edit, [this, parameter] { enterNumber(parameter); });
    mFocusLeft.watch(edit, [this, parameter] { leaveNumber(parameter); });
    connect(edit, &QLineEdit::textEdited, this, &SystemEditorPanel::edited);
}

// collect runs before the dialog opens and again on accept, so the editor holds the screen's
// values whenever rows are applied. open() shows the dialog window-modal without blocking, and the
// dialog deletes itself when it closes.
void SystemEditorPanel::importLoggedData() {
    collect();
    auto* dialog = new ImportLogDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const DutyLogAnalysis& analysis = dialog->analysis();
        // Flow and time of each analysed row are copied into a pair, one pair per duty-cycle row,
        // in row order.
        std::array<std::pair<int, int>, DutyCyclePoints> rows{};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i] = {analysis.rows[i].flow, analysis.rows[i].time};
        }
        collect();
        // The hours mode is remembered because applyDutyCycle may change it. showValues sets the
        // radios without emitting, so the change is announced here.
        const bool perYear = mEditor.values().hoursPerYear;
        // The yearly hours are passed only when the dialog says it sets them.
        mEditor.applyDutyCycle(rows, dialog->setsHoursPerYear()
                                         ? std::optional<int>(analysis.hoursPerYear)
                                         : std::nullopt);
        showValues();
        if (mEditor.values().hoursPerYear != perYear) {
            emit hoursModeChanged(true);
        }
        emit edited();
    });
    dialog->open();
}

void SystemEditorPanel::setGraphButtonVisible(bool visible) {
    mGraph->setVisible(visible);
}

// Returns null for a parameter with no registered field.
QLineEdit* SystemEditorPanel::numberField(int parameter) const {
    const auto it = mNumbers.find(parameter);
    return it != mNumbers.end() ? it->second : nullptr;
}

// Runs the leave check and then the enter check for the given field, as if focus had left it and
// come back. It returns false and does nothing when the widget is not one of the number fields.
// The search is linear over mNumbers.
bool SystemEditorPanel::recheckField(const QWidget* field) {
    for (const auto& [parameter, edit] : mNumbers) {
        if (edit == field) {
            leaveNumber(parameter);
            enterNumber(parameter);
            return true;
        }
    }
    return false;
}

void SystemEditorPanel::enterNumber(int parameter) {
    // collect runs first, so the editor's field check sees every field as it was typed.
    collect();
    mEditor.enterField(parameter);
}

void SystemEditorPanel::leaveNumber(int parameter) {
    collect();
    mEditor.leaveField(parameter);
    // The check may also have changed other fields (efficiency and amps of a new power).
    showNumbers();
    // The duty-cycle parameters are taken to lie from timeParameter(1) to
    // flowParameter(DutyCyclePoints). Leaving any of those fields also shows the duty cycle again;
    // leaving other fields does not.
    if (parameter >= timeParameter(1) && parameter <= flowParameter(DutyCyclePoints)) {
        showDutyCycle();
    }
}

void SystemEditorPanel::showNumbers() {
    const EditorValues& v = mEditor.values();
    for (const auto& [parameter, edit] : mNumbers) {
        // Only changed texts are set, because setText moves the cursor and clears the field's undo
        // history.
        if (edit->text() != v.text(parameter)) {
            edit->setText(v.text(parameter));
        }
    }
}

// Copies every widget into the editor's values and overwrites what they held; nothing is checked
// here.
void SystemEditorPanel::collect() {
    EditorValues& v = mEditor.values();
    for (const auto& [parameter, edit] : mNumbers) {
        v.text(parameter) = edit->text();
    }
    v.systemName = mName->text();
    // An empty type list leaves the stored type as it was.
    if (mAppType->count() > 0) {
        v.applicationType = SelectedCode(mAppType, -1);
    }
    // A list with nothing selected reads as code 0; the editor needs to know it is no choice.
    for (auto [list, code] : {std::pair{mFanFlowControl, &v.fanFlowControl},
                              std::pair{mPumpFlowControl, &v.pumpFlowControl}}) {
        *code = list->currentIndex() < 0 ? -1 : SelectedCode(list, -1);
    }
    // When neither hours radio is checked, the value reads as hours per day. When neither
    // incentive radio is checked, it reads as one-time.
    v.hoursPerYear = mYearSelect2->isChecked();
    v.incentiveUnit = SelectedCode(mIncentiveUnit, 0);
    v.incentiveOneTime = !mIncentiveYearly->isChecked();
    // No voltage selected (index -1) is stored as 0. The voltage is kept by its position in the
    // list, not by its code.
    v.voltage = std::max(0, mVoltage->currentIndex());
    for (std::size_t i = 0; i < mPeak.size(); ++i) {
        v.alternateRate[i] = mPeak[i]->isChecked();
        v.rowLabel[i] = mRowLabel[i]->currentText();
    }
}

// Fills every widget from the editor's values. setChecked, setCurrentIndex and setText do not
// raise the clicked, buttonClicked, activated or textEdited signals the handlers use, so loading a
// system emits no edited; only the row labels need a blocker.
void SystemEditorPanel::showValues() {
    const EditorValues& v = mEditor.values();
    showNumbers();
    mName->setText(v.systemName);
    SelectCode(mAppType, v.applicationType);
    // A code the list does not offer shows no choice rather than the previous system's.
    mFanFlowControl->setCurrentIndex(IndexOfCode(mFanFlowControl, v.fanFlowControl));
    mPumpFlowControl->setCurrentIndex(IndexOfCode(mPumpFlowControl, v.pumpFlowControl));
    // Both radios are set explicitly, so the choice matches the value in either direction.
    mYearSelect1->setChecked(!v.hoursPerYear);
    mYearSelect2->setChecked(v.hoursPerYear);
    showHoursPanels(v.hoursPerYear);
    SelectCode(mIncentiveUnit, v.incentiveUnit);
    mIncentiveOneTime->setChecked(v.incentiveOneTime);
    mIncentiveYearly->setChecked(!v.incentiveOneTime);
    SelectIndex(mVoltage, v.voltage);
    for (std::size_t i = 0; i < mPeak.size(); ++i) {
        mPeak[i]->setChecked(v.alternateRate[i]);
        const QSignalBlocker quiet(mRowLabel[i]);
        mRowLabel[i]->setEditText(v.rowLabel[i]);
    }
    // The panels follow the type that was just selected. The duty cycle is then checked again so
    // that the totals and the chart match the loaded rows.
    showApplicationPanels();
    mEditor.checkDutyCycle(true);
    showDutyCycle();
}

void SystemEditorPanel::showDutyCycle() {
    // This shows mEditor.dutyCycle() as it stands and runs no check of its own.
    const DutyCycleCheck& check = mEditor.dutyCycle();
    mTotal->setText(check.totalText);
    QPalette palette = mTotal->palette();
    palette.setColor(QPalette::WindowText, colourOf(check.totalColour));
    mTotal->setPalette(palette);
    mDuplicate->setText(check.duplicateLabel);
    // The chart is built only while the duty-cycle feature is on. dutyCycleChecked is emitted
    // either way.
    if (featurePanels(mSwitches).dutyCycle) {
        DisplayContext context;
        context.decimalSeparator = decimalSeparator();
        context.thousandSeparator = thousandSeparator();
        context.switches = &mSwitches;
        // A new chart replaces any chart still pending, so a hidden view draws only the latest one
        // when it is next shown.
        mPendingDutyChart =
            editorDutyChart(dutyCycleRows(mEditor.values()), check.barColour, context);
        drawPendingDutyChart();
    }
    emit dutyCycleChecked();
}

void SystemEditorPanel::drawPendingDutyChart() {
    // While the view is hidden the chart stays pending, and eventFilter calls this method again
    // when the view is shown.
    if (!mPendingDutyChart || !mDutyChartView->isVisible()) {
        return;
    }
    showChart(*mDutyChartView, *mPendingDutyChart);
    mPendingDutyChart.reset();
    // A small chart: the frame around it gives its plot the room of the time labels.
    if (QChart* chart = mDutyChartView->chart()) {
        // The margins are set after showChart, on the chart the view holds once showChart has run.
        // Margins of 2 pixels and a layout without margins leave the plot as much room as
        // possible.
        chart->setMargins(QMargins(2, 2, 2, 2));
        chart->layout()->setContentsMargins(0, 0, 0, 0);
    }
}

bool SystemEditorPanel::eventFilter(QObject* watched, QEvent* event) {
    // The event is passed on in every case, so the view still handles its own Show.
    if (watched == mDutyChartView && event->type() == QEvent::Show) {
        drawPendingDutyChart();
    }
    return QWidget::eventFilter(watched, event);
}

void SystemEditorPanel::showApplicationPanels() {
    // A type-dependent panel also needs its feature switch where one exists. The fixed-pressure
    // panel follows the type alone.
    const ApplicationPanels shown = mEditor.applicationPanels();
    const FeaturePanels panels = featurePanels(mSwitches);
    mFanFlowControl->setVisible(shown.fanFlowControl);
    mPumpFlowControl->setVisible(shown.pumpFlowControl);
    mFlowControlPanel->setVisible(shown.flowControlPanel && panels.flowControl);
    mMinimumHeadPanel->setVisible(shown.minimumHeadPanel && panels.minimumHead);
    mFixedPressurePanel->setVisible(shown.fixedPressurePanel);
    // The caption's mnemonic reaches the list that is shown.
    if (auto* caption = findChild<QLabel*>(QStringLiteral("lblStp3_EditSyst_FlowType"))) {
        caption->setBuddy(shown.pumpFlowControl ? mPumpFlowControl : mFanFlowControl);
    }
    for (QLabel* label : mWetBulb) {
        label->setVisible(shown.wetBulbCaptions);
    }
    mWetBulbHeading->setVisible(shown.wetBulbCaptions);
}

// Exactly one of the two hour panels is visible.
void SystemEditorPanel::showHoursPanels(bool perYear) {
    mHrs1->setVisible(!perYear);
    mHrs2->setVisible(perYear);
}

void SystemEditorPanel::setUnits(const QString& currency, bool powerInKw, bool metricUnits) {
    // mCurrencySymbol and mPowerInKw are stored first because fillIncentiveUnits builds its texts
    // from them. Entries of mCurrency that are still null are skipped.
    mCurrencySymbol = currency;
    mPowerInKw = powerInKw;
    for (QLabel* label : mCurrency) {
        if (label != nullptr) {
            label->setText(currency);
        }
    }
    mPowerUnit->setText(powerInKw ? QStringLiteral("kW") : QStringLiteral("HP"));
    mMinimumHeadUnit->setText(metricUnits ? QStringLiteral("kPa") : QStringLiteral("ft.wg."));
    fillIncentiveUnits();
}

void SystemEditorPanel::setCustomCurveTitles(const QString& custom1, const QString& custom2) {
    mCustom1 = custom1;
    mCustom2 = custom2;
    fillFlowControlLists();
}

void SystemEditorPanel::fillFlowControlLists() {
    for (const auto& [list, type] :
         {std::pair{mFanFlowControl, static_cast<int>(ApplicationFan)},
          std::pair{mPumpFlowControl, static_cast<int>(ApplicationPump)}}) {
        // The selected code is read before the clear and restored afterwards, with -1 when nothing
        // is selected. A code the new list no longer offers leaves the list with no choice.
        // Signals are blocked, so the refill emits nothing and triggers no handler.
        const int selected = SelectedCode(list, -1);
        const QSignalBlocker quiet(list);
        list->clear();
        for (const CodeItem& item : flowControlItems(type, mCustom1, mCustom2, mSwitches)) {
            AddCodedItem(list, item.text, item.code);
        }
        list->setCurrentIndex(IndexOfCode(list, selected));
    }
}

void SystemEditorPanel::fillIncentiveUnits() {
    // Code 0 is per kW or per HP, and code 1 is per system. The selected code is kept across the
    // refill. For example, if code 1 was selected and RebatePerSystem is switched off, only code 0
    // is added; if SelectCode leaves nothing selected, the first item is chosen.
    const int selected = SelectedCode(mIncentiveUnit, 0);
    const QSignalBlocker quiet(mIncentiveUnit);
    mIncentiveUnit->clear();
    AddCodedItem(mIncentiveUnit,
                 mCurrencySymbol + QLatin1Char('/') +
                     (mPowerInKw ? QStringLiteral("kW") : QStringLiteral("HP")),
                 0);
    if (!mSwitches.IsSwitchOff(FeatureSwitch::RebatePerSystem)) {
        AddCodedItem(mIncentiveUnit, mCurrencySymbol + QStringLiteral("/system"), 1);
    }
    SelectCode(mIncentiveUnit, selected);
    if (mIncentiveUnit->currentIndex() < 0) {
        mIncentiveUnit->setCurrentIndex(0);
    }
}
