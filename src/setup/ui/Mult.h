#pragma once
// The Program Setup window: five pages over UserPreferences. It shows the model's fields,
// collects the controls back into them and leaves every rule (clamping, formats, what a
// project being open keeps out of the settings store) to the model. Each page is its own
// class; the window holds them, the buttons below them and the feature switches' say on
// what is shown.

#include "ParameterTable.h"
#include "UserPreferences.h"

#include <QDialog>

#include <array>

class QLabel;
class QPixmap;
class QTabWidget;
class SetupCarbonFootprintPage;
class SetupPage;
class SetupReportLayoutPage;
class TCLg;
class FeatureSwitches;
class MessageService;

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
    static constexpr int PageCount = ReportLayoutPage + 1;

    TMultip(UserPreferences& preferences, const FeatureSwitches& switches, MessageService& messages,
            QWidget* parent = nullptr);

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
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool showModalOn(Page page, bool load);
    QWidget* buildButtons();
    void applyFeatureSwitches(const FeatureSwitches& switches);

    // Controls into the model's fields and back, over every page.
    void collectFields();
    void showFields();
    void resetPage(SetupPage* page);
    void showActiveProjectLook();

    UserPreferences& mPreferences;
    TCLg* mLogoWindow = nullptr;
    QTabWidget* mPages = nullptr;
    QLabel* mActiveCaption = nullptr;
    std::array<SetupPage*, PageCount> mPageWidgets{};
    SetupCarbonFootprintPage* mCarbonFootprint = nullptr;
    SetupReportLayoutPage* mReportLayout = nullptr;
};
