/*
 * Builds the Carbon Footprint page: four CO2 sources as radio buttons, each with a factor field
 * for its parameter, plus a description field and two hidden labels. Fields move to and from
 * SetupFields through SetupPage's field handling, with the chosen source added here. When focus
 * leaves a factor field, its text goes into the model's fields, the model clamps it or sets the
 * default, and the result is shown again, with a beep when clamped. storeFactorFields, called by
 * the window, copies all four texts and has the model turn them into parameter values.
 */
#include "SetupCarbonFootprintPage.h"

#include "MessageService.h"
#include "UiFields.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Typed descriptions are limited; a project file may bring longer ones.
constexpr int kCo2DescriptionLength = 12;

// code is the value stored as Co2Source; parameter is the factor field's parameter number.
struct Source {
    const char* radio;
    const char* caption;
    int code;
    int parameter;
};
// User Defined, code 3, takes FirstCo2FactorParameter itself (38), while coal, gas and oil take 39
// to 41, matching the header's factor order.
constexpr std::array<Source, 4> kSources{{
    {"Cfp01", "Coal", 0, FirstCo2FactorParameter + 1},
    {"Cfp02", "Natural Gas", 1, FirstCo2FactorParameter + 2},
    {"Cfp03", "Oil", 2, FirstCo2FactorParameter + 3},
    {"Cfp04", "User Defined", 3, FirstCo2FactorParameter},
}};
// The coal factor has never had a key filter: letters typed there fall back to the
// default when the field is left.
constexpr int kCoalFactor = FirstCo2FactorParameter + 1;

// Maps parameters 38 to 41 to indexes 0 to 3, so coal's 39 is index 1; there is no range check,
// and callers pass only factor parameters.
std::size_t factorIndex(int n) {
    return static_cast<std::size_t>(n - FirstCo2FactorParameter);
}

} // namespace

SetupCarbonFootprintPage::SetupCarbonFootprintPage(UserPreferences& preferences,
                                                   MessageService& messages, QWidget* parent)
    : SetupPage(preferences, parent), mMessages(messages), mCo2Source(new QButtonGroup(this)) {
    auto* emissions = makePanel("pnlCarbonEmissions");
    auto* grid = new QGridLayout(emissions);
    grid->addWidget(addHeading("lblCarbonEmissions", "Carbon Emissions"), 0, 0, 1, 2);
    mWeightLabel = new QLabel;
    mWeightLabel->setObjectName(QStringLiteral("WeightLabel"));
    auto* perKwh = new QHBoxLayout;
    perKwh->addWidget(mWeightLabel);
    perKwh->addWidget(makeLabel(QStringLiteral("of CO2 produced per kWh")));
    perKwh->addStretch(1);
    grid->addLayout(perKwh, 0, 2);

    int row = 1;
    for (const Source& source : kSources) {
        grid->addWidget(
            makeRadio(mCo2Source, source.radio, QString::fromLatin1(source.caption), source.code),
            row, 0);
        QLineEdit* factor = addNumberField(
            source.parameter, source.parameter == kCoalFactor ? Keys::Any : Keys::Number);
        const int n = source.parameter;
        // n is captured by value, so each field checks its own parameter when focus leaves it.
        mFocusLeft.watch(factor, [this, n] { leaveFactorField(n); });
        mFactorFields[factorIndex(n)] = factor;
        grid->addWidget(factor, row, 2, Qt::AlignLeft);
        ++row;
    }
    // Placed in row - 1, the last source row, which is beside User Defined.
    QLineEdit* description = addText("CfpDes", &PreferenceValues::Co2Description);
    limitTyping(description, kCo2DescriptionLength);
    grid->addWidget(description, row - 1, 1);
    grid->setColumnStretch(2, 1);

    // Texts the results and the report take from this page.
    auto* co2Label = new QLabel(QStringLiteral(
        "Carbon Dioxide (CO2) savings estimation based on electricity produced from"));
    co2Label->setObjectName(QStringLiteral("Co2Label"));
    co2Label->hide();
    auto* tons = new QLabel(QStringLiteral("Ton(s)"));
    tons->setObjectName(QStringLiteral("WeightLabelTons"));
    tons->hide();

    QPushButton* reset =
        addResetButton("btnCarbonFootprintReset", "Reset carbon footprint values to default.");

    auto* notesHeading = makeLabel(QStringLiteral("Important Notes: "));
    QFont bold = notesHeading->font();
    bold.setBold(true);
    notesHeading->setFont(bold);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makePageHeading(QStringLiteral("Carbon Footprint Calculation")));
    layout->addWidget(makeLabel(QStringLiteral(
        "Calculate Carbon Dioxide (CO2) savings based on electricity produced from:")));
    layout->addWidget(emissions);
    layout->addWidget(co2Label);
    layout->addWidget(tons);
    layout->addSpacing(8);
    layout->addWidget(notesHeading);
    layout->addWidget(makeLabel(QStringLiteral(
        "Carbon emissions default conversion data is based on fuel type in Lbs of CO2 for USA.")));
    layout->addWidget(makeLabel(QStringLiteral("Weight unit based on selection in preferences.")));
    layout->addStretch(1);
    layout->addWidget(reset, 0, Qt::AlignRight);
}

void SetupCarbonFootprintPage::showFields(const SetupFields& fields) {
    SetupPage::showFields(fields);
    checkCode(mCo2Source, fields.Co2Source);
    // The unit in force: a unit system chosen on the Preferences page counts only after
    // "&Ok".
    mWeightLabel->setText(preferences().WeightLabel());
}

void SetupCarbonFootprintPage::collectFields(SetupFields& fields) const {
    SetupPage::collectFields(fields);
    // The second argument is the empty store's default source, 0 (coal).
    fields.Co2Source = checkedCode(mCo2Source, PreferenceValues{}.Co2Source);
}

void SetupCarbonFootprintPage::reset() {
    // Only the model's factor fields change; the window then shows them on every page.
    preferences().ResetCarbonFactors();
}

QLineEdit* SetupCarbonFootprintPage::factorField(int n) const {
    return mFactorFields[factorIndex(n)];
}

void SetupCarbonFootprintPage::leaveFactorField(int n) {
    QLineEdit* edit = factorField(n);
    SetupFields& fields = preferences().Fields();
    // Read before setText below, because setText clears the modified flag.
    const bool edited = edit->isModified();
    // The typed text goes into the model first, because LeaveFactorField reads and rewrites the
    // field text there.
    fields.FieldText[static_cast<std::size_t>(n)] = edit->text();
    if (preferences().LeaveFactorField(n).Clamped) {
        mMessages.Beep();
    }
    // Shows the text the model left, either formatted, clamped or the default.
    edit->setText(fields.FieldText[static_cast<std::size_t>(n)]);
    // Only a field the user typed in counts as a change, and only in active-project mode.
    if (edited && preferences().ActiveProjectSettings()) {
        emit projectSettingsChanged();
    }
}

void SetupCarbonFootprintPage::storeFactorFields() {
    SetupFields& fields = preferences().Fields();
    for (int n = FirstCo2FactorParameter; n < FirstCo2FactorParameter + Co2FactorCount; ++n) {
        // Taken from the controls directly, so a value typed in a field that focus has not yet
        // left is included.
        fields.FieldText[static_cast<std::size_t>(n)] = factorField(n)->text();
    }
    preferences().StoreFactorFieldsInParameters();
}
