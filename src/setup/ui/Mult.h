#pragma once
// The Program Setup window: five pages over TQfnPreferences. It shows the model's fields,
// collects the controls back into them and leaves every rule (clamping, formats, what a
// project being open keeps out of the settings store) to the model.

#include "TQfnParameterTable.h"
#include "TQfnPreferences.h"

#include <QDialog>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TCLg;
class TQfnFeatureSwitches;
class TQfnMessageService;

class TMultip : public QDialog {
    Q_OBJECT
public:
    // Page indexes of `PageControl1`; pages that feature switches leave out keep their
    // index with their tab hidden.
    enum Page {
        PreferencesPage,
        EfficiencySetupPage,
        CustomEfficiencyPage,
        CarbonFootprintPage,
        ReportLayoutPage
    };

    TMultip(TQfnPreferences& preferences, const TQfnFeatureSwitches& switches,
            TQfnMessageService& messages, QWidget* parent = nullptr);

    // The main window's "Program Setup": loads for showing, then shows the window modally
    // on the Preferences page. True when the user pressed "&Ok".
    bool ShowModalOnPreferences();
    // The project window's "&Edit Report": modal on the Report Layout page, no loading.
    bool ShowModalOnReportLayout();

    // The illustration of the report's blocks, which the project window provides.
    void SetReportLayoutPicture(const QPixmap& picture);
    // The logo window "&View / Select Company Logo" shows.
    TCLg& LogoWindow() { return *mLogoWindow; }

public slots:
    // "&Ok": the model's Save, then the window closes.
    void accept() override;
    // "&Cancel", Escape and the close button: nothing is saved; the fields keep the edits
    // so that, with a project open, the window shows them again.
    void reject() override;

signals:
    // A setting stored with the open project changed: the program marks the project as
    // modified. Only emitted while the window edits an open project's settings.
    void projectSettingsChanged();
    // "Use Proxy Server": the automatic update owns the proxy settings.
    void proxySettingsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool showModalOn(Page page, bool load);
    QWidget* buildPreferencesPage();
    QWidget* buildEfficiencySetupPage();
    QWidget* buildCustomEfficiencyPage();
    QWidget* buildCarbonFootprintPage();
    QWidget* buildReportLayoutPage();
    QWidget* buildButtons();
    QPushButton* resetButton(const char* name, const char* hint, std::function<void()> reset);
    QWidget* buildCurvePanel(const char* panelName, const char* headingName, const char* heading,
                             int kind);
    QWidget* buildCustomPanel(int number);
    QLineEdit* addNumberField(int n, const QString& name);
    QCheckBox* addFlag(const char* name, const char* text, bool TQfnPreferenceValues::*member);
    QLineEdit* addText(const char* name, int maxLength, QString TQfnPreferenceValues::*member);
    QLabel* addHeading(const char* name, const char* text);
    void applyFeatureSwitches(const TQfnFeatureSwitches& switches);

    // Controls into the model's fields and back.
    void collectFields();
    void showFields();
    void showActiveProjectLook();
    void leaveFactorField(int n);
    void storeFactorFields();
    void selectLogo();
    void clearLogo();

    TQfnPreferences& mPreferences;
    TQfnMessageService& mMessages;
    TCLg* mLogoWindow = nullptr;
    QTabWidget* mPages = nullptr;
    QLabel* mActiveCaption = nullptr;
    QLabel* mWeightLabel = nullptr;
    QLabel* mReportPicture = nullptr;
    QLineEdit* mLogoFileName = nullptr;
    QPlainTextEdit* mCompanyInfo = nullptr;
    QPlainTextEdit* mPreparedBy = nullptr;
    QButtonGroup* mPowerUnit = nullptr;
    QButtonGroup* mUnitSystem = nullptr;
    QButtonGroup* mCurrency = nullptr;
    QButtonGroup* mCo2Source = nullptr;
    // The edit fields by parameter number; the drive's other nine points are never shown.
    std::array<QLineEdit*, ParameterCount + 1> mNumberFields{};
    std::vector<QLineEdit*> mHiddenDriveFields;
    std::vector<std::pair<QCheckBox*, bool TQfnPreferenceValues::*>> mFlags;
    std::vector<std::pair<QLineEdit*, QString TQfnPreferenceValues::*>> mTexts;
    // Headings that turn red with the "Active Project Settings" caption.
    std::vector<QLabel*> mHeadings;
};
