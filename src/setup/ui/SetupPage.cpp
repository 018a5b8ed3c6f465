/*
 * The base of every setup page. Each add* helper creates a control and records a binding: a
 * pointer to a bool or QString member of the fields, or a parameter number for a FieldText entry.
 * showFields and collectFields walk those lists in the same order, so subclasses call the base and
 * then handle their own unbound controls. The static make* helpers create controls that are styled
 * alike but never bound.
 */
#include "SetupPage.h"

#include "QfnShared.h"
#include "QfnUiHelper.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kNumberFieldWidth = 80;

// Digits and both separators; keys that type nothing (backspace, arrows) pass anyway.
QString numberKeys() {
    return DecimalKeys() + thousandSeparator();
}

} // namespace

SetupPage::SetupPage(UserPreferences& preferences, QWidget* parent)
    : QWidget(parent), mPreferences(preferences) {}

// fields.*member reads through the stored pointer to member. A number field reads FieldText at its
// parameter number, which addNumberField has already checked with IsValidNumber.
void SetupPage::showFields(const SetupFields& fields) {
    for (const auto& [box, member] : mFlags) {
        box->setChecked(fields.*member);
    }
    for (const auto& [edit, member] : mTexts) {
        edit->setText(fields.*member);
    }
    for (const auto& [n, edit] : mNumberFields) {
        edit->setText(fields.FieldText[static_cast<std::size_t>(n)]);
    }
}

// This is the exact reverse of showFields. Because the base runs first in the overrides, a
// subclass that writes the same member afterwards wins.
void SetupPage::collectFields(SetupFields& fields) const {
    for (const auto& [box, member] : mFlags) {
        fields.*member = box->isChecked();
    }
    for (const auto& [edit, member] : mTexts) {
        fields.*member = edit->text();
    }
    for (const auto& [n, edit] : mNumberFields) {
        fields.FieldText[static_cast<std::size_t>(n)] = edit->text();
    }
}

QCheckBox* SetupPage::addFlag(const char* name, const char* caption,
                              bool PreferenceValues::*member) {
    auto* box = new QCheckBox(QString::fromLatin1(caption));
    box->setObjectName(QString::fromLatin1(name));
    mFlags.emplace_back(box, member);
    return box;
}

QLineEdit* SetupPage::addText(const char* name, QString PreferenceValues::*member) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    mTexts.emplace_back(edit, member);
    return edit;
}

// An invalid n still gets an edit named by FieldName(n), but it is left out of mNumberFields, so
// showFields and collectFields pass over it.
QLineEdit* SetupPage::addNumberField(int n, Keys keys) {
    QLineEdit* edit = makeNumberEdit(mPreferences.Parameters().FieldName(n), keys);
    if (ParameterTable::IsValidNumber(n)) {
        mNumberFields.emplace_back(n, edit);
    }
    return edit;
}

QLabel* SetupPage::addHeading(const char* name, const char* caption) {
    auto* heading = new QLabel(QString::fromLatin1(caption));
    heading->setObjectName(QString::fromLatin1(name));
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    // Every heading made here is listed for headings(), so the window can recolour them together.
    mHeadings.push_back(heading);
    return heading;
}

QPushButton* SetupPage::addResetButton(const char* name, const char* hint) {
    auto* button = new QPushButton(QStringLiteral("&Reset"));
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    // Without this, the button could become the dialog's default when it gets focus, so Enter in a
    // field would trigger a reset.
    button->setAutoDefault(false);
    // The click is only forwarded as resetRequested; the caller decides when reset() runs.
    connect(button, &QPushButton::clicked, this, &SetupPage::resetRequested);
    return button;
}

QLineEdit* SetupPage::makeNumberEdit(const QString& name, Keys keys) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setFixedWidth(kNumberFieldWidth);
    edit->setAlignment(Qt::AlignRight);
    // Keys::Any leaves the edit unfiltered.
    if (keys == Keys::Number) {
        acceptOnlyKeys(edit, numberKeys);
    }
    return edit;
}

QFrame* SetupPage::makePanel(const char* name) {
    auto* panel = new QFrame;
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    return panel;
}

QLabel* SetupPage::makePageHeading(const QString& caption) {
    auto* heading = new QLabel(caption);
    QFont font = heading->font();
    font.setBold(true);
    // A page heading is bold and 1.3 times the label's point size.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    return heading;
}

QLabel* SetupPage::makeLabel(const QString& caption, Qt::Alignment alignment) {
    auto* label = new QLabel(caption);
    // Vertical centring is always added, whatever horizontal alignment is asked for.
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QRadioButton* SetupPage::makeRadio(QButtonGroup* group, const char* name, const QString& caption,
                                   int code) {
    auto* radio = new QRadioButton(caption);
    radio->setObjectName(QString::fromLatin1(name));
    group->addButton(radio, code);
    return radio;
}

int SetupPage::checkedCode(const QButtonGroup* group, int fallback) {
    // checkedId() is -1 when no button is checked, which turns into the fallback.
    return group->checkedId() < 0 ? fallback : group->checkedId();
}

void SetupPage::checkCode(QButtonGroup* group, int code) {
    // A code with no button changes nothing, so the radio checked before stays checked.
    if (QAbstractButton* button = group->button(code)) {
        button->setChecked(true);
    }
}

int SetupPage::rowHeight() {
    // A temporary QLineEdit is measured on every call.
    return QLineEdit().sizeHint().height();
}
