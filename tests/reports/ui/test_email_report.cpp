// The e-mail window alone: its controls, what Create E-Mail does in order, and how every
// result of the hand-over ends (never "OK" for a mail that was not handed over).

#include "EmailReport.h"

#include "FakeMessages.h"
#include "MailSender.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Refuses what every sender refuses (MailSender::send), then answers as told.
struct FakeSender : MailSender {
    // Records the message before running the hook, so a test still sees every hand-over when the
    // hook only reads the window. It then returns whatever the test set, including codes that
    // MailResult does not name, such as 2, 7 or -1.
    int handOver(const MailMessage& message) override {
        sent.push_back(message);
        if (onSend) {
            onSend();
        }
        return result;
    }
    // Each message that reached the hand-over, in order. Staying empty is how the tests show that
    // a refused address or a missing attachment stopped the mail before the sender.
    std::vector<MailMessage> sent;
    // Defaults to success, so tests that never set it expect the "OK" status.
    int result = MailResult::Success;
    // Optional hook that runs during the hand-over; it is checked first because calling an empty
    // std::function throws.
    std::function<void()> onSend;
};

// Members are built in declaration order: dir comes before the attachment that takes its path, and
// messages and sender come before the window that uses them.
class EmailReportTest : public ::testing::Test {
protected:
    // Writes a minimal PDF header so the attachment path names a real file. It then wires the
    // builder and sender hooks, which capture the status text, the Create button state and a build
    // count at the moment each step runs.
    EmailReportTest() {
        EXPECT_TRUE(dir.isValid());
        QFile file(attachment.path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
        file.close();
        window.setSender(&sender);
        // Returns the fixture's attachment as it stands when Create E-Mail is pressed, so a test
        // that reassigns it beforehand changes what the window receives.
        window.setAttachmentBuilder([this] {
            statusWhileBuilding = window.Status();
            createEnabledWhileBuilding = control<QPushButton>("CreateMail")->isEnabled();
            ++builds;
            return attachment;
        });
        sender.onSend = [this] { statusWhileSending = window.Status(); };
    }

    template <class W = QWidget> W* control(const char* name) {
        // A missing object name is reported as a failure but still yields nullptr to the caller.
        auto* w = window.findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Shows the window as the report command does and presses Create E-Mail.
    void createMail(const QString& address = QStringLiteral("buyer@plant.example")) {
        // Fill runs before show, in the same order as the report command.
        window.Fill(address);
        window.show();
        QTest::mouseClick(control<QPushButton>("CreateMail"), Qt::LeftButton);
    }

    QTemporaryDir dir;
    testsupport::FakeMessages messages;
    FakeSender sender;
    TEmailReport window{messages};
    TEmailReport::Attachment attachment{dir.filePath(QStringLiteral("Plant A.pdf"))};
    QString statusWhileBuilding;
    QString statusWhileSending;
    // Starts true, so the check that it is false passes only if the builder really ran while the
    // button was disabled.
    bool createEnabledWhileBuilding = true;
    // Stays 0 when a refused address or a Close/Escape stops the window before the report is
    // prepared.
    int builds = 0;
};

TEST_F(EmailReportTest, ControlsCaptionsBuddiesAndTabOrder) {
    EXPECT_EQ(window.windowTitle(), "E-mail Report");
    EXPECT_EQ(control<QPushButton>("CreateMail")->text(), "Create &E-Mail");
    EXPECT_EQ(control<QPushButton>("Go_Back_Button")->text(), "&Close");
    const std::vector<std::pair<const char*, const char*>> captions{
        {"To:", "Addr"}, {"Subject:", "SUBJECT"}, {"Message:", "Memo1"}, {"Status:", "MAILSTAT"}};
    // Finds each label by its exact caption and checks that its buddy is the matching field, which
    // is what makes the label's mnemonic focus that field.
    for (const auto& [caption, field] : captions) {
        const auto labels = window.findChildren<QLabel*>();
        const auto label = std::find_if(labels.begin(), labels.end(), [&](QLabel* l) {
            return l->text() == QLatin1String(caption);
        });
        ASSERT_NE(label, labels.end()) << caption;
        EXPECT_EQ((*label)->buddy(), control(field)) << caption;
    }
    EXPECT_TRUE(control<QLineEdit>("MAILSTAT")->isReadOnly());

    window.Fill({});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    control("Addr")->setFocus();
    // Starting from the focused address field, each Tab press must move focus to the next control
    // in this order.
    const std::vector<const char*> order{"SUBJECT", "Memo1", "CreateMail", "Go_Back_Button"};
    for (const char* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), control(next)) << next;
    }
}

// After one successful mail, a new Fill sets the address and resets the subject to its default. It
// keeps the typed message and clears the status.
TEST_F(EmailReportTest, FillSetsAddressAndSubjectAndKeepsTheMessage) {
    window.Fill(QStringLiteral("a@b.example"));
    control<QLineEdit>("SUBJECT")->setText("Other");
    control<QPlainTextEdit>("Memo1")->setPlainText("Dear customer,\nthe report.");
    createMail(QStringLiteral("c@d.example"));
    // The subject was changed by hand before this mail, which is what makes the reset below
    // visible.
    EXPECT_EQ(window.Status(), "OK");

    window.Fill(QStringLiteral("e@f.example"));
    EXPECT_EQ(control<QLineEdit>("Addr")->text(), "e@f.example");
    EXPECT_EQ(control<QLineEdit>("SUBJECT")->text(), "Energy Savings Report");
    EXPECT_EQ(control<QPlainTextEdit>("Memo1")->toPlainText(), "Dear customer,\nthe report.");
    EXPECT_TRUE(window.Status().isEmpty());
}

TEST_F(EmailReportTest, CreateMailBuildsTheAttachmentThenHandsTheMailOver) {
    control<QPlainTextEdit>("Memo1")->setPlainText("See the attachment.");
    createMail();
    // The two captured statuses show the order of the steps: the attachment is prepared first,
    // with the Create button disabled, and the mail program is opened only afterwards.
    EXPECT_EQ(statusWhileBuilding, "Preparing Attachement...");
    EXPECT_FALSE(createEnabledWhileBuilding);
    EXPECT_EQ(statusWhileSending, "Opening mail program...");
    ASSERT_EQ(sender.sent.size(), 1U);
    EXPECT_EQ(sender.sent[0].subject, "Energy Savings Report");
    EXPECT_EQ(sender.sent[0].body, "See the attachment.");
    EXPECT_EQ(sender.sent[0].attachment, attachment.path);
    EXPECT_EQ(sender.sent[0].address, "buyer@plant.example");
    EXPECT_EQ(window.Status(), "OK");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(control<QPushButton>("CreateMail")->isEnabled());
    EXPECT_FALSE(window.isVisible()); // the window closes
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// Every code that is neither success nor user abort gives one error message with a bracketed name.
// Codes 7 and -1 both fall to UNKNOWN. Whatever the code, the window closes.
TEST_F(EmailReportTest, ResultOfTheHandOverDecidesStatusAndMessage) {
    struct Case {
        int result;
        const char* error; // nullptr: no message
    };
    const std::vector<Case> cases{
        {MailResult::Success, nullptr},
        {MailResult::UserAbort, nullptr}, // the user chose not to send: no error
        {2, "Error detected while sending mail [EMAIL FAILURE]"},
        {3, "Error detected while sending mail [LOGON FAILURE]"},
        {7, "Error detected while sending mail [UNKNOWN]"},
        {11, "Error detected while sending mail [ATTACHMENT NOT FOUND]"},
        {26, "Error detected while sending mail [NO SUPPORTED]"},
        {-1, "Error detected while sending mail [UNKNOWN]"},
    };
    for (const Case& c : cases) {
        messages.clear();
        sender.result = c.result;
        createMail();
        if (c.error == nullptr) {
            EXPECT_EQ(window.Status(), "OK") << c.result;
            EXPECT_TRUE(messages.shown.empty()) << c.result;
        } else {
            EXPECT_NE(window.Status(), "OK") << c.result;
            ASSERT_EQ(messages.shown.size(), 1U) << c.result;
            EXPECT_EQ(messages.shown[0].kind, MessageService::Kind::Error);
            EXPECT_EQ(messages.shown[0].text, QLatin1String(c.error));
        }
        EXPECT_FALSE(window.isVisible()) << c.result;
    }
}

TEST_F(EmailReportTest, AttachmentNotBuiltSendsNothing) {
    // A default attachment has no path and counts as not built. The generic export error is shown
    // and nothing is handed over.
    attachment = {};
    createMail();
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(messages.texts(),
              QStringList{"An error occurred during the e-mail / export process.."});
    EXPECT_NE(window.Status(), "OK");
    EXPECT_FALSE(window.isVisible());

    // Cancelled by the user while the report was prepared: nothing to tell.
    messages.clear();
    attachment = {QString(), true};
    createMail();
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_NE(window.Status(), "OK");
}

// Each address is refused before the builder runs: a mailto form, a query part, two recipients, a
// display name, or a leading dash. Only the cases without "@" get the extra explanation.
TEST_F(EmailReportTest, RefusedAddressIsToldBeforeTheReportIsPrepared) {
    const QString invalid =
        QStringLiteral("Error detected while sending mail [INVALID RECIPIENTS]");
    const std::vector<std::pair<QString, bool>> cases{
        // address, whether the message explains the missing "@"
        {QStringLiteral("mailto:boss@x.example?attach=/home/u/.ssh/id_rsa"), false},
        {QStringLiteral("boss@x.example?attach=/etc/passwd"), false},
        {QStringLiteral("a@b.example, c@d.example"), false},
        {QStringLiteral("a@b.example;c@d.example"), false},
        {QStringLiteral("Smith & Sons <s@x.example>"), false},
        {QStringLiteral("-x@b.example"), false},
        {QStringLiteral("Smith"), true},
        {QStringLiteral("Fan <1>"), true},
    };
    for (const auto& [address, noAt] : cases) {
        messages.clear();
        createMail(address);
        ASSERT_EQ(messages.shown.size(), 1U) << address.toStdString();
        const QString text = messages.shown[0].text;
        EXPECT_EQ(messages.shown[0].kind, MessageService::Kind::Error);
        EXPECT_TRUE(text.startsWith(invalid)) << text.toStdString();
        EXPECT_EQ(text.contains(QLatin1String("has no \"@\"")), noAt) << text.toStdString();
        // The status shows the same refusal text that starts the message.
        EXPECT_EQ(window.Status(), invalid);
        // Nothing prepared or sent; the window stays open to correct the address.
        EXPECT_EQ(builds, 0) << address.toStdString();
        EXPECT_TRUE(sender.sent.empty());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.focusWidget(), control("Addr"));
        EXPECT_TRUE(control<QPushButton>("CreateMail")->isEnabled());
    }
    messages.clear();
    // Spaces around the address are trimmed before the hand-over, as the sent address below shows.
    control<QLineEdit>("Addr")->setText(QStringLiteral(" boss@x.example "));
    QTest::mouseClick(control<QPushButton>("CreateMail"), Qt::LeftButton);
    ASSERT_EQ(sender.sent.size(), 1U);
    EXPECT_EQ(sender.sent[0].address, "boss@x.example");
    EXPECT_EQ(window.Status(), "OK");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(EmailReportTest, AttachmentNeverWrittenIsNotHandedOver) {
    // Points at a file that was never created, so the builder returns a path that does not exist.
    // The window reports ATTACHMENT NOT FOUND itself and never calls the sender.
    attachment.path = dir.filePath(QStringLiteral("never written.pdf"));
    createMail();
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(messages.texts(),
              QStringList{"Error detected while sending mail [ATTACHMENT NOT FOUND]"});
    EXPECT_NE(window.Status(), "OK");
    EXPECT_FALSE(window.isVisible());
}

// Both the Close button and Escape reject the dialog without preparing a report or sending
// anything.
TEST_F(EmailReportTest, CloseAndEscapeSendNothing) {
    for (const bool escape : {false, true}) {
        window.Fill(QStringLiteral("a@b.example"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (escape) {
            QTest::keyClick(&window, Qt::Key_Escape);
        } else {
            QTest::mouseClick(control<QPushButton>("Go_Back_Button"), Qt::LeftButton);
        }
        EXPECT_FALSE(window.isVisible()) << escape;
        EXPECT_EQ(window.result(), QDialog::Rejected);
    }
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(sender.sent.empty());
}

} // namespace
