/*
 * Builds Step 5 of the project window and turns its buttons into calls on the report port, the
 * message service and the page's signals. Each report button first emits reportStarting and then
 * passes the report port a ReportChoices that is read fresh from the widgets. The layout radios
 * and section boxes follow two rules kept in ReportChoices: detailsEnabled decides whether the
 * detail boxes can be used, and keepOneSection may correct a section click. The spreadsheet export
 * runs from the results source through the file chooser and a choice of format to an optional
 * overwrite question, and then to the CSV or workbook writer. Save, Save as and Edit Report only
 * emit their signals.
 */
#include "ReportPage.h"

#include "FeatureSwitches.h"
#include "MessageService.h"
#include "QfnShared.h"
#include "ReportCommand.h"
#include "ReportPort.h"
#include "ResultsCsv.h"
#include "ResultsWorkbook.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One caption per chart page, in page order: box i gets caption i and the object name G(i+1), and
// its checked state goes to charts[i] of the choices.
const std::array<const char*, ChartPageCount> ChartCaptions{
    "Payback",       "Duty Cycle",           "Power Required", "Annual Energy Usage",
    "CO2 Emissions", "Annual Energy Savings"};

// Only the row index of the chosen entry reaches ExportReport, so the position of each format here
// is what the port receives, from 0 for PDF to 6 for TIF.
const std::array<const char*, 7> ExportFormats{
    "PDF File (Adobe Acrobat Reader)", "RTF (MS-Word)",          "HTML File (Web Browser)",
    "GIF (Graphics Program)",          "BMP (Graphics Program)", "JPG (Graphics Program)",
    "TIF (Graphics Program)"};

const QString SpreadsheetTitle = QStringLiteral("Export Results to Spreadsheet");
// Kept as whole strings because exportSpreadsheet compares the filter the dialog hands back
// against CsvFilter by exact equality.
const QString WorkbookFilter =
    BuildFileFilter(QStringLiteral("Excel Workbook"), {QStringLiteral("xlsx")});
const QString CsvFilter = BuildFileFilter(QStringLiteral("CSV File"), {QStringLiteral("csv")});

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

ReportPage::ReportPage(ReportPort& reports, MessageService& messages,
                       const FeatureSwitches& switches, QWidget* parent)
    : QWidget(parent), mMessages(messages),
      mDutyCycleOffered(!switches.IsSwitchOff(FeatureSwitch::DutyCycle)) {
    auto* heading =
        new QLabel(QStringLiteral("View, Print or E-mail Energy Savings Estimation Report"), this);
    heading->setObjectName(QStringLiteral("lblStp5_Head"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // Scales the inherited size, so a 9 pt font becomes 11.7 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);

    // The report operations.
    auto* view =
        button(QStringLiteral("View Energy Savings Estimation Report"), "btnStp5_ViewRepo", this);
    auto* print =
        button(QStringLiteral("Print Energy Savings Estimation Report"), "btnStp5_PrntRepo", this);
    auto* exportReport =
        button(QStringLiteral("Export Energy Savings Estimation Report"), "btnStp5_ExptRepo", this);
    mExportFormat = new QComboBox(this);
    mExportFormat->setObjectName(QStringLiteral("ExportSelection"));
    mExportFormat->setToolTip(QStringLiteral("Select export format"));
    mExportFormat->setAccessibleName(QStringLiteral("Export format"));
    for (const char* format : ExportFormats) {
        mExportFormat->addItem(QLatin1String(format));
    }
    auto* email =
        button(QStringLiteral("E-mail Energy Savings Estimation Report"), "btnStp5_MailRepo", this);
    // The port is captured by reference, so it must outlive the page. reportStarting comes first
    // so the window can hand its values to the project before the port acts.
    connect(view, &QPushButton::clicked, this, [this, &reports] {
        emit reportStarting();
        reports.ViewReport(choices());
    });
    connect(print, &QPushButton::clicked, this, [this, &reports] {
        emit reportStarting();
        reports.PrintReport(choices());
    });
    connect(exportReport, &QPushButton::clicked, this, [this, &reports] {
        emit reportStarting();
        reports.ExportReport(mExportFormat->currentIndex(), choices());
    });
    connect(email, &QPushButton::clicked, this, [this, &reports] {
        emit reportStarting();
        reports.EmailReport(choices());
    });
    auto* spreadsheet = button(SpreadsheetTitle + QChar(0x2026), "btnStp5_ExptRslt", this);
    spreadsheet->setToolTip(QStringLiteral("The results of the project and of every system as an "
                                           "Excel workbook or a CSV table"));
    connect(spreadsheet, &QPushButton::clicked, this, &ReportPage::exportSpreadsheet);
    // The default chooser does not confirm overwrites, because exportSpreadsheet may add an
    // extension after the dialog closes and then asks about the final path itself.
    mChooseFile = [this](const QString& proposed, const QString& filters, QString& selected) {
        return QFileDialog::getSaveFileName(this, SpreadsheetTitle, proposed, filters, &selected,
                                            QFileDialog::DontConfirmOverwrite);
    };
    auto* operations = new QGridLayout;
    operations->addWidget(view, 0, 0);
    operations->addWidget(print, 1, 0);
    operations->addWidget(exportReport, 2, 0);
    operations->addWidget(mExportFormat, 2, 1);
    operations->addWidget(email, 3, 0);
    operations->addWidget(spreadsheet, 4, 0);
    // The empty third column takes all extra width, so the buttons and the format box keep their
    // size at the left.
    operations->setColumnStretch(2, 1);

    // The report choices.
    auto* layout = new QGroupBox(QStringLiteral("Report layout"), this);
    layout->setObjectName(QStringLiteral("grpStp5_RepoLayo"));
    mSummary = new QRadioButton(QStringLiteral("Energy Savings Estimation Page"), layout);
    mSummary->setObjectName(QStringLiteral("Page_R1"));
    mFull = new QRadioButton(QStringLiteral("Full Energy Savings Estimation Report"), layout);
    mFull->setObjectName(QStringLiteral("Page_R2"));
    auto* radios = new QButtonGroup(layout);
    radios->addButton(mSummary);
    radios->addButton(mFull);
    mSystemData = new QCheckBox(QStringLiteral("System Data"), layout);
    mSystemData->setObjectName(QStringLiteral("Page_R2b"));
    mChartPages = new QCheckBox(QStringLiteral("Chart Page(s)"), layout);
    mChartPages->setObjectName(QStringLiteral("Page_R2c"));
    // Columns 0 and 1 each have a minimum width of 20, which indents the section boxes under the
    // radios and the chart boxes one step further under Chart Page(s).
    auto* choices = new QGridLayout(layout);
    choices->addWidget(mSummary, 0, 0, 1, 3);
    choices->addWidget(mFull, 1, 0, 1, 3);
    choices->addWidget(mSystemData, 2, 1, 1, 2);
    choices->addWidget(mChartPages, 3, 1, 1, 2);
    for (int i = 0; i < ChartPageCount; ++i) {
        auto* box =
            new QCheckBox(QLatin1String(ChartCaptions[static_cast<std::size_t>(i)]), layout);
        box->setObjectName(QStringLiteral("G%1").arg(i + 1));
        choices->addWidget(box, 4 + i, 2);
        mCharts[static_cast<std::size_t>(i)] = box;
    }
    choices->setColumnMinimumWidth(0, 20);
    choices->setColumnMinimumWidth(1, 20);
    // A hidden duty-cycle box is also unchecked, so choices() reports that page as off.
    // showChoices can still check it, because it sets every chart box.
    if (!mDutyCycleOffered) {
        mCharts[DutyCycleChartPage - 1]->setChecked(false);
        mCharts[DutyCycleChartPage - 1]->hide();
    }
    // buttonToggled fires for both the button turned off and the one turned on. applyEnableRule
    // only sets enabled states, so running it twice does no harm.
    connect(radios, &QButtonGroup::buttonToggled, this, [this] { applyEnableRule(); });
    // clicked fires only on user action and not on setChecked, so showChoices and sectionClicked
    // can set these boxes without calling sectionClicked again.
    connect(mSystemData, &QCheckBox::clicked, this,
            [this] { sectionClicked(ReportSection::SystemData); });
    connect(mChartPages, &QCheckBox::clicked, this,
            [this] { sectionClicked(ReportSection::ChartPages); });

    auto* save = button(QStringLiteral("Save"), "btnStp5_Save", this);
    auto* saveAs = button(QStringLiteral("Save as..."), "btnStp5_SaveAs", this);
    auto* editReport = button(QStringLiteral("&Edit Report"), "btnStp5_EditRepo", this);
    connect(save, &QPushButton::clicked, this, &ReportPage::saveRequested);
    connect(saveAs, &QPushButton::clicked, this, &ReportPage::saveAsRequested);
    connect(editReport, &QPushButton::clicked, this, &ReportPage::editReportRequested);
    auto* files = new QHBoxLayout;
    files->addWidget(save);
    files->addWidget(saveAs);
    files->addWidget(editReport);
    files->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(operations, 3);
    columns->addWidget(layout, 2);

    auto* page = new QVBoxLayout(this);
    page->addWidget(heading);
    page->addLayout(columns);
    page->addLayout(files);
    page->addStretch();

    // Tab order follows the screen: the operations, then the radios, the section boxes, the chart
    // boxes in page order, and finally the file buttons.
    setTabOrder(view, print);
    setTabOrder(print, exportReport);
    setTabOrder(exportReport, mExportFormat);
    setTabOrder(mExportFormat, email);
    setTabOrder(email, spreadsheet);
    setTabOrder(spreadsheet, mSummary);
    setTabOrder(mSummary, mFull);
    setTabOrder(mFull, mSystemData);
    setTabOrder(mSystemData, mChartPages);
    QWidget* previous = mChartPages;
    for (QCheckBox* box : mCharts) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, save);
    setTabOrder(save, saveAs);
    setTabOrder(saveAs, editReport);
    // Neither radio is checked yet, so choices().fullReport is false here and the detail boxes get
    // whatever detailsEnabled gives for that.
    applyEnableRule();
}

void ReportPage::showChoices(const ReportChoices& c) {
    // Sets exactly one radio. A change emits buttonToggled, but the closing applyEnableRule also
    // covers the case where neither radio changed.
    mSummary->setChecked(!c.fullReport);
    mFull->setChecked(c.fullReport);
    mSystemData->setChecked(c.systemData);
    mChartPages->setChecked(c.chartPages);
    // Chart pages are numbered from 1, so page p belongs to box p - 1.
    for (int page = 1; page <= ChartPageCount; ++page) {
        mCharts[static_cast<std::size_t>(page - 1)]->setChecked(c.chart(page));
    }
    applyEnableRule();
}

ReportChoices ReportPage::choices() const {
    ReportChoices c;
    c.fullReport = mFull->isChecked();
    c.systemData = mSystemData->isChecked();
    c.chartPages = mChartPages->isChecked();
    for (std::size_t i = 0; i < mCharts.size(); ++i) {
        c.charts[i] = mCharts[i]->isChecked();
    }
    return c;
}

void ReportPage::applyEnableRule() {
    // The rule is taken from the whole current choices. Disabled boxes keep their checked state,
    // so it comes back when they are enabled again.
    const bool enabled = choices().detailsEnabled();
    mSystemData->setEnabled(enabled);
    mChartPages->setEnabled(enabled);
    for (QCheckBox* box : mCharts) {
        box->setEnabled(enabled);
    }
}

void ReportPage::sectionClicked(ReportSection clicked) {
    ReportChoices c = choices();
    // When keepOneSection reports a change to its copy of the choices, both section boxes are set
    // from the adjusted copy and ReportSectionMessage explains why.
    if (keepOneSection(c, clicked)) {
        mSystemData->setChecked(c.systemData);
        mChartPages->setChecked(c.chartPages);
        mMessages.Show(MessageService::Kind::Information, ReportSectionMessage, MessageService::Ok);
    }
}

void ReportPage::setSpreadsheetSource(SpreadsheetSource source) {
    mSpreadsheet = std::move(source);
}

void ReportPage::setSpreadsheetFileChooser(SpreadsheetFileChooser chooser) {
    mChooseFile = std::move(chooser);
}

void ReportPage::exportSpreadsheet() {
    using Kind = MessageService::Kind;
    // Without a results source the button does nothing at all, and not even reportStarting is
    // emitted.
    if (!mSpreadsheet.results) {
        return;
    }
    // Emitted before the results are read, so the table includes the values the window hands to
    // the project.
    emit reportStarting();
    const ResultsTable table = mSpreadsheet.results();
    // With no systems the message replaces the dialog and no file is written.
    if (table.systems.empty()) {
        mMessages.Show(Kind::Information, NoSystemsMessage, MessageService::Ok);
        return;
    }
    // Uses the project's folder and base name when a source for it is set, else
    // NeverSavedReportName. ".xlsx" is appended so the dialog opens on the workbook kind.
    const QString proposed =
        mSpreadsheet.proposedPath ? mSpreadsheet.proposedPath() : NeverSavedReportName;
    // Preset to the workbook filter; the chooser writes the filter the user picked back into this
    // variable.
    QString filter = WorkbookFilter;
    QString path = mChooseFile(proposed + QStringLiteral(".xlsx"),
                               WorkbookFilter + QStringLiteral(";;") + CsvFilter, filter);
    if (path.isEmpty()) {
        return;
    }
    // The extension decides when it names one of the two kinds, else the filter chosen.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // For example, "r.CSV" has the suffix csv and is written as CSV whatever the filter. "r.txt"
    // with the CSV filter becomes "r.txt.csv", and "r" with the workbook filter becomes "r.xlsx".
    bool csv = filter == CsvFilter;
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("xlsx")) {
        csv = suffix == QLatin1String("csv");
    } else {
        path += csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    }
    // Checked on the final path, after any extension is added. Any answer other than Yes ends the
    // export without writing.
    if (QFileInfo::exists(path) &&
        mMessages.Show(Kind::Warning, overwriteQuestion(path),
                       MessageService::Yes | MessageService::No) != MessageService::Yes) {
        return;
    }
    const ResultsFileResult written =
        csv ? writeResultsCsv(table, path) : writeResultsWorkbook(table, path);
    // A failed write shows the writer's own error text under a general line. A successful write
    // shows nothing.
    if (!written.ok) {
        mMessages.Show(Kind::Error,
                       QStringLiteral("An error has occurred while exporting the results.\n") +
                           written.error,
                       MessageService::Ok);
    }
}
