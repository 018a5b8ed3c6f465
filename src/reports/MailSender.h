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

// What is wrong with a recipient address. The mail program takes a "mailto:" address as
// the whole message, with '?' and '&' adding fields (a second attachment among them) and
// ',' or ';' further recipients (as does a backslash escape of one), so such addresses are
// refused, as are options (leading '-') and control characters. An empty address is
// allowed: the user fills it in there.
enum class MailAddressProblem { None, Refused, NoAtSign };
MailAddressProblem mailAddressProblem(const QString& address);
bool isAcceptableMailAddress(const QString& address);
// The message for an address with a problem: the failure message of InvalidRecipients,
// for an address without '@' followed by what is missing. Empty when there is none.
QString mailAddressMessage(MailAddressProblem problem);

struct MailMessage {
    QString subject;
    QString body;
    QString attachment; // full path of the file to attach
    QString address;    // recipient; may be empty
};

// The checks every sender makes before it hands anything over: the address, and the
// attachment an absolute path of a readable regular file. Success when the message may go.
int mailMessageRefusal(const MailMessage& message);

class MailSender {
public:
    virtual ~MailSender() = default;
    // Opens the message in the user's mail program; the result code. A message that
    // mailMessageRefusal refuses is never handed over.
    int send(const MailMessage& message);

protected:
    virtual int handOver(const MailMessage& message) = 0;
};

class QProcess;

// Starts `xdg-email --utf8 [--subject S] [--body B] --attach FILE [ADDRESS]` with an argument list,
// never through a shell. A mail program that stays open past the wait has taken the
// message; its process is kept so that it is not ended with the call.
class XdgEmailSender : public MailSender {
public:
    explicit XdgEmailSender(QString program = QStringLiteral("xdg-email"), int waitMs = 5000);
    ~XdgEmailSender() override;

    // The arguments passed for the message. xdg-email refuses an option with an empty value,
    // so an empty subject or body is left out.
    static QStringList arguments(const MailMessage& message);
    // xdg-email's exit status as a result code.
    static int resultOfExitStatus(int status);

protected:
    int handOver(const MailMessage& message) override;

private:
    QString mProgram;
    int mWaitMs;
    std::vector<std::unique_ptr<QProcess>> mOpenPrograms;
};
