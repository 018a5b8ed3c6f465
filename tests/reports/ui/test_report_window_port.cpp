// The report operations of Step 5 through the port, with the dialogs replaced: the refusals,
// preview at full size, printing, export with its file names and overwrite question, and
// e-mail with a fake mail program, under the shipped switches and with every switch on.

#include "ReportWindowPort.h"

#include "FakeMessages.h"
#include "MailSender.h"
#include "ResultsTestSupport.h"
#include "ScopedUmask.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace resultstest;

namespace {

// Refuses what every sender refuses (MailSender::send), then answers as told.
struct FakeSender : MailSender {
    // Each message is recorded before the answer is returned, so a test can check both what the
    // port handed over and, through attachmentBytes, how large the attachment was at that moment.
    int handOver(const MailMessage& message) override {
        sent.push_back(message);
        // QFileInfo::size gives 0 for a missing file, so an attachment that was never written
        // reads as 0 bytes and fails the check for more than 1000 bytes.
        attachmentBytes = QFileInfo(message.attachment).size();
        return result;
    }
    std::vector<MailMessage> sent;
    qint64 attachmentBytes = 0;
    // Success by default; tests set UserAbort, Failure or an unlisted code such as 7 to reach each
    // of the port's answers to a send.
    int result = MailResult::Success;
};

// Returns the first n bytes, or an empty array when the file can't be opened, so comparing with a
// signature such as "%PDF-" fails on a missing file instead of crashing.
QByteArray head(const QString& path, int n = 5) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(n) : QByteArray();
}

// Walks every item of every page and matches the name without regard to case, so "FRAME1" is found
// however the layout spells it.
bool hasItem(const PreparedReport& report, const QString& name) {
    for (const PreparedPage& page : report.pages) {
        for (const ReportItem& item : page.items) {
            if (item.name.compare(name, Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
    }
    return false;
}

// allOn chooses testsupport::allSwitchesOn over standardSwitches, so every test of ReportPortTest
// runs once under each set.
struct SwitchSet {
    const char* name;
    bool allOn;
};
// Makes gtest print the set's name, not the raw bytes of the struct, in parameter and failure
// messages.
void PrintTo(const SwitchSet& set, std::ostream* os) {
    *os << set.name;
}

class ReportPortTest : public ::testing::TestWithParam<SwitchSet> {
protected:
    // Members are built in declaration order: w, temp, active, projectPath, messages and the
    // sender come before port, which needs them through source(); the port's dialogs are replaced
    // only after it exists.
    ReportPortTest()
        : w(GetParam().allOn ? testsupport::allSwitchesOn() : testsupport::standardSwitches()) {
        // TempFolder is where the port writes e-mail attachments; the destructor clears it so the
        // setting does not outlive this test's temporary directory.
        EXPECT_TRUE(temp.isValid());
        setTempFolder(temp.filePath("tmp"));
        QDir().mkpath(TempFolder());
        // Records the prepared report and reads the preview widget's state instead of showing the
        // dialog, so no window waits for a user.
        port.showPreview = [this](QPrintPreviewDialog& dialog, const PreparedReport& report) {
            previews.push_back(report);
            auto* pages = dialog.findChild<QPrintPreviewWidget*>();
            ASSERT_NE(pages, nullptr);
            pages->updatePreview(); // paints every page as the window would
            // Read after the paint, so the count reflects laid-out pages; a zoom of 1.0 with no
            // fit action checked means the preview opens at full size.
            previewPageCount = pages->pageCount();
            previewZoom = pages->zoomFactor();
            fitButtonsDown = 0;
            // Counts checked actions whose object names begin with "fit"; the preview test expects
            // none.
            for (const QAction* action : dialog.findChildren<QAction*>()) {
                if (action->objectName().startsWith(QLatin1String("fit")) && action->isChecked())
                    ++fitButtonsDown;
            }
        };
        port.askPrinter = [this](QPrintDialog& dialog) {
            // An empty printTo, the default, answers as a cancelled print dialog does, so
            // PrintReport writes nothing.
            if (printTo.isEmpty()) {
                return false;
            }
            // The printer chosen comes as a printer would: its own paper (A4) inside its
            // printable margins; the file stands in for the print queue.
            QPrinter* printer = dialog.printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printTo);
            // 6.35 mm is a quarter inch on each side; the test later checks the output keeps the
            // report's own paper instead of this A4 layout.
            const QMarginsF margins(6.35, 6.35, 6.35, 6.35);
            printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                               margins, QPageLayout::Millimeter, margins));
            return true;
        };
        // Each proposal is recorded before chosenPath is returned; an empty chosenPath is what a
        // cancelled file dialog gives.
        port.chooseExportPath = [this](const QString& proposed, const QString& filter) {
            proposals.push_back({proposed, filter});
            return chosenPath;
        };
        // Only records the path, so a test can check which exports open their result and which
        // don't.
        port.openDocument = [this](const QString& path) { opened << path; };
        // Reads the address and subject the port filled in, types a memo only when one is set,
        // then presses CreateMail while shown; a null memo leaves the window's earlier text in
        // place.
        port.showEmailWindow = [this](TEmailReport& window) {
            emailAddress = window.findChild<QLineEdit*>("Addr")->text();
            emailSubject = window.findChild<QLineEdit*>("SUBJECT")->text();
            if (!memo.isNull()) {
                window.findChild<QPlainTextEdit*>("Memo1")->setPlainText(memo);
            }
            window.show();
            if (pressCreate) {
                QTest::mouseClick(window.findChild<QPushButton*>("CreateMail"), Qt::LeftButton);
            }
            window.hide();
        };
        // A fixed date keeps any date-dependent output identical from run to run.
        port.today = [] { return QDate(2026, 12, 13); };
    }
    ~ReportPortTest() override { setTempFolder({}); }

    // Every callback captures this, so a test may change active, w.systemCount or projectPath
    // after the port is built and the port sees the new value on its next call.
    ReportProjectSource source() {
        ReportProjectSource s;
        s.projectActive = [this] { return active; };
        s.systemCount = [this] { return w.systemCount; };
        s.projectPath = [this] { return projectPath; };
        // The address the e-mail window is expected to show in its Addr field.
        s.customerEmail = [] { return QStringLiteral("buyer@plant.example"); };
        // Builds each run from the fixture's project, table, preferences and switches with the
        // choices the port passes in.
        s.runInputs = [this](const ReportChoices& choices) {
            CustomerFields customer;
            customer.projectName = QStringLiteral("Plant A");
            customer.company = QStringLiteral("Acme");
            customer.email = QStringLiteral("buyer@plant.example");
            // The port adds the chart writer.
            return EnergyReportRunInputs{w.project,
                                         w.table,
                                         w.preferences,
                                         w.switches,
                                         {customer, "City Power"},
                                         choices,
                                         false,
                                         {},
                                         {}};
        };
        return s;
    }

    // A path inside this test's temporary directory, which is removed with the fixture.
    QString file(const char* name) const { return temp.filePath(QLatin1String(name)); }

    WorkflowFixture w;
    QTemporaryDir temp;
    bool active = true;
    QString projectPath;
    testsupport::FakeMessages messages;
    // The port takes ownership of the sender; sender is bound to the same object before the move,
    // because it is declared first, and stays valid while port holds it.
    std::unique_ptr<FakeSender> ownSender = std::make_unique<FakeSender>();
    FakeSender& sender = *ownSender;
    ReportWindowPort port{source(), messages, std::move(ownSender)};

    std::vector<PreparedReport> previews;
    // Impossible start values, so a preview that never ran fails the checks instead of passing by
    // default.
    int previewPageCount = -1;
    double previewZoom = 0;
    int fitButtonsDown = -1; // "Fit width" and "Fit page" shown pressed
    QString printTo;
    QString chosenPath;
    std::vector<std::pair<QString, QString>> proposals;
    QStringList opened;
    QString emailAddress;
    QString emailSubject;
    QString memo;
    bool pressCreate = true;
};

// Each test runs under both switch sets, and the suffix in the test name is the set's name.
INSTANTIATE_TEST_SUITE_P(Switches, ReportPortTest,
                         ::testing::Values(SwitchSet{"Standard", false}, SwitchSet{"AllOn", true}),
                         [](const ::testing::TestParamInfo<SwitchSet>& p) {
                             return std::string(p.param.name);
                         });

// chosenPath is set so a refused export can't pass as a cancelled file dialog; an empty proposals
// list then proves the dialog never opened.
TEST_P(ReportPortTest, RefusedWithoutAProjectOrWithoutSystems) {
    const ReportChoices choices;
    for (const auto& [isActive, systems, text] : std::vector<std::tuple<bool, int, QString>>{
             {false, 1, NoActiveProjectMessage}, {true, 0, NoSystemsMessage}}) {
        active = isActive;
        w.systemCount = systems;
        messages.clear();
        chosenPath = file("x.pdf");
        port.ViewReport(choices);
        port.PrintReport(choices);
        port.ExportReport(0, choices);
        port.EmailReport(choices);
        // All four operations refuse with the same text, so exactly four copies are expected.
        EXPECT_EQ(messages.texts(), QStringList(4, text));
        EXPECT_TRUE(previews.empty());
        EXPECT_TRUE(proposals.empty());
        EXPECT_TRUE(sender.sent.empty());
    }
}

// fullReport false gives a one-page summary; default choices give a full report of more than one
// page, and the preview must show as many pages as the report holds.
TEST_P(ReportPortTest, PreviewShowsEveryPageAtFullSize) {
    ReportChoices summary;
    summary.fullReport = false;
    port.ViewReport(summary);
    ASSERT_EQ(previews.size(), 1U);
    EXPECT_EQ(previews[0].pages.size(), 1U);
    EXPECT_EQ(previewPageCount, 1);
    EXPECT_DOUBLE_EQ(previewZoom, 1.0);
    EXPECT_EQ(fitButtonsDown, 0);

    port.ViewReport(ReportChoices{}); // full report of one system
    ASSERT_EQ(previews.size(), 2U);
    EXPECT_GT(previews[1].pages.size(), 1U);
    EXPECT_EQ(previewPageCount, static_cast<int>(previews[1].pages.size()));
    EXPECT_TRUE(messages.shown.empty());
}

// The first call leaves printTo empty, so the dialog is declined and nothing is written; the
// second prints to a PDF file.
TEST_P(ReportPortTest, PrintGoesToThePrinterChosen) {
    port.PrintReport(ReportChoices{}); // the user closes the print dialog
    printTo = file("printed.pdf");
    EXPECT_FALSE(QFile::exists(printTo));
    port.PrintReport(ReportChoices{});
    EXPECT_EQ(head(printTo), "%PDF-");
    EXPECT_TRUE(messages.shown.empty());
    // Every page on the report's Letter paper, not the printer's A4.
    QProcess info;
    // pdfinfo with -f 1 -l 99 prints a size line for each page in that range; 612 x 792 points is
    // 8.5 x 11 inches at 72 points an inch.
    info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                           QStringLiteral("-l"), QStringLiteral("99"), printTo});
    ASSERT_TRUE(info.waitForFinished(60000)) << "poppler-utils is missing (scripts/packages.txt)";
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // Counts the "Page N size:" lines, and every one of them must carry the Letter size.
    const qsizetype pages = text.count(QRegularExpression(QStringLiteral("Page +\\d+ size:")));
    EXPECT_GT(pages, 1) << text.toStdString();
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("size: +612 x 792 pts"))), pages)
        << text.toStdString();
}

// Once through a real print queue where the machine has one of CUPS' PDF backend
// (printer-driver-cups-pdf, cupsd running): the printer as Qt's CUPS support gives it, in its
// own format, with its own paper and margins; the backend writes the job to the user's PDF
// folder, where the test reads it back.
TEST_P(ReportPortTest, PrintsThroughARealCupsPdfQueue) {
    QPrinterInfo queue;
    // If several CUPS-PDF queues exist, the last one listed is used.
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        if (info.makeAndModel().contains(QLatin1String("CUPS-PDF"), Qt::CaseInsensitive)) {
            queue = info;
        }
    }
    if (queue.isNull()) {
        GTEST_SKIP() << "no CUPS-PDF print queue on this machine";
    }
    // The home directory locates the PDF folder the backend writes into.
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    // The process id and switch set name keep both parameter runs, and runs running side by side,
    // from picking up each other's files; old matches are deleted first.
    const QString baseName = QStringLiteral("dovkel-print-%1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QLatin1String(GetParam().name));
    // The backend names the file after the job's title, with more of its own after it.
    const QDir printedFolder(QDir(QFile::decodeName(user->pw_dir)).filePath(QStringLiteral("PDF")));
    const QStringList pattern{baseName + QStringLiteral("*.pdf")};
    for (const QString& old : printedFolder.entryList(pattern, QDir::Files)) {
        QFile::remove(printedFolder.filePath(old));
    }
    // Only the base name matters here, since the backend names its file after the job's title.
    projectPath = file("x") + QLatin1Char('/') + baseName + QStringLiteral(".DovrelEProj");
    port.askPrinter = [&queue](QPrintDialog& dialog) {
        QPrinter* printer = dialog.printer();
        printer->setPrinterName(queue.printerName());
        // Naming a printer keeps the native format, so the job goes through the queue instead of
        // straight to a file.
        EXPECT_EQ(printer->outputFormat(), QPrinter::NativeFormat);
        return true;
    };
    port.PrintReport(ReportChoices{});
    EXPECT_TRUE(messages.shown.empty());
    QString printed;
    // Polls for up to 60 seconds: first for a matching file, then for an empty lpstat -o listing,
    // which means no job is still pending on that queue.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList found = printedFolder.entryList(pattern, QDir::Files);
            printed = found.isEmpty() ? QString() : printedFolder.filePath(found.first());
            if (printed.isEmpty()) {
                return false;
            }
            // The file is complete once the queue holds no job any more.
            QProcess jobs;
            jobs.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue.printerName()});
            return jobs.waitForFinished(10000) && jobs.readAllStandardOutput().isEmpty();
        },
        60000))
        << printedFolder.path().toStdString();
    EXPECT_EQ(head(printed), "%PDF-");
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {printed});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792 pts"))))
        << text.toStdString();
    // The full report of this fixture is expected to come out as five pages.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+5\\b"))))
        << text.toStdString();
    // Removes the job's file so the user's PDF folder does not fill with test output.
    QFile::remove(printed);
}

// Without a project path the name falls back to "Dovrel Energy Project.pdf"; otherwise the project
// file's base name takes .pdf; only the file name of the proposal is checked.
TEST_P(ReportPortTest, ExportProposesTheBaseNameAndWritesTheFile) {
    const std::vector<std::pair<QString, QString>> cases{
        {"", "Dovrel Energy Project.pdf"},
        {file("Plant A.DovrelEProj"), "Plant A.pdf"},
    };
    for (const auto& [project, proposed] : cases) {
        projectPath = project;
        proposals.clear();
        chosenPath = file("out") + QLatin1Char('/') + proposed;
        // chosenPath lies in "out", which must exist before the port writes there.
        QDir().mkpath(file("out"));
        port.ExportReport(0, ReportChoices{});
        ASSERT_EQ(proposals.size(), 1U);
        EXPECT_EQ(QFileInfo(proposals[0].first).fileName(), proposed);
        EXPECT_EQ(proposals[0].second, "PDF File (*.pdf)");
        EXPECT_EQ(head(chosenPath), "%PDF-") << proposed.toStdString();
    }
    EXPECT_TRUE(messages.shown.empty());
    // PDF export does not open the written file.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(ReportPortTest, ChosenNameWithoutExtensionGetsTheFormats) {
    // A name without an extension gets the chosen format's, here ".tif", and nothing is written
    // under the bare name.
    chosenPath = file("report");
    port.ExportReport(6, ReportChoices{}); // TIF
    EXPECT_TRUE(QFile::exists(file("report.tif")));
    EXPECT_FALSE(QFile::exists(file("report")));
}

TEST_P(ReportPortTest, OverwriteQuestionAnsweredNoKeepsTheOldFile) {
    chosenPath = file("Plant A.pdf");
    {
        QFile old(chosenPath);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    // With No the old contents stay; with Yes the question is still asked once and the file
    // becomes a PDF.
    messages.answers = {MessageService::No};
    port.ExportReport(0, ReportChoices{});
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].text, overwriteQuestion(chosenPath));
    EXPECT_EQ(head(chosenPath, 10), "old report");

    messages.clear();
    messages.answers = {MessageService::Yes};
    port.ExportReport(0, ReportChoices{});
    EXPECT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(head(chosenPath), "%PDF-");
}

// An HTML page writes its pictures beside it: one question covers the page and every
// picture the export would replace, and No leaves all of them as they were.
TEST_P(ReportPortTest, HtmlExportAsksOnceForThePageAndItsPictures) {
    // Format 2 writes the page plus a "Plant A_files" folder of pictures; with nothing there yet
    // no question comes.
    chosenPath = file("Plant A.html");
    port.ExportReport(2, ReportChoices{});
    EXPECT_TRUE(messages.shown.empty()) << "nothing there yet";
    const QString picture = file("Plant A_files/picture1.svg");
    ASSERT_TRUE(QFile::exists(picture));
    // Replaces a file's contents with "old", the marker the later checks look for.
    const auto overwrite = [](const QString& path) {
        QFile old(path);
        return old.open(QIODevice::WriteOnly) && old.write("old") == 3;
    };

    // The pictures alone are there (the page was deleted): still asked.
    ASSERT_TRUE(QFile::remove(chosenPath));
    ASSERT_TRUE(overwrite(picture));
    messages.answers = {MessageService::No};
    port.ExportReport(2, ReportChoices{});
    ASSERT_EQ(messages.shown.size(), 1U);
    // The question names only files that already exist: here the picture but not the deleted page.
    EXPECT_TRUE(messages.shown[0].text.contains(picture)) << messages.shown[0].text.toStdString();
    EXPECT_FALSE(messages.shown[0].text.contains(chosenPath));
    EXPECT_EQ(head(picture, 3), "old");
    EXPECT_FALSE(QFile::exists(chosenPath));

    // Page and picture: one question naming both.
    ASSERT_TRUE(overwrite(chosenPath));
    messages.clear();
    messages.answers = {MessageService::No};
    port.ExportReport(2, ReportChoices{});
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_TRUE(messages.shown[0].text.contains(chosenPath))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains(picture)) << messages.shown[0].text.toStdString();
    EXPECT_EQ(head(picture, 3), "old");
    EXPECT_EQ(head(chosenPath, 3), "old");

    messages.clear();
    messages.answers = {MessageService::Yes};
    port.ExportReport(2, ReportChoices{});
    EXPECT_EQ(messages.shown.size(), 1U);
    // After Yes both are rewritten: the picture as SVG starting with an XML declaration and the
    // page with a doctype.
    EXPECT_EQ(head(picture, 5), "<?xml");
    EXPECT_EQ(head(chosenPath, 9), "<!DOCTYPE");
}

TEST_P(ReportPortTest, NothingExportedWithoutFormatFileOrWhenCancelled) {
    chosenPath = file("Plant A.pdf");
    // A format of -1 stops the export before any file dialog.
    port.ExportReport(-1, ReportChoices{});
    EXPECT_TRUE(proposals.empty());

    chosenPath.clear(); // the file dialog cancelled
    port.ExportReport(0, ReportChoices{});
    EXPECT_EQ(proposals.size(), 1U);

    // The progress window's Cancel while the report is prepared.
    chosenPath = file("Plant A.pdf");
    // proposals stays at one, so the report is prepared before the file dialog is asked;
    // cancelling the progress window skips the dialog and writes nothing.
    port.progressShown = [](QProgressDialog& progress) { progress.cancel(); };
    port.ExportReport(0, ReportChoices{});
    EXPECT_EQ(proposals.size(), 1U);
    EXPECT_FALSE(QFile::exists(chosenPath));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(ReportPortTest, ExportFailureShowsTheModesErrorText) {
    // The missing folder makes the write fail, and one message with the export error text is
    // shown.
    chosenPath = file("no such folder/Plant A.pdf");
    port.ExportReport(0, ReportChoices{});
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        "An error has occurred while exporting the active report."))
        << messages.shown[0].text.toStdString();
}

TEST_P(ReportPortTest, RtfIsOpenedAfterExportAndLeavesTheFrameOutForThatRunOnly) {
    // After format 1 the written RTF is opened; the next preview in the same fixture still
    // contains FRAME1, so leaving the frame out held only for that export.
    chosenPath = file("Plant A.rtf");
    port.ExportReport(1, ReportChoices{});
    EXPECT_EQ(head(chosenPath), "{\\rtf");
    EXPECT_EQ(opened, QStringList{chosenPath});

    port.ViewReport(ReportChoices{});
    ASSERT_EQ(previews.size(), 1U);
    EXPECT_TRUE(hasItem(previews[0], "FRAME1"));
}

// The attachment goes to TempFolder, named after the project as for export; the address comes from
// customerEmail and the subject is fixed.
TEST_P(ReportPortTest, EmailAttachesThePdfNamedAfterTheProject) {
    for (const auto& [project, name] : std::vector<std::pair<QString, QString>>{
             {"", "Dovrel Energy Project.pdf"}, {file("Plant A.DovrelEProj"), "Plant A.pdf"}}) {
        projectPath = project;
        sender.sent.clear();
        port.EmailReport(ReportChoices{});
        EXPECT_EQ(emailAddress, "buyer@plant.example");
        EXPECT_EQ(emailSubject, "Energy Savings Report");
        ASSERT_EQ(sender.sent.size(), 1U);
        const QString attachment = QDir(TempFolder()).filePath(name);
        EXPECT_EQ(sender.sent[0].attachment, attachment);
        EXPECT_EQ(sender.sent[0].address, "buyer@plant.example");
        // More than 1000 bytes separates a written PDF from an empty or truncated file.
        EXPECT_GT(sender.attachmentBytes, 1000);
        EXPECT_EQ(head(attachment), "%PDF-");
        EXPECT_EQ(port.EmailWindow().Status(), "OK");
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(ReportPortTest, EmailAttachmentIsTheUsersAloneUnderAPrivateUmask) {
    // Under umask 077 the attachment must end up readable and writable by its owner alone, mode
    // 0600.
    const testsupport::ScopedUmask umask(077);
    port.EmailReport(ReportChoices{});
    ASSERT_EQ(sender.sent.size(), 1U);
    EXPECT_EQ(testsupport::fileMode(sender.sent[0].attachment), 0600);
}

TEST_P(ReportPortTest, EmailResultsAndTheKeptMessage) {
    memo = QStringLiteral("Dear customer,\nplease find the estimate attached.");
    // A user abort shows no message and leaves the window's status OK.
    sender.result = MailResult::UserAbort; // cancelled in the mail program
    port.EmailReport(ReportChoices{});
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(port.EmailWindow().Status(), "OK");

    memo = QString(); // the window keeps what was typed
    // 7 is no known result code and is reported as UNKNOWN; the body is the memo typed in the
    // previous send, kept by the window.
    sender.result = 7;
    port.EmailReport(ReportChoices{});
    ASSERT_EQ(sender.sent.size(), 2U);
    EXPECT_EQ(sender.sent[1].body, "Dear customer,\nplease find the estimate attached.");
    EXPECT_EQ(messages.texts(), QStringList{"Error detected while sending mail [UNKNOWN]"});
    EXPECT_NE(port.EmailWindow().Status(), "OK");

    messages.clear();
    // Failure is reported with its own text, and the status is no longer OK.
    sender.result = MailResult::Failure; // no mail program
    port.EmailReport(ReportChoices{});
    EXPECT_EQ(messages.texts(), QStringList{"Error detected while sending mail [EMAIL FAILURE]"});
    EXPECT_NE(port.EmailWindow().Status(), "OK");
}

TEST_P(ReportPortTest, EmailWithoutAWritableTemporaryFolderWarns) {
    // Two missing folder levels: nothing reaches the sender and a single warning is shown.
    setTempFolder(file("missing/deeper"));
    port.EmailReport(ReportChoices{});
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(messages.texts(),
              QStringList{"An error occurred during the e-mail / export process.."});
    EXPECT_NE(port.EmailWindow().Status(), "OK");
}

} // namespace
