#include "MailSender.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <array>

namespace {

// Index = result code; 7 has no text of its own.
const std::array<const char*, 27> ResultTexts{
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
    if (code < 0 || code >= static_cast<int>(ResultTexts.size())) {
        return QStringLiteral("UNKNOWN");
    }
    return QLatin1String(ResultTexts[static_cast<std::size_t>(code)]);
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

bool isAcceptableMailAddress(const QString& address) {
    if (address.startsWith(QLatin1Char('-'))) {
        return false;
    }
    return std::none_of(address.begin(), address.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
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
    QStringList args{QStringLiteral("--subject"), message.subject,
                     QStringLiteral("--body"),    message.body,
                     QStringLiteral("--attach"),  message.attachment};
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

int XdgEmailSender::send(const MailMessage& message) {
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
