#include "MailSender.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <array>

namespace {

// Index = result code; 7 has no text of its own.
const std::array<const char*, 27> MailResultTexts{
    "SUCCESS",
    "USER_ABORT",
    "EMAIL FAILURE",
    "LOGON FAILURE",
    "DISK FULL",
    "INSUFFICIENT MEMORY",
    "ACCESS DENIED",
    "UNKNOWN",
    "TOO MANY SESSIONS",
    "TOO MANY FILES",
    "TOO MANY RECIPIENTS",
    "ATTACHMENT NOT FOUND",
    "ATTACHMENT OPEN FAILURE",
    "ATTACHMENT WRITE FAILURE",
    "UNKNOWN RECIPIENT",
    "NO MESSAGES / BAD RECIPIENT",
    "NO MESSAGES / BAD RECIPIENT",
    "INVALID MESSAGE",
    "MESSAGE TOO BIG",
    "INVALID SESSION",
    "MAIL TYPE NOT SUPPORTED",
    "AMBIGUOUS RECIPIENT",
    "MESSAGE IN USE",
    "NETWORK FAILURE",
    "INVALID EDIT FIELDS",
    "INVALID RECIPIENTS",
    "NO SUPPORTED",
};

} // namespace

QString mailResultText(int code) {
    if (code < 0 || code >= static_cast<int>(MailResultTexts.size())) {
        return QStringLiteral("UNKNOWN");
    }
    return QLatin1String(MailResultTexts[static_cast<std::size_t>(code)]);
}

bool mailHandedOver(int code) {
    return code == MailResult::Success || code == MailResult::UserAbort;
}

QString mailFailureMessage(int code) {
    if (mailHandedOver(code)) {
        return {};
    }
    return QStringLiteral("Error detected while sending mail [%1]").arg(mailResultText(code));
}

MailAddressProblem mailAddressProblem(const QString& address) {
    if (address.isEmpty()) {
        return MailAddressProblem::None;
    }
    const bool control = std::any_of(address.begin(), address.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
    // xdg-email hands a Thunderbird its recipients with backslash escapes expanded, so
    // "\x2c" there is a comma that starts a field of its own.
    const bool fieldOrList = std::any_of(address.begin(), address.end(), [](QChar c) {
        return c == QLatin1Char('?') || c == QLatin1Char('&') || c == QLatin1Char(',') ||
               c == QLatin1Char(';') || c == QLatin1Char('\\');
    });
    if (control || fieldOrList || address.startsWith(QLatin1Char('-')) ||
        address.contains(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        return MailAddressProblem::Refused;
    }
    if (!address.contains(QLatin1Char('@'))) {
        return MailAddressProblem::NoAtSign;
    }
    return MailAddressProblem::None;
}

bool isAcceptableMailAddress(const QString& address) {
    return mailAddressProblem(address) == MailAddressProblem::None;
}

QString mailAddressMessage(MailAddressProblem problem) {
    switch (problem) {
    case MailAddressProblem::None:
        break;
    case MailAddressProblem::Refused:
        return mailFailureMessage(MailResult::InvalidRecipients);
    case MailAddressProblem::NoAtSign:
        return mailFailureMessage(MailResult::InvalidRecipients) +
               QStringLiteral("\n\nThe address in \"To:\" is not an e-mail address: it has no "
                              "\"@\". Enter an address such as name@example.com, or leave the "
                              "field empty to choose the recipient in the mail program.");
    }
    return {};
}

int mailMessageRefusal(const MailMessage& message) {
    if (!isAcceptableMailAddress(message.address)) {
        return MailResult::InvalidRecipients;
    }
    const QFileInfo attachment(message.attachment);
    if (!attachment.isAbsolute() || !attachment.isFile()) {
        return MailResult::AttachmentNotFound;
    }
    if (!attachment.isReadable()) {
        return MailResult::AttachmentOpenFailure;
    }
    return MailResult::Success;
}

int MailSender::send(const MailMessage& message) {
    if (const int refusal = mailMessageRefusal(message); refusal != MailResult::Success) {
        return refusal;
    }
    return handOver(message);
}

XdgEmailSender::XdgEmailSender(QString program, int waitMs)
    : mProgram(std::move(program)), mWaitMs(waitMs) {}

XdgEmailSender::~XdgEmailSender() {
    // Ends only xdg-email's own script: the mail program it started runs on as the user's.
    for (const auto& process : mOpenPrograms) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(1000);
        }
    }
}

QStringList XdgEmailSender::arguments(const MailMessage& message) {
    // Qt hands arguments over as UTF-8; without --utf8 xdg-email converts them from the
    // locale's code set and, under a C locale, cuts every text at its first non-ASCII letter.
    QStringList args{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty()) {
        args << QStringLiteral("--subject") << message.subject;
    }
    if (!message.body.isEmpty()) {
        args << QStringLiteral("--body") << message.body;
    }
    args << QStringLiteral("--attach") << message.attachment;
    if (!message.address.isEmpty()) {
        args << message.address;
    }
    return args;
}

int XdgEmailSender::resultOfExitStatus(int status) {
    switch (status) {
    case 0:
        return MailResult::Success;
    case 1: // a syntax error in the arguments
        return MailResult::InvalidMessage;
    case 2: // a file passed does not exist
        return MailResult::AttachmentNotFound;
    case 5: // no permission to read a file passed
        return MailResult::AttachmentOpenFailure;
    default: // 3: no mail program found; 4: the action failed
        return MailResult::Failure;
    }
}

int XdgEmailSender::handOver(const MailMessage& message) {
    const QString program =
        QFileInfo(mProgram).isAbsolute() ? mProgram : QStandardPaths::findExecutable(mProgram);
    if (program.isEmpty()) {
        return MailResult::Failure;
    }
    std::erase_if(mOpenPrograms, [](const std::unique_ptr<QProcess>& p) {
        return p->state() == QProcess::NotRunning;
    });
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments(message));
    // A mail program kept open must never stall on a full output pipe nobody reads.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        return MailResult::Failure;
    }
    if (!process->waitForFinished(mWaitMs)) {
        // Still running: the mail program has the message open for the user.
        mOpenPrograms.push_back(std::move(process));
        return MailResult::Success;
    }
    if (process->exitStatus() != QProcess::NormalExit) {
        return MailResult::Failure;
    }
    return resultOfExitStatus(process->exitCode());
}
