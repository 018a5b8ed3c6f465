#pragma once
// Step 2 of the project window: the utility, its rates, the demand charge, the project's
// utility rebate and the demand unit. The numbers are checked by the system editor when a
// field is left, and every system of the project takes them.

#include "FieldFilters.h"
#include "UiFields.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class SystemEditor;
class FeatureSwitches;

class UtilityPage : public QWidget {
    Q_OBJECT
public:
    UtilityPage(SystemEditor& editor, const FeatureSwitches& switches, QWidget* parent = nullptr);

    // The editor's values into the controls, and back.
    void showValues();
    void collect();
    void setCurrency(const QString& symbol);
    // A number field that still has the focus is checked as if it were left and entered
    // again, so a request that reads the fields (a mnemonic, Escape, the close box) never
    // takes an unchecked number. False when the field is none of the page's numbers.
    bool recheckField(const QWidget* field);

signals:
    void edited(); // the user changed a value
    // "Restore" put the default utility values into the editor; the demand-charge rebate
    // among them is a field of the system editor, which shows them too.
    void restored();

private:
    QLineEdit* numberField(int parameter) const;
    void leaveNumber(int parameter);

    SystemEditor& mEditor;
    QLineEdit* mUtilityName = nullptr;
    std::array<QLineEdit*, 4> mNumbers{}; // parameters 4, 5, 6, 7
    std::array<QLabel*, 4> mCurrency{};   // Curr_01 .. Curr_04
    QRadioButton* mOneTime = nullptr;     // Incentive01
    QRadioButton* mYearly = nullptr;      // Incentive02
    QComboBox* mDemandUnit = nullptr;     // KvaKw
    FocusWatch mFocusEntered{FocusWatch::On::Entered};
    FocusWatch mFocusLeft{FocusWatch::On::Left};
};
