#pragma once
// Handing the report over to the user's mail program: the result codes and their texts,
// the message shown for a failed hand-over, and the sender behind a small interface so
// the e-mail window can be tested without a mail program.

#include <QString>

#include <memory>
#include <vector>

// Result codes of a hand-over; texts for 0..26 by mailResultText.
namespace MailResult {
inline constexpr int Success = 0;
inline constexpr int UserAbort = 1;
inline constexpr int Failure = 2; // no mail program, or it failed
inline constexpr int AttachmentNotFound = 11;
inline constexpr int AttachmentOpenFailure = 12;
inline constexpr int InvalidMessage = 17;
inline constexpr int InvalidRecipients = 25;
} // namespace MailResult

// "SUCCESS", "USER_ABORT", ... "NO SUPPORTED"; 7 and every unlisted code "UNKNOWN".
QString mailResultText(int code);

// Whether the mail was handed over, or the user chose not to send it: no message then.
bool mailHandedOver(int code);
// "Error detected while sending mail [" + result text + "]"; empty when handed over.
QString mailFailureMessage(int code);

// An address that would reach the mail program as an option (leading '-') or that holds
// control characters is refused. An empty address is allowed: the user fills it in.
bool isAcceptableMailAddress(const QString& address);

struct MailMessage {
    QString subject;
    QString body;
    QString attachment; // full path of the file to attach
    QString address;    // recipient; may be empty
};

class MailSender {
public:
    virtual ~MailSender() = default;
    // Opens the message in the user's mail program; the result code.
    virtual int send(const MailMessage& message) = 0;
};

class QProcess;

// Starts `xdg-email --subject S --body B --attach FILE [ADDRESS]` with an argument list,
// never through a shell. A mail program that stays open past the wait has taken the
// message; its process is kept so that it is not ended with the call.
class XdgEmailSender : public MailSender {
public:
    explicit XdgEmailSender(QString program = QStringLiteral("xdg-email"), int waitMs = 5000);
    ~XdgEmailSender() override;
    int send(const MailMessage& message) override;

    // The arguments passed for the message.
    static QStringList arguments(const MailMessage& message);
    // xdg-email's exit status as a result code.
    static int resultOfExitStatus(int status);

private:
    QString mProgram;
    int mWaitMs;
    std::vector<std::unique_ptr<QProcess>> mOpenPrograms;
};
