/*
 * Builds the preferences page. Its flags and the custom currency symbol are bound through
 * SetupPage, while the power unit, unit system and currency are radio groups whose ids are codes.
 * showFields turns the PowerInKw and Metric booleans into codes 1 or 0 and checks Currency's code
 * directly. collectFields reads them back, using PreferenceValues' defaults when a group has
 * nothing checked.
 */
#include "SetupPreferencesPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int kCurrencyLength = 3;
constexpr int kCurrencyFieldWidth = 40;
} // namespace

// The three groups are made in the initialiser list, with the page as their parent, so they exist
// before the body's makeRadio calls add buttons to them.
SetupPreferencesPage::SetupPreferencesPage(UserPreferences& preferences, QWidget* parent)
    : SetupPage(preferences, parent), mPowerUnit(new QButtonGroup(this)),
      mUnitSystem(new QButtonGroup(this)), mCurrency(new QButtonGroup(this)) {
    auto* options = makePanel("pnlOptions");
    auto* optionRows = new QVBoxLayout(options);
    QCheckBox* welcome = addFlag("L1", "Welcome message", &PreferenceValues::L1);
    welcome->setToolTip(QStringLiteral("Show welcome message during startup"));
    // Hidden, but bound like the other flags, so its stored value survives show and collect.
    welcome->hide();
    QCheckBox* introduction = addFlag("L2", "Project introduction screen", &PreferenceValues::L2);
    introduction->setToolTip(
        QStringLiteral("Show project introduction screen when a new project is started"));
    optionRows->addWidget(welcome);
    optionRows->addWidget(introduction);
    optionRows->addWidget(
        addFlag("L3", "Display payback values per year cumulative", &PreferenceValues::L3));
    optionRows->addWidget(
        addFlag("L4", "Automatic power unit selection kW / MW ", &PreferenceValues::L4));
    optionRows->addWidget(addFlag("L50", "Check for updates", &PreferenceValues::L50));
    auto* proxy = new QLabel(QStringLiteral("<a href=\"proxy\">Use Proxy Server</a>"));
    proxy->setObjectName(QStringLiteral("lblUseProxyServer"));
    // Clicking the link only emits proxySettingsRequested; the page itself does nothing with it.
    connect(proxy, &QLabel::linkActivated, this, &SetupPreferencesPage::proxySettingsRequested);
    optionRows->addWidget(proxy);

    auto* power = makePanel("pnlPowerUnits");
    auto* powerRows = new QVBoxLayout(power);
    powerRows->addWidget(addHeading("lblPowerUnits", "Power Units"));
    // The ids follow the mapping in showFields: kW is 1 for PowerInKw true, HP is 0.
    powerRows->addWidget(makeRadio(mPowerUnit, "Kw", QStringLiteral("kW"), 1));
    powerRows->addWidget(makeRadio(mPowerUnit, "Hp", QStringLiteral("HP"), 0));

    auto* units = makePanel("pnlUnitSystem");
    auto* unitRows = new QVBoxLayout(units);
    unitRows->addWidget(addHeading("lblUnitSystem", "Measurement / Weight / Pressure Units"));
    unitRows->addWidget(
        makeRadio(mUnitSystem, "Metric", QStringLiteral("Metric Units (cm, m, kg, ton, Pa)"), 1));
    // Metric is 1 and English is 0, matching fields.Metric ? 1 : 0.
    unitRows->addWidget(
        makeRadio(mUnitSystem, "English",
                  QStringLiteral("Imperial / English Units (inch, ft, lb, ton, in.wg)"), 0));

    auto* currency = makePanel("pnlCurrency");
    auto* currencyRows = new QGridLayout(currency);
    currencyRows->addWidget(addHeading("lblCurrency", "Currency"), 0, 0, 1, 3);
    // Currency ids 0 to 3 are stored in fields.Currency as they stand, so "User defined currency"
    // is code 3.
    currencyRows->addWidget(makeRadio(mCurrency, "Cur001", QStringLiteral("€, Euro"), 0), 1, 0);
    currencyRows->addWidget(makeRadio(mCurrency, "Cur002", QStringLiteral("$, Dollar"), 1), 2, 0);
    currencyRows->addWidget(makeRadio(mCurrency, "Cur003", QStringLiteral("£, Pound Sterling"), 2),
                            3, 0);
    currencyRows->addWidget(
        makeRadio(mCurrency, "Cur004", QStringLiteral("User defined currency:"), 3), 4, 0);
    // Only three characters of the symbol are ever kept, so the field may cut what it shows.
    QLineEdit* custom = addText("CurrCustom", &PreferenceValues::CustomCurrency);
    custom->setMaxLength(kCurrencyLength);
    custom->setFixedWidth(kCurrencyFieldWidth);
    currencyRows->addWidget(custom, 4, 1);
    currencyRows->addWidget(makeLabel(QStringLiteral("(Max 3)")), 4, 2);
    // Stretching the caption column keeps the radios and the 40-pixel symbol field at their own
    // widths.
    currencyRows->setColumnStretch(2, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(power);
    right->addWidget(units);
    right->addWidget(currency);
    right->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(options);
    left->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
}

void SetupPreferencesPage::showFields(const SetupFields& fields) {
    SetupPage::showFields(fields);
    // A Currency value with no matching radio, such as 4, leaves the currency group as it was.
    checkCode(mPowerUnit, fields.PowerInKw ? 1 : 0);
    checkCode(mUnitSystem, fields.Metric ? 1 : 0);
    checkCode(mCurrency, fields.Currency);
}

void SetupPreferencesPage::collectFields(SetupFields& fields) const {
    SetupPage::collectFields(fields);
    // A default-constructed PreferenceValues supplies the fallbacks. For example, with no currency
    // radio checked, Currency becomes defaults.Currency.
    const PreferenceValues defaults;
    // Comparing with 1 turns the code back into a boolean: kW gives true, HP gives false.
    fields.PowerInKw = checkedCode(mPowerUnit, defaults.PowerInKw ? 1 : 0) == 1;
    fields.Metric = checkedCode(mUnitSystem, defaults.Metric ? 1 : 0) == 1;
    fields.Currency = checkedCode(mCurrency, defaults.Currency);
}
