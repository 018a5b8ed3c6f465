#include "MailSender.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(MailResultText, TableOfCodes) {
    const std::vector<std::pair<int, const char*>> cases{
        {0, "SUCCESS"},
        {1, "USER_ABORT"},
        {2, "EMAIL FAILURE"},
        {3, "LOGON FAILURE"},
        {4, "DISK FULL"},
        {5, "INSUFFICIENT MEMORY"},
        {6, "ACCESS DENIED"},
        {7, "UNKNOWN"},
        {8, "TOO MANY SESSIONS"},
        {9, "TOO MANY FILES"},
        {10, "TOO MANY RECIPIENTS"},
        {11, "ATTACHMENT NOT FOUND"},
        {12, "ATTACHMENT OPEN FAILURE"},
        {13, "ATTACHMENT WRITE FAILURE"},
        {14, "UNKNOWN RECIPIENT"},
        {15, "NO MESSAGES / BAD RECIPIENT"},
        {16, "NO MESSAGES / BAD RECIPIENT"},
        {17, "INVALID MESSAGE"},
        {18, "MESSAGE TOO BIG"},
        {19, "INVALID SESSION"},
        {20, "MAIL TYPE NOT SUPPORTED"},
        {21, "AMBIGUOUS RECIPIENT"},
        {22, "MESSAGE IN USE"},
        {23, "NETWORK FAILURE"},
        {24, "INVALID EDIT FIELDS"},
        {25, "INVALID RECIPIENTS"},
        {26, "NO SUPPORTED"},
        {27, "UNKNOWN"},
        {-1, "UNKNOWN"},
        {1000, "UNKNOWN"},
    };
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(mailResultText(code), QLatin1String(text)) << code;
    }
}

TEST(MailResultText, EveryFailureToHandOverIsReported) {
    EXPECT_TRUE(mailFailureMessage(0).isEmpty());
    EXPECT_TRUE(mailFailureMessage(1).isEmpty()); // the user chose not to send
    // The mail program missing or failing is a failure too, not a silent success.
    for (const int code : {-1, 2, 3, 4, 7, 11, 26, 99}) {
        EXPECT_FALSE(mailHandedOver(code)) << code;
        EXPECT_EQ(
            mailFailureMessage(code),
            QStringLiteral("Error detected while sending mail [%1]").arg(mailResultText(code)))
            << code;
    }
    EXPECT_EQ(mailFailureMessage(7), "Error detected while sending mail [UNKNOWN]");
}

TEST(MailAddress, OptionsAndControlCharactersAreRefused) {
    for (const QString& ok :
         {QString(), QStringLiteral("a@b.example"), QStringLiteral("Jane O'Neil <jane@b.example>"),
          QStringLiteral("x-y@b.example")}) {
        EXPECT_TRUE(isAcceptableMailAddress(ok)) << ok.toStdString();
    }
    for (const QString& bad :
         {QStringLiteral("-x@b.example"), QStringLiteral("--utf8"), QStringLiteral("a@b\n.example"),
          QStringLiteral("a@b.example\r"), QStringLiteral("a\tb@c"), QString(QChar(0x2028)),
          QStringLiteral("a@b") + QChar(0)}) {
        EXPECT_FALSE(isAcceptableMailAddress(bad)) << bad.toStdString();
    }
}

TEST(XdgEmail, ExitStatusMapsToResultCodes) {
    const std::vector<std::pair<int, int>> cases{
        {0, MailResult::Success},
        {1, MailResult::InvalidMessage},
        {2, MailResult::AttachmentNotFound},
        {3, MailResult::Failure},
        {4, MailResult::Failure},
        {5, MailResult::AttachmentOpenFailure},
        {42, MailResult::Failure},
    };
    for (const auto& [status, code] : cases) {
        EXPECT_EQ(XdgEmailSender::resultOfExitStatus(status), code) << status;
    }
}

// A stand-in for xdg-email: records its arguments (NUL-separated) and exits as told.
class XdgEmailProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        attachment = dir.filePath(QStringLiteral("Plant A.pdf"));
        QFile file(attachment);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }

    QString program(const QString& tail) {
        const QString path = dir.filePath(QStringLiteral("fake-xdg-email"));
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1'\n"
                                    "%2\n")
                         .arg(argsFile(), tail)
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    QString argsFile() const { return dir.filePath(QStringLiteral("args")); }
    QStringList recordedArgs() const {
        QFile file(argsFile());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QStringList args = QString::fromUtf8(file.readAll()).split(QChar(0));
        args.removeLast(); // after the last separator
        return args;
    }
    MailMessage message() const {
        return {QStringLiteral("Energy Savings Report"),
                QStringLiteral("Hello,\n\"quoted\" $HOME `date` & more;"), attachment,
                QStringLiteral("buyer@plant.example")};
    }

    QTemporaryDir dir;
    QString attachment;
};

TEST_F(XdgEmailProgram, StartsWithTheArgumentListUntouchedByAShell) {
    XdgEmailSender sender(program(QStringLiteral("exit 0")));
    EXPECT_EQ(sender.send(message()), MailResult::Success);
    const MailMessage m = message();
    EXPECT_EQ(recordedArgs(), QStringList({"--subject", m.subject, "--body", m.body, "--attach",
                                           attachment, "buyer@plant.example"}));
}

TEST_F(XdgEmailProgram, WithoutAnAddressTheUserChoosesTheRecipient) {
    XdgEmailSender sender(program(QStringLiteral("exit 0")));
    MailMessage m = message();
    m.address.clear();
    EXPECT_EQ(sender.send(m), MailResult::Success);
    EXPECT_EQ(recordedArgs().size(), 6);
    EXPECT_EQ(recordedArgs().last(), attachment);
}

TEST_F(XdgEmailProgram, FailuresOfTheProgramAreResultCodes) {
    for (const auto& [tail, code] :
         std::vector<std::pair<const char*, int>>{{"exit 3", MailResult::Failure},
                                                  {"exit 4", MailResult::Failure},
                                                  {"exit 2", MailResult::AttachmentNotFound},
                                                  {"kill -9 $$", MailResult::Failure}}) {
        XdgEmailSender sender(program(QLatin1String(tail)));
        EXPECT_EQ(sender.send(message()), code) << tail;
    }
}

TEST_F(XdgEmailProgram, NothingStartsForARefusedAddressOrAMissingAttachment) {
    XdgEmailSender sender(program(QStringLiteral("exit 0")));
    MailMessage m = message();
    m.address = QStringLiteral("--utf8");
    EXPECT_EQ(sender.send(m), MailResult::InvalidRecipients);
    m = message();
    m.attachment = dir.filePath(QStringLiteral("missing.pdf"));
    EXPECT_EQ(sender.send(m), MailResult::AttachmentNotFound);
    m.attachment = QStringLiteral("Plant A.pdf"); // relative: not the file meant
    EXPECT_EQ(sender.send(m), MailResult::AttachmentNotFound);
    m.attachment = dir.path(); // a folder
    EXPECT_EQ(sender.send(m), MailResult::AttachmentNotFound);
    EXPECT_FALSE(QFile::exists(argsFile()));
}

TEST_F(XdgEmailProgram, MissingMailProgramIsAFailure) {
    XdgEmailSender absent(dir.filePath(QStringLiteral("no-such-program")));
    EXPECT_EQ(absent.send(message()), MailResult::Failure);
    XdgEmailSender notOnPath(QStringLiteral("dovkel-no-such-mail-program"));
    EXPECT_EQ(notOnPath.send(message()), MailResult::Failure);
}

TEST_F(XdgEmailProgram, AMailProgramStillOpenHasTakenTheMessage) {
    XdgEmailSender sender(program(QStringLiteral("sleep 5")), 300);
    EXPECT_EQ(sender.send(message()), MailResult::Success);
    EXPECT_EQ(recordedArgs().size(), 7);
}

} // namespace
