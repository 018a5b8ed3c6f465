#include "Mult.h"

#include "CLogo.h"
#include "QfnCurveKinds.h"
#include "QfnEnergyFeatures.h"
#include "QfnMessageService.h"
#include "QfnShared.h"
#include "QfnUiHelper.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

constexpr int kNumberFieldWidth = 80;
constexpr int kMemoLength = 240;
constexpr int kCustomTitleLength = 25;
constexpr int kCurrencyLength = 3;
constexpr int kCo2DescriptionLength = 12;
constexpr int kCoalFactor = FirstCo2FactorParameter + 1;

QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// Digits, both separators; keys that type nothing (backspace, arrows) pass anyway.
QString numberKeys() {
    return DecimalKeys() + thousandSeparator();
}

QFrame* makePanel(const char* name) {
    auto* panel = new QFrame;
    panel->setObjectName(text(name));
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    return panel;
}

QLabel* makePageHeading(const QString& caption) {
    auto* heading = new QLabel(caption);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    return heading;
}

QLabel* makeLabel(const QString& caption, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new QLabel(caption);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QRadioButton* makeRadio(QButtonGroup* group, const char* name, const QString& caption, int code) {
    auto* radio = new QRadioButton(caption);
    radio->setObjectName(text(name));
    group->addButton(radio, code);
    return radio;
}

// Row height of the curve columns, so the flow labels line up with the fields.
int rowHeight() {
    return QLineEdit().sizeHint().height();
}

// Until the project window provides its picture: where the report's blocks go.
QPixmap reportLayoutSketch() {
    QPixmap sketch(170, 220);
    sketch.fill(Qt::white);
    QPainter painter(&sketch);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, sketch.width() - 1, sketch.height() - 1);
    const auto block = [&painter](const QRect& r, const QString& caption) {
        painter.drawRect(r);
        painter.drawText(r, Qt::AlignCenter, caption);
    };
    block({10, 10, 60, 26}, QStringLiteral("Logo"));
    block({10, 42, 70, 40}, QStringLiteral("#1"));
    block({90, 42, 70, 40}, QStringLiteral("#2"));
    block({10, 88, 150, 30}, QStringLiteral("#3"));
    for (int y = 128; y < 210; y += 10) {
        painter.drawLine(10, y, 160, y);
    }
    return sketch;
}

} // namespace

TMultip::TMultip(TQfnPreferences& preferences, const TQfnFeatureSwitches& switches,
                 TQfnMessageService& messages, QWidget* parent)
    : QDialog(parent), mPreferences(preferences), mMessages(messages) {
    setObjectName(QStringLiteral("Multip"));
    setWindowTitle(QStringLiteral("Program Setup"));
    mLogoWindow = new TCLg(this);

    mPages = new QTabWidget;
    mPages->setObjectName(QStringLiteral("PageControl1"));
    const std::array<std::pair<QWidget*, const char*>, 5> pages{{
        {buildPreferencesPage(), "ctsPreferences"},
        {buildEfficiencySetupPage(), "ctsEfficiencySetup"},
        {buildCustomEfficiencyPage(), "ctsCustomEfficiency"},
        {buildCarbonFootprintPage(), "ctsCarbonFootprint"},
        {buildReportLayoutPage(), "ctsReportLayout"},
    }};
    const std::array<const char*, 5> captions{"Preferences", "Efficiency Setup",
                                              "Custom Efficiency", "Carbon Footprint",
                                              "Report Layout"};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i].first->setObjectName(text(pages[i].second));
        mPages->addTab(pages[i].first, text(captions[i]));
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPages);
    layout->addWidget(buildButtons());

    applyFeatureSwitches(switches);
    mPages->setCurrentIndex(PreferencesPage);
}

// --- Building the pages ---

QCheckBox* TMultip::addFlag(const char* name, const char* caption,
                            bool TQfnPreferenceValues::*member) {
    auto* box = new QCheckBox(text(caption));
    box->setObjectName(text(name));
    mFlags.emplace_back(box, member);
    return box;
}

QLineEdit* TMultip::addText(const char* name, int maxLength,
                            QString TQfnPreferenceValues::*member) {
    auto* edit = new QLineEdit;
    edit->setObjectName(text(name));
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
    }
    mTexts.emplace_back(edit, member);
    return edit;
}

QLabel* TMultip::addHeading(const char* name, const char* caption) {
    auto* heading = new QLabel(text(caption));
    heading->setObjectName(text(name));
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    mHeadings.push_back(heading);
    return heading;
}

QLineEdit* TMultip::addNumberField(int n, const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setFixedWidth(kNumberFieldWidth);
    edit->setAlignment(Qt::AlignRight);
    // The coal factor has never had a key filter: letters typed there fall back to the
    // default when the field is left.
    if (n != kCoalFactor) {
        edit->installEventFilter(new QfnKeyFilter(numberKeys, edit));
    }
    if (TQfnParameterTable::IsValidNumber(n)) {
        mNumberFields[static_cast<std::size_t>(n)] = edit;
    }
    return edit;
}

QWidget* TMultip::buildPreferencesPage() {
    auto* options = makePanel("pnlOptions");
    auto* optionRows = new QVBoxLayout(options);
    QCheckBox* welcome = addFlag("L1", "Welcome message", &TQfnPreferenceValues::L1);
    welcome->setToolTip(QStringLiteral("Show welcome message during startup"));
    welcome->hide();
    QCheckBox* introduction =
        addFlag("L2", "Project introduction screen", &TQfnPreferenceValues::L2);
    introduction->setToolTip(
        QStringLiteral("Show project introduction screen when a new project is started"));
    optionRows->addWidget(welcome);
    optionRows->addWidget(introduction);
    optionRows->addWidget(
        addFlag("L3", "Display payback values per year cumulative", &TQfnPreferenceValues::L3));
    optionRows->addWidget(
        addFlag("L4", "Automatic power unit selection kW / MW ", &TQfnPreferenceValues::L4));
    optionRows->addWidget(addFlag("L50", "Check for updates", &TQfnPreferenceValues::L50));
    auto* proxy = new QLabel(QStringLiteral("<a href=\"proxy\">Use Proxy Server</a>"));
    proxy->setObjectName(QStringLiteral("lblUseProxyServer"));
    connect(proxy, &QLabel::linkActivated, this, [this] { emit proxySettingsRequested(); });
    optionRows->addWidget(proxy);

    auto* power = makePanel("pnlPowerUnits");
    auto* powerRows = new QVBoxLayout(power);
    mPowerUnit = new QButtonGroup(this);
    powerRows->addWidget(addHeading("lblPowerUnits", "Power Units"));
    powerRows->addWidget(makeRadio(mPowerUnit, "Kw", QStringLiteral("kW"), 1));
    powerRows->addWidget(makeRadio(mPowerUnit, "Hp", QStringLiteral("HP"), 0));

    auto* units = makePanel("pnlUnitSystem");
    auto* unitRows = new QVBoxLayout(units);
    mUnitSystem = new QButtonGroup(this);
    unitRows->addWidget(addHeading("lblUnitSystem", "Measurement / Weight / Pressure Units"));
    unitRows->addWidget(
        makeRadio(mUnitSystem, "Metric", QStringLiteral("Metric Units (cm, m, kg, ton, Pa)"), 1));
    unitRows->addWidget(
        makeRadio(mUnitSystem, "English",
                  QStringLiteral("Imperial / English Units (inch, ft, lb, ton, in.wg)"), 0));

    auto* currency = makePanel("pnlCurrency");
    auto* currencyRows = new QGridLayout(currency);
    mCurrency = new QButtonGroup(this);
    currencyRows->addWidget(addHeading("lblCurrency", "Currency"), 0, 0, 1, 3);
    currencyRows->addWidget(makeRadio(mCurrency, "Cur001", QStringLiteral("€, Euro"), 0), 1, 0);
    currencyRows->addWidget(makeRadio(mCurrency, "Cur002", QStringLiteral("$, Dollar"), 1), 2, 0);
    currencyRows->addWidget(makeRadio(mCurrency, "Cur003", QStringLiteral("£, Pound Sterling"), 2),
                            3, 0);
    currencyRows->addWidget(
        makeRadio(mCurrency, "Cur004", QStringLiteral("User defined currency:"), 3), 4, 0);
    QLineEdit* custom =
        addText("CurrCustom", kCurrencyLength, &TQfnPreferenceValues::CustomCurrency);
    custom->setFixedWidth(kNumberFieldWidth / 2);
    currencyRows->addWidget(custom, 4, 1);
    currencyRows->addWidget(makeLabel(QStringLiteral("(Max 3)")), 4, 2);
    currencyRows->setColumnStretch(2, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(power);
    right->addWidget(units);
    right->addWidget(currency);
    right->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(options);
    left->addStretch(1);

    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    return page;
}

QWidget* TMultip::buildCurvePanel(const char* panelName, const char* headingName,
                                  const char* heading, int kind) {
    auto* panel = makePanel(panelName);
    auto* rows = new QVBoxLayout(panel);
    QLabel* title = addHeading(headingName, heading);
    title->setFixedHeight(rowHeight());
    rows->addWidget(title);
    const TQfnCurveKind* curve = FindCurveKind(kind);
    for (int p = 1; curve != nullptr && p <= CurvePointCount; ++p) {
        const int n = CurveParameter(*curve, p);
        rows->addWidget(addNumberField(n, mPreferences.Parameters().FieldName(n)));
    }
    rows->addStretch(1);
    return panel;
}

QWidget* TMultip::buildEfficiencySetupPage() {
    auto* drive = makePanel("pnlVfd");
    auto* driveRows = new QGridLayout(drive);
    QLabel* driveHeading = addHeading("lblVfdInverter", "VFD / Inverter");
    driveHeading->setFixedHeight(rowHeight());
    driveRows->addWidget(driveHeading, 0, 0, 1, 2);
    driveRows->addWidget(addNumberField(11, mPreferences.Parameters().FieldName(11)), 1, 0);
    driveRows->addWidget(makeLabel(QStringLiteral("%")), 1, 1);
    // The drive has one efficiency for every flow; its other nine fields stay hidden.
    for (int p = 2; p <= CurvePointCount; ++p) {
        auto* hidden =
            addNumberField(0, QStringLiteral("VfdE") + QString::number(CurveFlowPercent(p)));
        hidden->hide();
        driveRows->addWidget(hidden, p, 0);
        mHiddenDriveFields.push_back(hidden);
    }
    driveRows->setRowStretch(CurvePointCount + 1, 1);

    auto* flow = makePanel("pnlFlow");
    auto* flowRows = new QVBoxLayout(flow);
    auto* flowHeading = makeLabel(QStringLiteral("Flow"), Qt::AlignRight);
    flowHeading->setFixedHeight(rowHeight());
    flowRows->addWidget(flowHeading);
    for (int p = 1; p <= CurvePointCount; ++p) {
        auto* percent =
            makeLabel(QString::number(CurveFlowPercent(p)) + QLatin1Char('%'), Qt::AlignRight);
        percent->setFixedHeight(rowHeight());
        flowRows->addWidget(percent);
    }
    flowRows->addStretch(1);

    QPushButton* reset =
        resetButton("btnEfficiencySetupReset", "Reset efficiency values to default.",
                    [this] { mPreferences.ResetEfficiencySetup(); });

    auto* columns = new QHBoxLayout;
    columns->addWidget(drive);
    columns->addSpacing(12);
    columns->addWidget(flow);
    columns->addWidget(buildCurvePanel("pnlOutletDamper", "lblOutletDamper", "Outlet Damper", 4));
    columns->addWidget(buildCurvePanel("pnlInletVane", "lblInletVane", "Inlet Vane", 2));
    columns->addWidget(
        buildCurvePanel("pnlThrottlingValve", "lblThrottlingValve", "Throttling Valve", 5));
    columns->addStretch(1);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(makePageHeading(QStringLiteral("Efficiency Setup")));
    layout->addLayout(columns, 1);
    layout->addWidget(reset, 0, Qt::AlignRight);
    return page;
}

QWidget* TMultip::buildCustomPanel(int number) {
    const bool first = number == 1;
    auto* panel = makePanel(first ? "pnlCustomControl1" : "pnlCustomControl2");
    auto* grid = new QGridLayout(panel);
    grid->addWidget(first ? addHeading("lblCustomControl1", "Custom Control 1")
                          : addHeading("lblCustomControl2", "Custom Control 2"),
                    0, 0, 1, 2);
    QCheckBox* selected =
        first ? addFlag("Cust1Select", "Selected", &TQfnPreferenceValues::Custom1Selected)
              : addFlag("Cust2Select", "Selected", &TQfnPreferenceValues::Custom2Selected);
    selected->setToolTip(QStringLiteral("Click here to select custom control method"));
    selected->hide();
    grid->addWidget(selected, 0, 2);

    QLineEdit* title =
        first ? addText("CustomTitle1", kCustomTitleLength, &TQfnPreferenceValues::Custom1Title)
              : addText("CustomTitle2", kCustomTitleLength, &TQfnPreferenceValues::Custom2Title);
    title->setToolTip(QStringLiteral("Enter custom control title here"));
    grid->addWidget(makeLabel(QStringLiteral("Title:")), 1, 0);
    grid->addWidget(title, 1, 1, 1, 2);
    grid->addWidget(makeLabel(QStringLiteral("Flow"), Qt::AlignRight), 2, 0);
    grid->addWidget(makeLabel(QStringLiteral("Efficiency"), Qt::AlignRight), 2, 1);

    const TQfnCurveKind* curve = FindCurveKind(first ? FlowControlCustom1 : FlowControlCustom2);
    for (int p = 1; curve != nullptr && p <= CurvePointCount; ++p) {
        const int n = CurveParameter(*curve, p);
        grid->addWidget(
            makeLabel(QString::number(CurveFlowPercent(p)) + QLatin1Char('%'), Qt::AlignRight),
            p + 2, 0);
        grid->addWidget(addNumberField(n, mPreferences.Parameters().FieldName(n)), p + 2, 1,
                        Qt::AlignRight);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(CurvePointCount + 3, 1);
    return panel;
}

// A page's "&Reset": the fields are taken in first so edits on other pages survive.
QPushButton* TMultip::resetButton(const char* name, const char* hint, std::function<void()> reset) {
    auto* button = new QPushButton(QStringLiteral("&Reset"));
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, reset = std::move(reset)] {
        collectFields();
        reset();
        showFields();
    });
    return button;
}

QWidget* TMultip::buildCustomEfficiencyPage() {
    QPushButton* reset =
        resetButton("btnCustomEfficiencyReset", "Reset custom efficiency values to default.",
                    [this] { mPreferences.ResetCustomEfficiency(); });

    auto* columns = new QHBoxLayout;
    columns->addWidget(buildCustomPanel(1));
    columns->addWidget(buildCustomPanel(2));

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(makePageHeading(QStringLiteral("Efficiency Setup")));
    layout->addLayout(columns, 1);
    layout->addWidget(reset, 0, Qt::AlignRight);
    return page;
}

QWidget* TMultip::buildCarbonFootprintPage() {
    auto* emissions = makePanel("pnlCarbonEmissions");
    auto* grid = new QGridLayout(emissions);
    mCo2Source = new QButtonGroup(this);
    grid->addWidget(addHeading("lblCarbonEmissions", "Carbon Emissions"), 0, 0, 1, 2);
    mWeightLabel = new QLabel;
    mWeightLabel->setObjectName(QStringLiteral("WeightLabel"));
    auto* perKwh = new QHBoxLayout;
    perKwh->addWidget(mWeightLabel);
    perKwh->addWidget(makeLabel(QStringLiteral("of CO2 produced per kWh")));
    perKwh->addStretch(1);
    grid->addLayout(perKwh, 0, 2);

    struct Source {
        const char* radio;
        const char* caption;
        int code;
        int parameter;
    };
    constexpr std::array<Source, 4> sources{{
        {"Cfp01", "Coal", 0, FirstCo2FactorParameter + 1},
        {"Cfp02", "Natural Gas", 1, FirstCo2FactorParameter + 2},
        {"Cfp03", "Oil", 2, FirstCo2FactorParameter + 3},
        {"Cfp04", "User Defined", 3, FirstCo2FactorParameter},
    }};
    int row = 1;
    for (const Source& source : sources) {
        grid->addWidget(makeRadio(mCo2Source, source.radio, text(source.caption), source.code), row,
                        0);
        QLineEdit* factor =
            addNumberField(source.parameter, mPreferences.Parameters().FieldName(source.parameter));
        factor->installEventFilter(this); // leaving it clamps
        grid->addWidget(factor, row, 2, Qt::AlignLeft);
        ++row;
    }
    grid->addWidget(addText("CfpDes", kCo2DescriptionLength, &TQfnPreferenceValues::Co2Description),
                    row - 1, 1);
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
        resetButton("btnCarbonFootprintReset", "Reset carbon footprint values to default.",
                    [this] { mPreferences.ResetCarbonFactors(); });

    auto* notesHeading = makeLabel(QStringLiteral("Important Notes: "));
    QFont bold = notesHeading->font();
    bold.setBold(true);
    notesHeading->setFont(bold);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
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
    return page;
}

QWidget* TMultip::buildReportLayoutPage() {
    const auto makeMemo = [this](const char* name, const char* hint) {
        auto* memo = new QPlainTextEdit;
        memo->setObjectName(text(name));
        memo->setToolTip(text(hint));
        memo->setTabChangesFocus(true);
        connect(memo, &QPlainTextEdit::textChanged, this, [memo] {
            const QString typed = memo->toPlainText();
            if (typed.size() > kMemoLength) {
                memo->setPlainText(typed.left(kMemoLength));
                memo->moveCursor(QTextCursor::End);
            }
        });
        return memo;
    };
    mCompanyInfo = makeMemo("CompanyInfo", "Enter company address information");
    mPreparedBy = makeMemo("PrBy", "Enter your information here");

    mReportPicture = new QLabel;
    mReportPicture->setObjectName(QStringLiteral("imgReptLayt_Logo"));
    mReportPicture->setAlignment(Qt::AlignCenter);
    mReportPicture->setPixmap(reportLayoutSketch());

    auto* texts = new QVBoxLayout;
    texts->addWidget(makeLabel(QStringLiteral("Company Address Information:")));
    texts->addWidget(mCompanyInfo);
    texts->addWidget(makeLabel(QStringLiteral("Prepared By:")));
    texts->addWidget(mPreparedBy);

    auto* picture = new QVBoxLayout;
    picture->addWidget(mReportPicture);
    picture->addWidget(makeLabel(QStringLiteral("#3: Indicates customer information.")));
    picture->addStretch(1);

    auto* logo = makePanel("pnlCustLogo");
    auto* logoGrid = new QGridLayout(logo);
    mLogoFileName = addText("LogoFileN", 0, &TQfnPreferenceValues::LogoFileName);
    mLogoFileName->setToolTip(QStringLiteral("Filename to your logo"));
    auto* select = new QPushButton(QStringLiteral("&View / Select Company Logo"));
    select->setObjectName(QStringLiteral("btnSelectLogo"));
    select->setAutoDefault(false);
    connect(select, &QPushButton::clicked, this, &TMultip::selectLogo);
    auto* clear = new QPushButton(QStringLiteral("&Clear"));
    clear->setObjectName(QStringLiteral("btnClearLogo"));
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, &TMultip::clearLogo);
    logoGrid->addWidget(makeLabel(QStringLiteral("Custom Logo Filename:")), 0, 0);
    logoGrid->addWidget(mLogoFileName, 0, 1, 1, 2);
    logoGrid->addWidget(select, 1, 1);
    logoGrid->addWidget(clear, 1, 2);
    logoGrid->addWidget(makeLabel(QStringLiteral("Your company logo will be displayed / printed \n"
                                                 "in the upper left section on the report "
                                                 "(above block #1).")),
                        2, 0, 1, 3);
    logoGrid->setColumnStretch(1, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(texts, 1);
    top->addLayout(picture);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addWidget(logo);
    return page;
}

QWidget* TMultip::buildButtons() {
    mActiveCaption = new QLabel(QStringLiteral("Active Project Settings"));
    mActiveCaption->setObjectName(QStringLiteral("lblActiveProjectSettings"));
    QFont font = mActiveCaption->font();
    font.setBold(true);
    mActiveCaption->setFont(font);
    QPalette red = mActiveCaption->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    mActiveCaption->setPalette(red);
    mActiveCaption->hide();

    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mActiveCaption);
    row->addStretch(1);
    const auto addButton = [row](const char* name, const char* caption) {
        auto* button = new QPushButton(text(caption));
        button->setObjectName(text(name));
        button->setAutoDefault(false);
        row->addWidget(button);
        return button;
    };
    connect(addButton("btnGoBack", "&Go Back"), &QPushButton::clicked, this,
            [this] { PreviousVisiblePage(mPages); });
    connect(addButton("btnNextPage", "&Next Page"), &QPushButton::clicked, this,
            [this] { NextVisiblePage(mPages); });
    connect(addButton("btnOk", "&Ok"), &QPushButton::clicked, this, &TMultip::accept);
    connect(addButton("btnCancel", "&Cancel"), &QPushButton::clicked, this, &TMultip::reject);
    return bar;
}

void TMultip::applyFeatureSwitches(const TQfnFeatureSwitches& switches) {
    const auto hide = [this](const char* name) {
        if (auto* w = findChild<QWidget*>(text(name))) {
            w->hide();
        }
    };
    if (switches.IsSwitchOff(1)) {
        hide("L50");
        hide("lblUseProxyServer");
    }
    if (switches.IsSwitchOff(27)) {
        hide("L3");
    }
    const bool noDrive = switches.IsSwitchOff(6);
    const bool noVane = switches.IsSwitchOff(15);
    const bool noDamper = switches.IsSwitchOff(26);
    const bool noValve = switches.IsSwitchOff(34);
    if (noDrive) {
        hide("pnlVfd");
    }
    if (noVane) {
        hide("pnlInletVane");
    }
    if (noDamper) {
        hide("pnlOutletDamper");
    }
    if (noValve) {
        hide("pnlThrottlingValve");
    }
    if (noVane && noDamper && noValve) {
        hide("pnlFlow");
        if (noDrive) {
            mPages->setTabVisible(EfficiencySetupPage, false);
        }
    }
    if (switches.IsSwitchOff(5)) {
        mPages->setTabVisible(CustomEfficiencyPage, false);
    }
    if (switches.IsSwitchOff(30)) {
        hide("pnlCustLogo");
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
    if (load) {
        mPreferences.LoadForShowing();
    }
    showFields();
    showActiveProjectLook();
    if (!ShowPage(mPages, page)) {
        ShowPage(mPages, PreferencesPage);
    }
    return exec() == QDialog::Accepted;
}

void TMultip::SetReportLayoutPicture(const QPixmap& picture) {
    mReportPicture->setPixmap(picture);
}

void TMultip::accept() {
    collectFields();
    const bool changed = mPreferences.Save();
    QDialog::accept();
    if (changed && mPreferences.ActiveProjectSettings()) {
        emit projectSettingsChanged();
    }
}

void TMultip::reject() {
    collectFields();
    QDialog::reject();
}

void TMultip::collectFields() {
    TQfnSetupFields& fields = mPreferences.Fields();
    for (const auto& [box, member] : mFlags) {
        fields.*member = box->isChecked();
    }
    for (const auto& [edit, member] : mTexts) {
        fields.*member = edit->text();
    }
    // No radio checked reads as the default choice.
    fields.PowerInKw = mPowerUnit->checkedId() == 1;
    fields.Metric = mUnitSystem->checkedId() == 1;
    fields.Currency =
        mCurrency->checkedId() < 0 ? TQfnPreferenceValues{}.Currency : mCurrency->checkedId();
    fields.Co2Source =
        mCo2Source->checkedId() < 0 ? TQfnPreferenceValues{}.Co2Source : mCo2Source->checkedId();
    fields.CompanyInfo = mCompanyInfo->toPlainText();
    fields.PreparedBy = mPreparedBy->toPlainText();
    for (std::size_t n = 0; n < mNumberFields.size(); ++n) {
        if (mNumberFields[n] != nullptr) {
            fields.FieldText[n] = mNumberFields[n]->text();
        }
    }
}

void TMultip::showFields() {
    const TQfnSetupFields& fields = mPreferences.Fields();
    for (const auto& [box, member] : mFlags) {
        box->setChecked(fields.*member);
    }
    for (const auto& [edit, member] : mTexts) {
        edit->setText(fields.*member);
    }
    const auto check = [](QButtonGroup* group, int code) {
        if (QAbstractButton* button = group->button(code)) {
            button->setChecked(true);
        }
    };
    check(mPowerUnit, fields.PowerInKw ? 1 : 0);
    check(mUnitSystem, fields.Metric ? 1 : 0);
    check(mCurrency, fields.Currency);
    check(mCo2Source, fields.Co2Source);
    mCompanyInfo->setPlainText(fields.CompanyInfo);
    mPreparedBy->setPlainText(fields.PreparedBy);
    for (std::size_t n = 0; n < mNumberFields.size(); ++n) {
        if (mNumberFields[n] != nullptr) {
            mNumberFields[n]->setText(fields.FieldText[n]);
        }
    }
    for (QLineEdit* hidden : mHiddenDriveFields) {
        hidden->setText(fields.FieldText[11]);
    }
    // The unit in force: a unit system chosen here counts only after "&Ok".
    mWeightLabel->setText(mPreferences.WeightLabel());
}

void TMultip::showActiveProjectLook() {
    const bool active = mPreferences.ActiveProjectSettings();
    mActiveCaption->setVisible(active);
    QPalette highlighted;
    highlighted.setColor(QPalette::WindowText,
                         mActiveCaption->palette().color(QPalette::WindowText));
    for (QLabel* heading : mHeadings) {
        // An empty palette hands the heading back to the window's own colours.
        heading->setPalette(active ? highlighted : QPalette());
    }
}

// --- Factor fields ---

bool TMultip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Focus that goes to another window or a popup has not left the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (int n = FirstCo2FactorParameter; n < FirstCo2FactorParameter + Co2FactorCount;
                 ++n) {
                if (mNumberFields[static_cast<std::size_t>(n)] == watched) {
                    leaveFactorField(n);
                    break;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMultip::leaveFactorField(int n) {
    QLineEdit* edit = mNumberFields[static_cast<std::size_t>(n)];
    TQfnSetupFields& fields = mPreferences.Fields();
    const bool edited = edit->isModified();
    fields.FieldText[static_cast<std::size_t>(n)] = edit->text();
    if (mPreferences.LeaveFactorField(n).Clamped) {
        mMessages.Beep();
    }
    edit->setText(fields.FieldText[static_cast<std::size_t>(n)]);
    if (edited && mPreferences.ActiveProjectSettings()) {
        emit projectSettingsChanged();
    }
}

void TMultip::storeFactorFields() {
    TQfnSetupFields& fields = mPreferences.Fields();
    for (int n = FirstCo2FactorParameter; n < FirstCo2FactorParameter + Co2FactorCount; ++n) {
        fields.FieldText[static_cast<std::size_t>(n)] =
            mNumberFields[static_cast<std::size_t>(n)]->text();
    }
    mPreferences.StoreFactorFieldsInParameters();
}

void TMultip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
        storeFactorFields();
    }
    QDialog::changeEvent(event);
}

void TMultip::hideEvent(QHideEvent* event) {
    storeFactorFields();
    QDialog::hideEvent(event);
}

// --- Company logo ---

void TMultip::selectLogo() {
    QString fileName = mLogoFileName->text();
    if (mLogoWindow->ShowModal(fileName)) {
        mLogoFileName->setText(fileName);
        mLogoFileName->setToolTip(fileName);
    }
}

void TMultip::clearLogo() {
    mLogoFileName->clear();
    mLogoFileName->setToolTip(QString());
}
