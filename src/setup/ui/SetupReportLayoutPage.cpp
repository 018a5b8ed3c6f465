/*
 * Builds the report layout page. It has two memos for the company and preparer texts, a picture of
 * the report's blocks, and a bound logo filename with select and clear buttons. The memos are not
 * in the base's binding lists, so showFields and collectFields move them after calling the base.
 * The picture starts as a drawn sketch until setPicture replaces it. selectLogo hands the current
 * filename to the TCLg window, and clearLogo empties it. Either way, the preferences change only
 * when the fields are collected.
 */
#include "SetupReportLayoutPage.h"

#include "CLogo.h"
#include "UiFields.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Typed memos are limited; the settings store may hold longer texts.
constexpr int kMemoLength = 240;

// Until the project window provides its picture: where the report's blocks go.
QPixmap reportLayoutSketch() {
    // The sketch is a fixed 170 by 220 pixels, with a white background and dark grey lines.
    QPixmap sketch(170, 220);
    sketch.fill(Qt::white);
    QPainter painter(&sketch);
    painter.setPen(Qt::darkGray);
    // Subtracting 1 puts the border's right and bottom edges on the last pixel column and row, 169
    // and 219, instead of just outside the pixmap.
    painter.drawRect(0, 0, sketch.width() - 1, sketch.height() - 1);
    const auto block = [&painter](const QRect& r, const QString& caption) {
        painter.drawRect(r);
        painter.drawText(r, Qt::AlignCenter, caption);
    };
    block({10, 10, 60, 26}, QStringLiteral("Logo"));
    block({10, 42, 70, 40}, QStringLiteral("#1"));
    block({90, 42, 70, 40}, QStringLiteral("#2"));
    block({10, 88, 150, 30}, QStringLiteral("#3"));
    // Nine lines, at y = 128, 138 and so on up to 208, stand for the text below block #3.
    for (int y = 128; y < 210; y += 10) {
        painter.drawLine(10, y, 160, y);
    }
    return sketch;
}

} // namespace

SetupReportLayoutPage::SetupReportLayoutPage(UserPreferences& preferences, TCLg& logoWindow,
                                             QWidget* parent)
    : SetupPage(preferences, parent), mLogoWindow(logoWindow) {
    mCompanyInfo = makeMemo("CompanyInfo", "Enter company address information");
    mPreparedBy = makeMemo("PrBy", "Enter your information here");

    mPicture = new QLabel;
    mPicture->setObjectName(QStringLiteral("imgReptLayt_Logo"));
    mPicture->setAlignment(Qt::AlignCenter);
    // The sketch stays until setPicture is called.
    mPicture->setPixmap(reportLayoutSketch());

    auto* texts = new QVBoxLayout;
    texts->addWidget(makeLabel(QStringLiteral("Company Address Information:")));
    texts->addWidget(mCompanyInfo);
    texts->addWidget(makeLabel(QStringLiteral("Prepared By:")));
    texts->addWidget(mPreparedBy);

    auto* picture = new QVBoxLayout;
    picture->addWidget(mPicture);
    picture->addWidget(makeLabel(QStringLiteral("#3: Indicates customer information.")));
    picture->addStretch(1);

    auto* logo = makePanel("pnlCustLogo");
    auto* logoGrid = new QGridLayout(logo);
    // The filename is bound through addText, so it is shown and collected with the other fields,
    // while the buttons below change only the edit.
    mLogoFileName = addText("LogoFileN", &PreferenceValues::LogoFileName);
    mLogoFileName->setToolTip(QStringLiteral("Filename to your logo"));
    auto* select = new QPushButton(QStringLiteral("&View / Select Company Logo"));
    select->setObjectName(QStringLiteral("btnSelectLogo"));
    select->setAutoDefault(false);
    connect(select, &QPushButton::clicked, this, &SetupReportLayoutPage::selectLogo);
    auto* clear = new QPushButton(QStringLiteral("&Clear"));
    clear->setObjectName(QStringLiteral("btnClearLogo"));
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, &SetupReportLayoutPage::clearLogo);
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

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(logo);
}

QPlainTextEdit* SetupReportLayoutPage::makeMemo(const char* name, const char* hint) {
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(QString::fromLatin1(name));
    memo->setToolTip(QString::fromLatin1(hint));
    // Tab moves the focus on instead of typing a tab into the memo.
    memo->setTabChangesFocus(true);
    // Only typing is held to 240 characters.
    limitTyping(memo, kMemoLength);
    return memo;
}

void SetupReportLayoutPage::showFields(const SetupFields& fields) {
    SetupPage::showFields(fields);
    // The memos are set after the base has shown the bound fields.
    mCompanyInfo->setPlainText(fields.CompanyInfo);
    mPreparedBy->setPlainText(fields.PreparedBy);
}

void SetupReportLayoutPage::collectFields(SetupFields& fields) const {
    SetupPage::collectFields(fields);
    fields.CompanyInfo = mCompanyInfo->toPlainText();
    fields.PreparedBy = mPreparedBy->toPlainText();
}

void SetupReportLayoutPage::setPicture(const QPixmap& picture) {
    mPicture->setPixmap(picture);
}

void SetupReportLayoutPage::selectLogo() {
    QString fileName = mLogoFileName->text();
    // The field and its tooltip take fileName's value only when ShowModal returns true; otherwise
    // they are left as they were.
    if (mLogoWindow.ShowModal(fileName)) {
        mLogoFileName->setText(fileName);
        mLogoFileName->setToolTip(fileName);
    }
}

// Only the edit and its tooltip are emptied; LogoFileName changes when the fields are next
// collected.
void SetupReportLayoutPage::clearLogo() {
    mLogoFileName->clear();
    mLogoFileName->setToolTip(QString());
}
