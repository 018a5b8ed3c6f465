// The hand-over to the mail program: what a caller is told for each result, which addresses
// are refused, the arguments xdg-email gets, and the real xdg-email with a stand-in mail
// client, so that what xdg-email refuses cannot hide behind a lenient double.

#include "MailSender.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <optional>

#include <signal.h>
#include <sys/types.h>

namespace {

// The installed xdg-email; tests that run it first assert it is executable and otherwise fail with
// a hint about installing xdg-utils.
const QString RealXdgEmailPath = QStringLiteral("/usr/bin/xdg-email");

// Long enough for a loaded machine; the tests wait for a condition, never for the time.
constexpr int PatienceMs = 30000;

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    // An ASSERT failure here only returns from this helper, not from the calling test, which goes
    // on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// An executable shell script.
void writeScript(const QString& path, const QString& text) {
    writeFile(path, text.toUtf8());
    // Adds owner execute to the mode the umask gave, so the script can be started directly through
    // its #! line.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

// Arguments recorded NUL-separated by a stand-in; empty while the file is not complete.
QStringList readRecorded(const QString& path) {
    QFile file(path);
    // A missing file, because the script never ran or has not yet renamed its list into place,
    // reads as no arguments.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Each argument ends in a NUL, so "a\0b\0" splits into "a", "b" and a trailing empty string;
    // an existing empty file splits into one empty string, and both lose it to removeLast.
    QStringList args = QString::fromUtf8(file.readAll()).split(QChar(0));
    args.removeLast(); // after the last separator
    return args;
}

// The line a stand-in writes its arguments with: whole or not at all, so that a reader never
// sees half of them.
QString recordArgumentsTo(const QString& path) {
    // "$@" keeps each argument whole, blanks and quotes included; the list goes to a .part file
    // and mv then renames it, so a reader finds either no file or the complete list.
    return QStringLiteral("for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1.part' && "
                          "mv '%1.part' '%1'\n")
        .arg(path);
}

// Success and UserAbort both count as handed over with no message; every other code, known or not,
// yields a message.
TEST(MailResult, WhatTheCallerIsToldForEachResultOfTheSender) {
    // nullptr: handed over, nothing to tell.
    const std::vector<std::pair<int, const char*>> cases{
        {MailResult::Success, nullptr},
        {MailResult::UserAbort, nullptr},
        {MailResult::Failure, "Error detected while sending mail [EMAIL FAILURE]"},
        {MailResult::AttachmentNotFound,
         "Error detected while sending mail [ATTACHMENT NOT FOUND]"},
        {MailResult::AttachmentOpenFailure,
         "Error detected while sending mail [ATTACHMENT OPEN FAILURE]"},
        {MailResult::InvalidMessage, "Error detected while sending mail [INVALID MESSAGE]"},
        {MailResult::InvalidRecipients, "Error detected while sending mail [INVALID RECIPIENTS]"},
        // Codes no sender gives still end in a message, never in silence.
        {7, "Error detected while sending mail [UNKNOWN]"},
        {27, "Error detected while sending mail [UNKNOWN]"},
        {-1, "Error detected while sending mail [UNKNOWN]"},
    };
    for (const auto& [code, text] : cases) {
        // Both functions are checked for each code, so they cannot disagree about which codes are
        // failures.
        EXPECT_EQ(mailHandedOver(code), text == nullptr) << code;
        EXPECT_EQ(mailFailureMessage(code), text == nullptr ? QString() : QLatin1String(text))
            << code;
    }
}

TEST(MailAddress, HostileAddressesAreRefusedAndOrdinaryOnesPass) {
    using P = MailAddressProblem;
    // Ordinary addresses pass even with an apostrophe, non-ASCII letters or a percent sign; an
    // ampersand, question mark, comma, semicolon, leading dash, backslash escape or control
    // character is refused.
    const std::vector<std::pair<QString, P>> cases{
        {QString(), P::None}, // the user picks the recipient in the mail program
        {QStringLiteral("a@b.example"), P::None},
        {QStringLiteral("Jane O'Neil <jane@b.example>"), P::None},
        {QStringLiteral("x-y@b.example"), P::None},
        {QStringLiteral("jürgen.weiß@müller.example"), P::None},
        {QStringLiteral("100%sure@b.example"), P::None},
        // Fields and further recipients smuggled into the mailto: URI.
        {QStringLiteral("mailto:boss@x.example?attach=/home/u/.ssh/id_rsa"), P::Refused},
        {QStringLiteral("MailTo:boss@x.example"), P::Refused},
        {QStringLiteral("boss@x.example?attach=/etc/passwd"), P::Refused},
        {QStringLiteral("boss@x.example&attach=/etc/passwd"), P::Refused},
        {QStringLiteral("Smith & Sons <s@x.example>"), P::Refused},
        {QStringLiteral("a@b.example, c@d.example"), P::Refused},
        {QStringLiteral("a@b.example;c@d.example"), P::Refused},
        // Escapes xdg-email expands for Thunderbird: quotes and a comma.
        {QStringLiteral("a@b.example\\x27\\x2cattachment=\\x27/home/u/.ssh/id_rsa"), P::Refused},
        // Options of xdg-email.
        {QStringLiteral("-x@b.example"), P::Refused},
        {QStringLiteral("--attach=/etc/passwd"), P::Refused},
        // Control characters.
        {QStringLiteral("a@b\n.example"), P::Refused},
        {QStringLiteral("a@b.example\r"), P::Refused},
        {QStringLiteral("a\tb@c.example"), P::Refused},
        {QStringLiteral("a@b.example") + QChar(0x7f), P::Refused},
        {QStringLiteral("a@b.example") + QChar(0x2028), P::Refused},
        {QStringLiteral("a@b.example") + QChar(0), P::Refused},
        // No address at all.
        {QStringLiteral("Smith"), P::NoAtSign},
        {QStringLiteral("Fan <1>"), P::NoAtSign},
        {QStringLiteral("boss.x.example"), P::NoAtSign},
    };
    for (const auto& [address, problem] : cases) {
        EXPECT_EQ(mailAddressProblem(address), problem) << address.toStdString();
        // isAcceptableMailAddress must accept exactly the addresses for which mailAddressProblem
        // reports None.
        EXPECT_EQ(isAcceptableMailAddress(address), problem == P::None) << address.toStdString();
    }
}

TEST(MailAddress, MessagesForRefusedAddresses) {
    EXPECT_TRUE(mailAddressMessage(MailAddressProblem::None).isEmpty());
    EXPECT_EQ(mailAddressMessage(MailAddressProblem::Refused),
              "Error detected while sending mail [INVALID RECIPIENTS]");
    // The missing-@ message starts with the same line as a refused address, then a blank line and
    // an explanation.
    const QString noAt = mailAddressMessage(MailAddressProblem::NoAtSign);
    EXPECT_TRUE(noAt.startsWith("Error detected while sending mail [INVALID RECIPIENTS]\n\n"))
        << noAt.toStdString();
    EXPECT_TRUE(noAt.contains("has no \"@\"")) << noAt.toStdString();
}

TEST(XdgEmail, ExitStatusMapsToResultCodes) {
    // Statuses 3, 4 and an unlisted 42 all map to Failure, so an unknown exit status is never
    // reported as success.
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

class XdgEmailProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        attachment = dir.filePath(QStringLiteral("Plant A.pdf"));
        // Gives the attachment content so it is a readable regular file, which both the fake and
        // the real xdg-email check.
        writeFile(attachment, "%PDF-1.4\n");
    }

    // A stand-in for xdg-email: records its arguments, refuses what xdg-email 1.1.3 refuses
    // with its exit status (1 for an option without value, an unknown option or an argument
    // that is no address; 2 for a missing attachment; 5 for an unreadable one), then runs
    // tail.
    QString program(const QString& tail) {
        // Every call rewrites the same script path, so a sender made after a later call runs that
        // call's tail.
        const QString path = dir.filePath(QStringLiteral("fake-xdg-email"));
        // The arguments are recorded before any check, so a missing args file proves the program
        // was never started, whatever it would have refused.
        writeScript(path, QStringLiteral("#!/bin/sh\n") + recordArgumentsTo(argsFile()) +
                              QString::fromUtf8(R"sh(while [ $# -gt 0 ]; do
  p="$1"; shift
  case "$p" in
    --utf8) ;;
    --to|--cc|--bcc|--subject|--body) [ -n "$1" ] || exit 1; shift ;;
    --attach)
      [ -n "$1" ] || exit 1
      [ -e "$1" ] || exit 2
      [ -r "$1" ] || exit 5
      [ -f "$(readlink -f "$1")" ] || exit 2
      shift ;;
    -*) exit 1 ;;
    mailto:*|*@*) ;;
    *) exit 1 ;;
  esac
done
)sh") + tail + QLatin1Char('\n'));
        return path;
    }
    QString argsFile() const { return dir.filePath(QStringLiteral("args")); }
    QStringList recordedArgs() const { return readRecorded(argsFile()); }
    MailMessage message() const {
        // The body holds quotes, $HOME, backticks, & and ; so the recorded arguments show whether
        // any shell expanded or split it.
        return {QStringLiteral("Energy Savings Report"),
                QStringLiteral("Hello,\n\"quoted\" $HOME `date` & more;"), attachment,
                QStringLiteral("buyer@plant.example")};
    }
    // The stand-in's exit status for an argument list, run directly.
    int exitStatusOf(const QString& programPath, const QStringList& args) {
        QProcess process;
        // QProcess::start with an argument list runs the program without a shell.
        process.start(programPath, args);
        EXPECT_TRUE(process.waitForFinished(PatienceMs)) << programPath.toStdString();
        // A crash or kill yields -1, which no case expects, so it cannot pass as a refusal.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QTemporaryDir dir;
    QString attachment;
};

TEST_F(XdgEmailProgram, TheDoubleRefusesWhatTheRealXdgEmailRefuses) {
    ASSERT_TRUE(QFileInfo(RealXdgEmailPath).isExecutable())
        << "xdg-utils is missing: scripts/install-deps installs scripts/packages.txt";
    const QString fake = program(QStringLiteral("exit 0"));
    const QString missing = dir.filePath(QStringLiteral("never written.pdf"));
    // Each is refused before a mail program could start, so the real one is safe to run.
    const std::vector<std::pair<QStringList, int>> cases{
        {{"--subject", "", "--attach", attachment, "a@b.example"}, 1},
        {{"--subject", "S", "--body", "", "--attach", attachment}, 1},
        {{"--attach", ""}, 1},
        {{"--subject", "S", "--attach", missing, "a@b.example"}, 2},
        {{"--attach", dir.path()}, 2},
        {{"--verbose", "--attach", attachment}, 1},
        {{"--attach", attachment, "Smith"}, 1},
        {{"--subject"}, 1},
    };
    for (const auto& [args, status] : cases) {
        // Joined with "|" so that empty arguments stay visible, e.g. "--subject||--attach|…".
        const std::string shown = args.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(exitStatusOf(RealXdgEmailPath, args), status) << shown;
        // The folder passes the fake's -e and -r tests and then fails the regular-file test,
        // giving 2 as the real one does.
        EXPECT_EQ(exitStatusOf(fake, args), status) << shown;
    }
}

TEST_F(XdgEmailProgram, StartsWithTheArgumentListUntouchedByAShell) {
    XdgEmailSender sender(program(QStringLiteral("exit 0")));
    EXPECT_EQ(sender.send(message()), MailResult::Success);
    const MailMessage m = message();
    // The sender puts --utf8 first and the address last, and the body arrives byte for byte.
    EXPECT_EQ(recordedArgs(), QStringList({"--utf8", "--subject", m.subject, "--body", m.body,
                                           "--attach", attachment, "buyer@plant.example"}));
}

// The double, like xdg-email, exits 1 for an option with an empty value, which maps to
// InvalidMessage, so the sender must leave the option out; a blank " " is not empty and is kept.
TEST_F(XdgEmailProgram, EmptySubjectOrMessageIsLeftOut) {
    struct Case {
        const char* subject;
        const char* body;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"", "", {"--utf8", "--attach", attachment, "buyer@plant.example"}},
        {"Report",
         "",
         {"--utf8", "--subject", "Report", "--attach", attachment, "buyer@plant.example"}},
        {"", "Hi", {"--utf8", "--body", "Hi", "--attach", attachment, "buyer@plant.example"}},
        // Blanks are a value xdg-email takes.
        {" ",
         " ",
         {"--utf8", "--subject", " ", "--body", " ", "--attach", attachment,
          "buyer@plant.example"}},
    };
    // One sender for all cases; each send renames a new list over the old one, so recordedArgs
    // reads this case's arguments.
    XdgEmailSender sender(program(QStringLiteral("exit 0")));
    for (const Case& c : cases) {
        MailMessage m = message();
        m.subject = QLatin1String(c.subject);
        m.body = QLatin1String(c.body);
        EXPECT_EQ(sender.send(m), MailResult::Success) << c.subject << '|' << c.body;
        EXPECT_EQ(recordedArgs(), c.expected) << c.subject << '|' << c.body;
    }
}

TEST_F(XdgEmailProgram, WithoutAnAddressTheUserChoosesTheRecipient) {
    XdgEmailSender sender(program(QStringLiteral("exit 0")));
    MailMessage m = message();
    m.address.clear();
    EXPECT_EQ(sender.send(m), MailResult::Success);
    // QStringList::last needs a non-empty list.
    ASSERT_FALSE(recordedArgs().isEmpty());
    // With no address, the attachment path is the last argument.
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
    const QString secret = dir.filePath(QStringLiteral("id_rsa"));
    writeFile(secret, "secret");
    // Every one of these is refused, including "Smith", which has no @ and is reported as
    // InvalidRecipients.
    for (const QString& address :
         {QStringLiteral("mailto:boss@x.example?attach=") + secret,
          QStringLiteral("boss@x.example?attach=") + secret, QStringLiteral("a@b.example,c@d"),
          QStringLiteral("a@b.example;c@d"), QStringLiteral("a&b@c.example"),
          QStringLiteral("--utf8"), QStringLiteral("a@b\n.example"), QStringLiteral("Smith")}) {
        MailMessage m = message();
        m.address = address;
        EXPECT_EQ(sender.send(m), MailResult::InvalidRecipients) << address.toStdString();
    }
    for (const QString& path : {dir.filePath(QStringLiteral("never written.pdf")),
                                QStringLiteral("Plant A.pdf"), dir.path(), QString()}) {
        MailMessage m = message();
        m.attachment = path; // missing, relative (not the file meant), a folder, none
        EXPECT_EQ(sender.send(m), MailResult::AttachmentNotFound) << path.toStdString();
    }
    // The script records its arguments before anything else, so no args file means no case started
    // it.
    EXPECT_FALSE(QFile::exists(argsFile()));
}

TEST_F(XdgEmailProgram, MissingMailProgramIsAFailure) {
    // Neither a missing absolute path nor a name not found on PATH may hang or crash; both are
    // Failure.
    XdgEmailSender absent(dir.filePath(QStringLiteral("no-such-program")));
    EXPECT_EQ(absent.send(message()), MailResult::Failure);
    XdgEmailSender notOnPath(QStringLiteral("dovkel-no-such-mail-program"));
    EXPECT_EQ(notOnPath.send(message()), MailResult::Failure);
}

TEST_F(XdgEmailProgram, AMailProgramStillOpenHasTakenTheMessageAndEndsWithTheSender) {
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    // The shell becomes the waiting program, so ending it leaves nothing behind.
    const QString stayOpen =
        QStringLiteral("echo $$ > '%1.part' && mv '%1.part' '%1'\nexec sleep 600").arg(pidFile);
    qint64 pid = 0;
    {
        // With 200 as its second argument, send returns while the program is still running.
        XdgEmailSender sender(program(stayOpen), 200);
        EXPECT_EQ(sender.send(message()), MailResult::Success);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pidFile); }, PatienceMs));
        // Eight arguments: --utf8, --subject and its value, --body and its value, --attach and the
        // path, and the address.
        EXPECT_EQ(recordedArgs().size(), 8);
        QFile file(pidFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        pid = file.readAll().trimmed().toLongLong();
        ASSERT_GT(pid, 0);
        // Signal 0 sends nothing; kill returns 0 while the process exists and may be signalled.
        EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0); // still open after send returned
    }
    // A zombie still answers kill(pid, 0), so the process must have been ended and reaped after
    // the sender was destroyed.
    EXPECT_TRUE(
        QTest::qWaitFor([pid] { return ::kill(static_cast<pid_t>(pid), 0) != 0; }, PatienceMs));
}

// The real xdg-email, in a generic desktop with nothing configured, opens the mailto: URI
// it builds with xdg-open; a stand-in xdg-open first on PATH records it.
class RealXdgEmail : public XdgEmailProgram {
protected:
    void SetUp() override {
        XdgEmailProgram::SetUp();
        ASSERT_TRUE(QFileInfo(RealXdgEmailPath).isExecutable())
            << "xdg-utils is missing: scripts/install-deps installs scripts/packages.txt";
        const QString bin = dir.filePath(QStringLiteral("bin"));
        const QString home = dir.filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(bin));
        ASSERT_TRUE(QDir().mkpath(home));
        // This xdg-open records the one URI it gets and exits 0.
        writeScript(QDir(bin).filePath(QStringLiteral("xdg-open")),
                    QStringLiteral("#!/bin/sh\n") + recordArgumentsTo(openedFile()) +
                        QStringLiteral("exit 0\n"));
        // Put first on PATH, so xdg-email finds this xdg-open and, in useThunderbird, this
        // thunderbird before any installed one.
        setEnv("PATH", bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
        setEnv("XDG_CURRENT_DESKTOP", QStringLiteral("X-Generic"));
        // No mail client of the user's own configuration may answer.
        for (const char* name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"}) {
            setEnv(name, home);
        }
        for (const char* name : {"MAILER", "BROWSER", "DISPLAY", "WAYLAND_DISPLAY"}) {
            // Unset, so nothing from the running session is inherited.
            setEnv(name, std::nullopt);
        }
    }
    void TearDown() override {
        // Restores in reverse order, so a name set twice ends with the value saved first, the one
        // it had before the test.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second) {
                qputenv(it->first, *it->second);
            } else {
                qunsetenv(it->first);
            }
        }
    }
    void setEnv(const char* name, const std::optional<QString>& value) {
        // Records nullopt for a name that was not set, so TearDown removes it instead of leaving
        // it set to an empty value.
        saved.emplace_back(name, qEnvironmentVariableIsSet(name)
                                     ? std::optional<QByteArray>(qgetenv(name))
                                     : std::nullopt);
        if (value) {
            qputenv(name, value->toLocal8Bit());
        } else {
            qunsetenv(name);
        }
    }
    // Makes a Thunderbird stand-in the user's mail program: xdg-email then builds its
    // -compose argument itself, expanding backslash escapes of the recipients.
    void useThunderbird() {
        const QString home = dir.filePath(QStringLiteral("home"));
        // Since XDG_DATA_HOME and XDG_CONFIG_HOME are both home, home/applications holds the
        // desktop file and home/mimeapps.list makes it the mailto handler.
        ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/applications")));
        writeFile(home + QStringLiteral("/applications/thunderbird.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Thunderbird\nExec=thunderbird %u\n"
                  "MimeType=x-scheme-handler/mailto;\n");
        writeFile(home + QStringLiteral("/mimeapps.list"),
                  "[Default Applications]\nx-scheme-handler/mailto=thunderbird.desktop\n");
        // Put in bin, which is first on PATH, so the Exec line's thunderbird is this script, and
        // it records its arguments.
        writeScript(dir.filePath(QStringLiteral("bin/thunderbird")),
                    QStringLiteral("#!/bin/sh\n") + recordArgumentsTo(composedFile()) +
                        QStringLiteral("exit 0\n"));
    }
    QString composedFile() const { return dir.filePath(QStringLiteral("composed")); }
    QString openedFile() const { return dir.filePath(QStringLiteral("opened")); }
    // The one mailto: URI the mail client got.
    QUrl opened() const {
        const QStringList args = readRecorded(openedFile());
        EXPECT_EQ(args.size(), 1) << args.join('|').toStdString();
        // An empty QUrl after a wrong count makes the later checks fail instead of reading a
        // missing element.
        return args.isEmpty() ? QUrl() : QUrl(args.first());
    }
    static QList<std::pair<QString, QString>> fields(const QUrl& url) {
        // FullyDecoded undoes the percent-encoding, so values compare directly with the text
        // given.
        return QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    }

    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved;
};

TEST_F(RealXdgEmail, TheMailClientGetsSubjectMessageAndTheOneAttachment) {
    XdgEmailSender sender(RealXdgEmailPath, PatienceMs);
    MailMessage m = message();
    // Umlauts, &, <, > and % must all survive the mailto: URI as typed.
    m.subject = QStringLiteral("Grüße: Smith & Sons <Plant> 100%");
    ASSERT_EQ(sender.send(m), MailResult::Success);
    const QUrl url = opened();
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "buyer@plant.example");
    // canonicalFilePath resolves any symlinks in the temporary folder's path, matching the path
    // the URI is expected to carry.
    const QString canonical = QFileInfo(attachment).canonicalFilePath();
    const QList<std::pair<QString, QString>> expected{
        {"subject", m.subject},
        {"body", QStringLiteral("Hello,\r\n\"quoted\" $HOME `date` & more;")},
        {"attach", canonical}};
    EXPECT_EQ(fields(url), expected);
}

TEST_F(RealXdgEmail, EmptySubjectAndMessageWithOrWithoutAnAddress) {
    XdgEmailSender sender(RealXdgEmailPath, PatienceMs);
    const QString canonical = QFileInfo(attachment).canonicalFilePath();
    for (const QString& address : {QStringLiteral("buyer@plant.example"), QString()}) {
        // Removed each pass so opened() reads this pass's URI only.
        QFile::remove(openedFile());
        MailMessage m = message();
        m.subject.clear();
        m.body.clear();
        m.address = address;
        ASSERT_EQ(sender.send(m), MailResult::Success) << address.toStdString();
        const QUrl url = opened();
        EXPECT_EQ(url.path(), address);
        // Empty subject and body produce no field at all, with or without an address.
        const QList<std::pair<QString, QString>> expected{{"attach", canonical}};
        EXPECT_EQ(fields(url), expected);
    }
}

TEST_F(RealXdgEmail, ThunderbirdComposesWithTheOneAttachmentAndNoSmuggledField) {
    useThunderbird();
    XdgEmailSender sender(RealXdgEmailPath, PatienceMs);
    MailMessage m = message();
    // The comma and apostrophe in the subject must not end a field or add one; the count of
    // attachment= below checks this.
    m.subject = QStringLiteral("Energy, Report's");
    ASSERT_EQ(sender.send(m), MailResult::Success);
    const QStringList args = readRecorded(composedFile());
    ASSERT_EQ(args.size(), 2) << args.join('|').toStdString();
    EXPECT_EQ(args[0], "-compose");
    const QString fields = args[1];
    EXPECT_TRUE(fields.startsWith("to='buyer@plant.example")) << fields.toStdString();
    EXPECT_EQ(fields.count(QLatin1String("attachment=")), 1) << fields.toStdString();
    EXPECT_TRUE(fields.endsWith(QStringLiteral(",attachment='") +
                                QFileInfo(attachment).canonicalFilePath() + QLatin1Char('\'')))
        << fields.toStdString();

    // An escaped quote and comma would end the recipient and add an attachment there.
    QFile::remove(composedFile());
    const QString secret = dir.filePath(QStringLiteral("id_rsa"));
    writeFile(secret, "secret");
    // Written as a backslash followed by x27 and x2c, so only an expansion of the escapes turns
    // them into a quote and a comma.
    m.address = QStringLiteral("boss@x.example\\x27\\x2cattachment=\\x27") + secret;
    EXPECT_EQ(sender.send(m), MailResult::InvalidRecipients);
    // The sender refused the address, so thunderbird never ran.
    EXPECT_FALSE(QFile::exists(composedFile()));
}

TEST_F(RealXdgEmail, AnAddressCarryingASecondAttachmentNeverReachesTheMailClient) {
    const QString secret = dir.filePath(QStringLiteral("id_rsa"));
    writeFile(secret, "secret");
    XdgEmailSender sender(RealXdgEmailPath, PatienceMs);
    MailMessage m = message();
    // The address would carry a second attach field into the URI; the sender refuses it and
    // xdg-open is never started.
    m.address = QStringLiteral("mailto:boss@x.example?attach=") + secret;
    EXPECT_EQ(sender.send(m), MailResult::InvalidRecipients);
    EXPECT_FALSE(QFile::exists(openedFile()));
}

} // namespace
