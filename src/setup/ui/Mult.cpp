/*
 * Builds the Program Setup dialog from five page widgets over one shared UserPreferences, hides
 * controls and tabs that the feature switches turn off, and moves data between the controls and
 * the model's SetupFields. Each showing may load the model, pushes the fields into every page,
 * marks active-project mode and runs exec. Ok collects every page and calls Save; Cancel collects
 * without saving. A page's reset collects first, lets the page reset the model, then refreshes
 * every page. When the window is hidden or deactivated, the carbon-footprint page hands its factor
 * fields to the parameter table.
 */
#include "Mult.h"

#include "ButtonBar.h"
#include "CLogo.h"
#include "FeatureSwitches.h"
#include "QfnUiHelper.h"
#include "SetupCarbonFootprintPage.h"
#include "SetupCustomEfficiencyPage.h"
#include "SetupEfficiencyPage.h"
#include "SetupPreferencesPage.h"
#include "SetupReportLayoutPage.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdint>
#include <initializer_list>

namespace {

// Packs switch numbers into a mask with bit n for switch n, so {1, 3} gives binary 1010, which is
// 10; a number must be below 64 for the shift to be defined.
constexpr std::uint64_t switchSet(std::initializer_list<int> switches) {
    std::uint64_t set = 0;
    for (const int n : switches) {
        set |= std::uint64_t{1} << n;
    }
    return set;
}

// What the feature switches take out of the window: a control (by objectName) or a page
// is hidden when every switch of its set is off.
struct HiddenBySwitches {
    std::uint64_t switchesOff;
    const char* control; // nullptr: the page's tab is hidden
    int page;
};

using namespace FeatureSwitch;
// One combined set, so pnlFlow goes only when all three flow-control switches are off.
constexpr std::uint64_t kAllFlowCurves = switchSet({InletVane, OutletDamper, ThrottlingValve});
constexpr auto kHiddenBySwitches = std::to_array<HiddenBySwitches>({
    {switchSet({AutomaticUpdate}), "L50", 0},
    {switchSet({AutomaticUpdate}), "lblUseProxyServer", 0},
    {switchSet({CumulativePayback}), "L3", 0},
    {switchSet({DriveEfficiencySetup}), "pnlVfd", 0},
    {switchSet({InletVane}), "pnlInletVane", 0},
    {switchSet({OutletDamper}), "pnlOutletDamper", 0},
    {switchSet({ThrottlingValve}), "pnlThrottlingValve", 0},
    // The flow column goes with the last curve beside it, the page with the drive as well.
    {kAllFlowCurves, "pnlFlow", 0},
    {kAllFlowCurves | switchSet({DriveEfficiencySetup}), nullptr, TMultip::EfficiencySetupPage},
    {switchSet({CustomCurves}), nullptr, TMultip::CustomEfficiencyPage},
    {switchSet({CompanyLogo}), "pnlCustLogo", 0},
});

// Looks only at switches 0 to SwitchCount - 1; any set bit whose switch is on makes the result
// false, and an empty set gives true.
bool allOff(const FeatureSwitches& switches, std::uint64_t set) {
    for (int n = 0; n < FeatureSwitches::SwitchCount; ++n) {
        if ((set >> n & 1U) != 0 && !switches.IsSwitchOff(n)) {
            return false;
        }
    }
    return true;
}

} // namespace

TMultip::TMultip(UserPreferences& preferences, const FeatureSwitches& switches,
                 MessageService& messages, QWidget* parent)
    : QDialog(parent), mPreferences(preferences) {
    setObjectName(QStringLiteral("Multip"));
    setWindowTitle(QStringLiteral("Program Setup"));
    // Owned by this dialog; the Report Layout page and LogoWindow share this one instance.
    mLogoWindow = new TCLg(this);

    auto* preferencesPage = new SetupPreferencesPage(preferences);
    connect(preferencesPage, &SetupPreferencesPage::proxySettingsRequested, this,
            &TMultip::proxySettingsRequested);
    mCarbonFootprint = new SetupCarbonFootprintPage(preferences, messages);
    connect(mCarbonFootprint, &SetupCarbonFootprintPage::projectSettingsChanged, this,
            &TMultip::projectSettingsChanged);
    mReportLayout = new SetupReportLayoutPage(preferences, *mLogoWindow);
    // The order must match the Page enum and the names array, since index i gives both the tab
    // position and the page's names.
    mPageWidgets = {preferencesPage, new SetupEfficiencyPage(preferences),
                    new SetupCustomEfficiencyPage(preferences), mCarbonFootprint, mReportLayout};

    struct PageName {
        const char* objectName;
        const char* caption;
    };
    constexpr std::array<PageName, PageCount> names{{
        {"ctsPreferences", "Preferences"},
        {"ctsEfficiencySetup", "Efficiency Setup"},
        {"ctsCustomEfficiency", "Custom Efficiency"},
        {"ctsCarbonFootprint", "Carbon Footprint"},
        {"ctsReportLayout", "Report Layout"},
    }};
    mPages = new QTabWidget;
    mPages->setObjectName(QStringLiteral("PageControl1"));
    for (std::size_t i = 0; i < mPageWidgets.size(); ++i) {
        SetupPage* page = mPageWidgets[i];
        page->setObjectName(QString::fromLatin1(names[i].objectName));
        mPages->addTab(page, QString::fromLatin1(names[i].caption));
        // The page is captured, so each page's reset request reaches resetPage with that page.
        connect(page, &SetupPage::resetRequested, this, [this, page] { resetPage(page); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPages);
    layout->addWidget(buildButtons());

    // Applied after every page exists, so findChild can reach controls by object name on any page;
    // hidden tabs keep their indexes.
    applyFeatureSwitches(switches);
    mPages->setCurrentIndex(PreferencesPage);
}

QWidget* TMultip::buildButtons() {
    // Shown only in active-project mode; its red becomes the colour of the page headings in
    // showActiveProjectLook.
    mActiveCaption = new QLabel(QStringLiteral("Active Project Settings"));
    mActiveCaption->setObjectName(QStringLiteral("lblActiveProjectSettings"));
    QFont font = mActiveCaption->font();
    font.setBold(true);
    mActiveCaption->setFont(font);
    QPalette red = mActiveCaption->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    mActiveCaption->setPalette(red);
    mActiveCaption->hide();

    auto* bar = new ButtonBar;
    bar->addWidget(mActiveCaption);
    bar->addStretch();
    bar->addPageButtons(mPages);
    connect(bar->addButton("btnOk", QStringLiteral("&Ok")), &QPushButton::clicked, this,
            &TMultip::accept);
    connect(bar->addButton("btnCancel", QStringLiteral("&Cancel")), &QPushButton::clicked, this,
            &TMultip::reject);
    return bar;
}

void TMultip::applyFeatureSwitches(const FeatureSwitches& switches) {
    for (const HiddenBySwitches& rule : kHiddenBySwitches) {
        if (!allOff(switches, rule.switchesOff)) {
            continue;
        }
        if (rule.control == nullptr) {
            mPages->setTabVisible(rule.page, false);
        } else if (auto* control = findChild<QWidget*>(QString::fromLatin1(rule.control))) {
            control->hide();
        }
    }
}

// --- Showing and closing ---

bool TMultip::ShowModalOnPreferences() {
    return showModalOn(PreferencesPage, true);
}

bool TMultip::ShowModalOnReportLayout() {
    return showModalOn(ReportLayoutPage, false);
}

bool TMultip::showModalOn(Page page, bool load) {
    // Only the Preferences entry loads; the Report Layout entry shows the fields as they stand,
    // including edits kept from a cancelled showing.
    if (load) {
        mPreferences.LoadForShowing();
    }
    showFields();
    showActiveProjectLook();
    // When ShowPage returns false for the requested page, the Preferences page is shown instead.
    if (!ShowPage(mPages, page)) {
        ShowPage(mPages, PreferencesPage);
    }
    return exec() == QDialog::Accepted;
}

void TMultip::SetReportLayoutPicture(const QPixmap& picture) {
    mReportLayout->setPicture(picture);
}

void TMultip::accept() {
    // The controls go into the fields first, because Save takes its values from them; the signal
    // follows the close, and only when Save reported a change in active-project mode.
    collectFields();
    const bool changed = mPreferences.Save();
    QDialog::accept();
    if (changed && mPreferences.ActiveProjectSettings()) {
        emit projectSettingsChanged();
    }
}

void TMultip::reject() {
    // Collected even on cancel so the fields keep the edits; without Save the values in force stay
    // unchanged.
    collectFields();
    QDialog::reject();
}

void TMultip::collectFields() {
    for (const SetupPage* page : mPageWidgets) {
        page->collectFields(mPreferences.Fields());
    }
}

void TMultip::showFields() {
    for (SetupPage* page : mPageWidgets) {
        page->showFields(mPreferences.Fields());
    }
}

// A page's "&Reset": the fields are taken in first so edits on other pages survive.
void TMultip::resetPage(SetupPage* page) {
    // Collect, reset, then show: the reset changes only the model's fields, and showFields puts
    // them back into every page.
    collectFields();
    page->reset();
    showFields();
}

void TMultip::showActiveProjectLook() {
    const bool active = mPreferences.ActiveProjectSettings();
    mActiveCaption->setVisible(active);
    // A fresh palette that carries only the caption's red text colour.
    QPalette highlighted;
    highlighted.setColor(QPalette::WindowText,
                         mActiveCaption->palette().color(QPalette::WindowText));
    for (const SetupPage* page : mPageWidgets) {
        for (QLabel* heading : page->headings()) {
            // An empty palette hands the heading back to the window's own colours.
            heading->setPalette(active ? highlighted : QPalette());
        }
    }
}

// --- Leaving the window: the factor fields reach the parameter table ---

void TMultip::changeEvent(QEvent* event) {
    // Fires when the visible dialog loses activation, so the factor texts reach the parameter
    // table without the window being closed.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
        mCarbonFootprint->storeFactorFields();
    }
    QDialog::changeEvent(event);
}

void TMultip::hideEvent(QHideEvent* event) {
    // Hiding covers Ok, Cancel and the close button alike.
    mCarbonFootprint->storeFactorFields();
    QDialog::hideEvent(event);
}
