#pragma once
// The system editor of Step 3 (pnlStp3_EditSyst): every input of one drive system. The
// panel keeps its controls equal to the editor's values and forwards each event to the
// SystemEditor, which checks ranges, derives motor values and checks the duty cycle; the
// panel then shows what the editor decided.

#include "ChartDescription.h"
#include "FieldFilters.h"
#include "UiFields.h"

#include <QWidget>

#include <array>
#include <map>

class QButtonGroup;
class QChartView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SystemEditor;
struct FeaturePanels;
class FeatureSwitches;

class SystemEditorPanel : public QWidget {
    Q_OBJECT
public:
    SystemEditorPanel(SystemEditor& editor, const FeatureSwitches& switches,
                      QWidget* parent = nullptr);

    // The editor's values into every control (after a load, a show or a restore), with the
    // type's panels, the hours panel and the duty-cycle labels.
    void showValues();
    // Every control into the editor's values.
    void collect();
    // The duty-cycle labels after the editor's last check.
    void showDutyCycle();
    // The panels the selected application type shows (flow-control lists, minimum head,
    // wet-bulb captions).
    void showApplicationPanels();

    // Currency labels, the power unit beside the motor power and in the incentive unit list,
    // and the unit of the minimum head.
    void setUnits(const QString& currency, bool powerInKw, bool metricUnits);
    // The names of the two custom control curves in the flow-control lists.
    void setCustomCurveTitles(const QString& custom1, const QString& custom2);

    // The duty-cycle chart (DutyChart), redrawn from the rows by every duty-cycle check
    // shown, in the bar colour of the check: at once while the chart is in view, else when
    // it comes into view, so loading and showing systems with the editor hidden draws nothing.
    QWidget* dutyChart() const { return mDutyChart; }
    QChartView* dutyChartView() const { return mDutyChartView; }
    QLineEdit* numberField(int parameter) const;
    // The duty-cycle "Graph" button is offered in single-system projects only.
    void setGraphButtonVisible(bool visible);
    // A number field that still has the focus is checked as if it were left and entered
    // again, so a request that reads the fields (a mnemonic, Escape, the close box) never
    // takes an unchecked number. False when the field is none of the panel's numbers.
    bool recheckField(const QWidget* field);

signals:
    void edited();                       // the user changed a value
    void dutyCycleChecked();             // the duty-cycle labels changed; the chart follows
    void hoursModeChanged(bool perYear); // YearSelect1 / YearSelect2
    void applicationTypeChanged(int code);
    void graphRequested(); // the duty-cycle "Graph" button

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawPendingDutyChart();
    // The panel's five sections, each built and wired in one part.
    QGroupBox* buildSystemSection(const FeaturePanels& panels);
    QGroupBox* buildHoursSection();
    QGroupBox* buildMotorSection(const FeaturePanels& panels);
    QGroupBox* buildDriveSection(const FeaturePanels& panels);
    QGroupBox* buildDutyCycleSection(const FeaturePanels& panels);

    void addNumber(QWidget* panel, int row, int parameter, const QString& caption, QWidget* unit,
                   const QString& accessibleName = {});
    void enterNumber(int parameter);
    void leaveNumber(int parameter);
    void showNumbers();
    void fillFlowControlLists();
    void fillIncentiveUnits();
    void showHoursPanels(bool perYear);
    // "Import Logged Data…": the rows (and the hours, when asked) of a trend log.
    void importLoggedData();

    // Goes before the fields: no focus notice reaches a panel being taken down.
    FocusWatch mFocusEntered{FocusWatch::On::Entered};
    FocusWatch mFocusLeft{FocusWatch::On::Left};
    SystemEditor& mEditor;
    const FeatureSwitches& mSwitches;
    std::map<int, QLineEdit*> mNumbers; // by parameter
    QLineEdit* mName = nullptr;         // SystemIndentification
    QComboBox* mAppType = nullptr;
    QWidget* mFlowControlPanel = nullptr;
    QComboBox* mFanFlowControl = nullptr;
    QComboBox* mPumpFlowControl = nullptr;
    QWidget* mMinimumHeadPanel = nullptr;
    QWidget* mFixedPressurePanel = nullptr;
    QLabel* mMinimumHeadUnit = nullptr; // MinHeadExt
    QRadioButton* mYearSelect1 = nullptr;
    QRadioButton* mYearSelect2 = nullptr;
    QWidget* mHrs1 = nullptr;
    QWidget* mHrs2 = nullptr;
    QLabel* mPowerUnit = nullptr; // Power_Label_01
    QComboBox* mVoltage = nullptr;
    QComboBox* mIncentiveUnit = nullptr;
    QRadioButton* mIncentiveOneTime = nullptr;
    QRadioButton* mIncentiveYearly = nullptr;
    std::array<QLabel*, 4> mCurrency{}; // Curr_05, Curr_06, Curr_07, motor price unit
    std::array<QCheckBox*, 10> mPeak{};
    std::array<QComboBox*, 10> mRowLabel{};
    std::array<QLabel*, 10> mWetBulb{};
    QLabel* mFlowHeading = nullptr;
    QLabel* mWetBulbHeading = nullptr;
    QLabel* mTotal = nullptr;     // TotalDutyCycle
    QLabel* mDuplicate = nullptr; // DuplicateLabel
    QPushButton* mGraph = nullptr;
    QWidget* mDutyChart = nullptr;
    QChartView* mDutyChartView = nullptr;
    std::optional<std::optional<ChartDescription>> mPendingDutyChart; // not yet drawn
    QString mCurrencySymbol = QStringLiteral("$");
    bool mPowerInKw = false;
    QString mCustom1;
    QString mCustom2;
};
