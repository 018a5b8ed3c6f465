#pragma once
// The e-mail window (TEmailReport, "E-mail Report"): the address, subject and message of the
// mail that carries the report as a PDF, and the status of creating it. The window lives as
// long as the program, so the message text is kept between uses.

#include <QDialog>

#include <functional>

class MailSender;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class MessageService;

class TEmailReport : public QDialog {
    Q_OBJECT
public:
    // The attachment built for a mail: its path, or none when it could not be built or
    // the user cancelled building it.
    struct Attachment {
        QString path;
        bool cancelled = false;
    };
    using AttachmentBuilder = std::function<Attachment()>;

    static inline const QString DefaultSubject = QStringLiteral("Energy Savings Report");
    static inline const QString PreparingStatus = QStringLiteral("Preparing Attachement...");
    static inline const QString OpeningStatus = QStringLiteral("Opening mail program...");
    static inline const QString DoneStatus = QStringLiteral("OK");
    static inline const QString ProcessWarning =
        QStringLiteral("An error occurred during the e-mail / export process..");

    TEmailReport(MessageService& messages, QWidget* parent = nullptr);

    // Ready for a new e-mail to address: the standard subject and no status; the message
    // stays as the user left it.
    void Fill(const QString& address);
    // What "Create E-Mail" uses.
    void setAttachmentBuilder(AttachmentBuilder builder) { mBuildAttachment = std::move(builder); }
    void setSender(MailSender* sender) { mSender = sender; }

    QString Status() const;

private:
    // Builds the attachment, hands the mail over and closes the window, whatever happened;
    // a refused address is told first and leaves the window open with nothing prepared.
    void CreateMailClick();
    void setStatus(const QString& text);

    MessageService& mMessages;
    AttachmentBuilder mBuildAttachment;
    MailSender* mSender = nullptr;
    QLineEdit* mAddress = nullptr;   // Addr
    QLineEdit* mSubject = nullptr;   // SUBJECT
    QPlainTextEdit* mText = nullptr; // Memo1
    QLineEdit* mStatus = nullptr;    // MAILSTAT
    QPushButton* mCreate = nullptr;  // CreateMail
};
