/*
 * Builds the modal e-mail dialog and carries out "Create E-Mail". Fill resets the address, subject
 * and status for a new mail and leaves the message text alone. CreateMailClick checks the address,
 * then calls the installed attachment builder and hands the mail to the MailSender. It writes each
 * stage into the read-only status field and then closes the dialog. Both the builder and the
 * sender must be set by the owner before the button is pressed. A missing builder or sender ends
 * in the process warning.
 */
#include "EmailReport.h"

#include "MailSender.h"
#include "MessageService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sets the Qt object name and returns the same widget, so creation, naming and assignment fit in
// one expression.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TEmailReport::TEmailReport(MessageService& messages, QWidget* parent)
    : QDialog(parent), mMessages(messages) {
    setObjectName(QStringLiteral("EmailReport"));
    setWindowTitle(QStringLiteral("E-mail Report"));
    setModal(true);

    mAddress = named(new QLineEdit(this), "Addr");
    mSubject = named(new QLineEdit(this), "SUBJECT");
    mText = named(new QPlainTextEdit(this), "Memo1");
    // Tab moves on to the Create button instead of typing a tab into the message.
    mText->setTabChangesFocus(true);
    mStatus = named(new QLineEdit(this), "MAILSTAT");
    mStatus->setReadOnly(true);
    // The status field is display only, so it is left out of keyboard focus and of the tab chain
    // below.
    mStatus->setFocusPolicy(Qt::NoFocus);
    mCreate = named(new QPushButton(QStringLiteral("Create &E-Mail"), this), "CreateMail");
    auto* close = named(new QPushButton(QStringLiteral("&Close"), this), "Go_Back_Button");
    // With auto-default off on both buttons, focus on a button does not make it the default one
    // that Enter would press.
    mCreate->setAutoDefault(false);
    close->setAutoDefault(false);

    auto* fields = new QFormLayout;
    const auto row = [&](const QString& caption, const char* name, QWidget* field) {
        auto* label = named(new QLabel(caption, this), name);
        label->setBuddy(field);
        fields->addRow(label, field);
    };
    row(QStringLiteral("To:"), "lblAddr", mAddress);
    row(QStringLiteral("Subject:"), "lblSubject", mSubject);
    row(QStringLiteral("Message:"), "lblMessage", mText);
    row(QStringLiteral("Status:"), "lblStatus", mStatus);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCreate);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    setTabOrder(mAddress, mSubject);
    setTabOrder(mSubject, mText);
    setTabOrder(mText, mCreate);
    setTabOrder(mCreate, close);

    // Escape closes the window as the Close button does (QDialog's reject).
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(mCreate, &QPushButton::clicked, this, &TEmailReport::CreateMailClick);
    resize(460, 340);
}

void TEmailReport::Fill(const QString& address) {
    mAddress->setText(address);
    mSubject->setText(DefaultSubject);
    mStatus->clear();
    mCreate->setEnabled(true);
    mAddress->setFocus();
}

QString TEmailReport::Status() const {
    return mStatus->text();
}

// The repaint is needed because the attachment is built synchronously in the same click handler.
// Without it, each status text would only appear after the handler returns.
void TEmailReport::setStatus(const QString& text) {
    mStatus->setText(text);
    mStatus->repaint(); // seen while the report is prepared
}

void TEmailReport::CreateMailClick() {
    // Surrounding spaces are trimmed before the check and before the address goes to the sender.
    const QString address = mAddress->text().trimmed();
    // An address the mail program must not get is told before the report is prepared, and
    // the window stays open to correct it.
    if (const MailAddressProblem problem = mailAddressProblem(address);
        problem != MailAddressProblem::None) {
        setStatus(mailFailureMessage(MailResult::InvalidRecipients));
        mMessages.Show(MessageService::Kind::Error, mailAddressMessage(problem),
                       MessageService::Ok);
        mAddress->setFocus();
        mAddress->selectAll();
        return;
    }
    // Disabled while the attachment is built so that a second click cannot start another mail.
    mCreate->setEnabled(false);
    setStatus(PreparingStatus);
    // With no builder installed, the empty Attachment has no path and is not cancelled, so it
    // leads to the process warning.
    const Attachment attachment = mBuildAttachment ? mBuildAttachment() : Attachment{};
    // A cancelled build clears the status and shows no message.
    if (attachment.cancelled) {
        setStatus({});
    } else if (attachment.path.isEmpty() || mSender == nullptr) {
        setStatus(ProcessWarning);
        mMessages.Show(MessageService::Kind::Warning, ProcessWarning, MessageService::Ok);
    } else {
        setStatus(OpeningStatus);
        // The sender gets subject, message, attachment path and the trimmed address, and returns
        // an int result code.
        const int result =
            mSender->send({mSubject->text(), mText->toPlainText(), attachment.path, address});
        // A mail not handed over is never reported as done.
        if (mailHandedOver(result)) {
            setStatus(DoneStatus);
        } else {
            const QString failure = mailFailureMessage(result);
            setStatus(failure);
            mMessages.Show(MessageService::Kind::Error, failure, MessageService::Ok);
        }
    }
    // Every path past the address check re-enables the button and closes the dialog as accepted,
    // whether the mail succeeded, failed or was cancelled. Status() still reads the last text
    // after the dialog closes.
    mCreate->setEnabled(true);
    accept();
}
