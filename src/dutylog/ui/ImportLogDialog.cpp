#include "ImportLogDialog.h"

#include "DutyLogFields.h"
#include "DutyLogOutput.h"
#include "DutyLogPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A caption that gives its field the focus by mnemonic and names it for a screen reader.
QLabel* caption(const QString& text, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    field->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    return label;
}

QLineEdit* numberField(const QString& objectName, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaxLength(12);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    return edit;
}

} // namespace

ImportLogDialog::ImportLogDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ImportLogDialog"));
    setWindowTitle(QStringLiteral("Import Logged Data"));
    auto* layout = new QVBoxLayout(this);

    auto* choices = new QGridLayout;
    layout->addLayout(choices);
    mFile = new QLineEdit(this);
    mFile->setObjectName(QStringLiteral("logFile"));
    mFile->setPlaceholderText(QStringLiteral("A CSV or text table of times and readings"));
    auto* browse = new QPushButton(QStringLiteral("&Browse…"), this);
    browse->setObjectName(QStringLiteral("browseLogFile"));
    browse->setAccessibleName(QStringLiteral("Browse for the log file"));
    choices->addWidget(caption(QStringLiteral("&Log file:"), mFile, this), 0, 0);
    choices->addWidget(mFile, 0, 1, 1, 3);
    choices->addWidget(browse, 0, 4);

    mTimeColumn = new QComboBox(this);
    mTimeColumn->setObjectName(QStringLiteral("timeColumn"));
    mValueColumn = new QComboBox(this);
    mValueColumn->setObjectName(QStringLiteral("valueColumn"));
    choices->addWidget(caption(QStringLiteral("&Time column:"), mTimeColumn, this), 1, 0);
    choices->addWidget(mTimeColumn, 1, 1);
    choices->addWidget(caption(QStringLiteral("&Value column:"), mValueColumn, this), 1, 2);
    choices->addWidget(mValueColumn, 1, 3, 1, 2);

    mKind = new QComboBox(this);
    mKind->setObjectName(QStringLiteral("valueKind"));
    for (const DutyLogKindItem& item : DutyLogKindItems) {
        mKind->addItem(QString::fromUtf8(item.text), static_cast<int>(item.kind));
    }
    choices->addWidget(caption(QStringLiteral("&Readings are:"), mKind, this), 2, 0);
    choices->addWidget(mKind, 2, 1);

    mFullFlow = numberField(QStringLiteral("fullFlow"), QString(), this);
    mBaseHz = numberField(QStringLiteral("baseFrequency"), QStringLiteral("60"), this);
    mOffBelow = numberField(QStringLiteral("offBelow"), QStringLiteral("5"), this);
    mMaxGap = numberField(QStringLiteral("maxGap"), QString(), this);
    mMaxGap->setPlaceholderText(QStringLiteral("3 steps"));
    const auto withUnit = [this](QLineEdit* field, const QString& unit) {
        auto* box = new QHBoxLayout;
        box->addWidget(field);
        box->addWidget(new QLabel(unit, this));
        box->addStretch();
        return box;
    };
    choices->addWidget(caption(QStringLiteral("F&ull flow:"), mFullFlow, this), 2, 2);
    choices->addLayout(withUnit(mFullFlow, QStringLiteral("= 100 %")), 2, 3, 1, 2);
    choices->addWidget(caption(QStringLiteral("Base fre&quency:"), mBaseHz, this), 3, 2);
    choices->addLayout(withUnit(mBaseHz, QStringLiteral("Hz")), 3, 3, 1, 2);
    choices->addWidget(caption(QStringLiteral("&Off below:"), mOffBelow, this), 3, 0);
    choices->addLayout(withUnit(mOffBelow, QStringLiteral("% flow")), 3, 1);
    choices->addWidget(caption(QStringLiteral("Missing data a&fter:"), mMaxGap, this), 4, 0);
    choices->addLayout(withUnit(mMaxGap, QStringLiteral("minutes without a reading")), 4, 1, 1, 4);
    choices->setColumnStretch(1, 1);
    choices->setColumnStretch(3, 1);

    mPreview = new DutyLogPreview(this);
    mPreview->setObjectName(QStringLiteral("logPreview"));
    mPreview->clear(QStringLiteral("Choose a log to see the duty cycle it gives."));
    layout->addWidget(mPreview, 1);
    mSummary = new QLabel(this);
    mSummary->setObjectName(QStringLiteral("logSummary"));
    mSummary->setTextFormat(Qt::PlainText);
    mSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(mSummary);
    mStatus = new QLabel(this);
    mStatus->setObjectName(QStringLiteral("logStatus"));
    mStatus->setTextFormat(Qt::PlainText);
    mStatus->setWordWrap(true);
    QPalette red = mStatus->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    mStatus->setPalette(red);
    layout->addWidget(mStatus);

    mSetHours = new QCheckBox(QStringLiteral("Also set &Hours per Year"), this);
    mSetHours->setObjectName(QStringLiteral("applyHoursPerYear"));
    mSetHours->setChecked(true);
    layout->addWidget(mSetHours);

    // No default button (a button box would make Apply one): Enter in the file field reads
    // the file, and only a click or the mnemonic applies.
    mApply = new QPushButton(QStringLiteral("&Apply"), this);
    mApply->setObjectName(QStringLiteral("applyLog"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelLog"));
    for (QPushButton* button : {browse, mApply, cancel}) {
        button->setAutoDefault(false);
    }
    mApply->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mApply);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(mApply, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    connect(browse, &QPushButton::clicked, this, &ImportLogDialog::browse);
    connect(mFile, &QLineEdit::editingFinished, this, &ImportLogDialog::fileEntered);
    for (QComboBox* column : {mTimeColumn, mValueColumn}) {
        connect(column, &QComboBox::activated, this, &ImportLogDialog::readLog);
    }
    connect(mKind, &QComboBox::currentIndexChanged, this, &ImportLogDialog::refresh);
    for (QLineEdit* field : {mFullFlow, mBaseHz, mOffBelow, mMaxGap}) {
        connect(field, &QLineEdit::textChanged, this, &ImportLogDialog::refresh);
    }
    connect(mSetHours, &QCheckBox::toggled, this, &ImportLogDialog::refresh);

    mChooseFile = [this] {
        return QFileDialog::getOpenFileName(
            this, QStringLiteral("Import Logged Data"), QFileInfo(mFile->text()).path(),
            QStringLiteral("Logs (*.csv *.txt *.tsv *.dat);;All files (*)"));
    };

    setTabOrder(mFile, browse);
    setTabOrder(browse, mTimeColumn);
    setTabOrder(mTimeColumn, mValueColumn);
    setTabOrder(mValueColumn, mKind);
    setTabOrder(mKind, mFullFlow);
    setTabOrder(mFullFlow, mOffBelow);
    setTabOrder(mOffBelow, mBaseHz);
    setTabOrder(mBaseHz, mMaxGap);
    setTabOrder(mMaxGap, mSetHours);
    setTabOrder(mSetHours, mApply);
    setTabOrder(mApply, cancel);
    refresh();
}

ImportLogDialog::~ImportLogDialog() = default;

bool ImportLogDialog::setsHoursPerYear() const {
    return mSetHours->isChecked();
}

void ImportLogDialog::browse() {
    const QString path = mChooseFile ? mChooseFile() : QString();
    if (!path.isEmpty()) {
        mFile->setText(QDir::toNativeSeparators(path));
        openLog(path);
    }
}

void ImportLogDialog::fileEntered() {
    const QString path = mFile->text().trimmed();
    if (!path.isEmpty() && path != mPath) {
        openLog(path);
    }
}

void ImportLogDialog::openLog(const QString& path) {
    mPath = path;
    if (mFile->text() != path) {
        mFile->setText(path);
    }
    // A new file starts from its first two columns.
    mTimeColumn->clear();
    mValueColumn->clear();
    readLog();
}

void ImportLogDialog::fillColumnLists() {
    const QStringList& names = mLog.headerNames();
    const int count = std::max<int>(mLog.columnCount(), static_cast<int>(names.size()));
    for (QComboBox* list : {mTimeColumn, mValueColumn}) {
        const QString chosen = list->currentData().toString();
        const QSignalBlocker quiet(list);
        list->clear();
        for (int i = 0; i < count; ++i) {
            const QString number = QString::number(i + 1);
            const QString name = i < names.size() ? names[i] : QString();
            list->addItem(name.isEmpty() ? QStringLiteral("Column %1").arg(number)
                                         : QStringLiteral("%1: %2").arg(number, name),
                          number);
        }
        const int at = list->findData(chosen);
        list->setCurrentIndex(at >= 0 ? at : std::min(list == mTimeColumn ? 0 : 1, count - 1));
    }
}

void ImportLogDialog::readLog() {
    if (mPath.isEmpty()) {
        return;
    }
    DutyLogColumns columns;
    if (mTimeColumn->currentIndex() >= 0) {
        columns.time = mTimeColumn->currentData().toString();
    }
    if (mValueColumn->currentIndex() >= 0) {
        columns.value = mValueColumn->currentData().toString();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    mLog = DutyLog::readFile(mPath, columns);
    QApplication::restoreOverrideCursor();
    fillColumnLists();
    refresh();
}

void ImportLogDialog::refresh() {
    const auto kind = static_cast<DutyLogKind>(mKind->currentData().toInt());
    mFullFlow->setEnabled(kind == DutyLogKind::Flow);
    mBaseHz->setEnabled(kind == DutyLogKind::Hz);
    mApply->setEnabled(false);
    if (mPath.isEmpty()) {
        mSummary->clear();
        showProblem(QString());
        return;
    }
    if (!mLog.ok()) {
        mSummary->clear();
        mPreview->clear(QString());
        showProblem(QStringLiteral("This log cannot be used: %1.").arg(mLog.error()));
        return;
    }
    const DutyLogFieldChoices read = readDutyLogFields(
        {kind, mFullFlow->text(), mBaseHz->text(), mOffBelow->text(), mMaxGap->text()});
    if (!read.problem.isEmpty()) {
        mPreview->clear(QString());
        showProblem(read.problem);
        return;
    }
    mAnalysis = mLog.analyse(read.choices);
    mSummary->setText(dutyLogSummary(mLog, mAnalysis).join(QLatin1Char('\n')));
    if (!mAnalysis.error.isEmpty()) {
        mPreview->clear(QString());
        showProblem(QStringLiteral("No duty cycle: %1.").arg(mAnalysis.error));
        return;
    }
    mPreview->showAnalysis(mAnalysis);
    showProblem(QString());
    mApply->setEnabled(true);
}

void ImportLogDialog::showProblem(const QString& text) {
    mStatus->setText(text);
    mStatus->setVisible(!text.isEmpty());
}
