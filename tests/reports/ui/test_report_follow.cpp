// While a report is prepared the project window shows the system being printed and ends on
// the last: the report port over the program core drives the project window.

#include "ReportWindowPort.h"

#include "MailSender.h"
#include "ProjectWindowFixture.h"
#include "QfnShared.h"

#include <QDir>
#include <QPrintPreviewDialog>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace projectwindow;

struct NoMail : MailSender {
    int handOver(const MailMessage&) override { return MailResult::Failure; }
};

struct FollowCase {
    const char* name;
    Variant (*variant)();
    const char* file;
    QStringList printed; // the names of the systems in print order
};
void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportFollowTest : public ::testing::TestWithParam<FollowCase>, public ProjectWindowHarness {
protected:
    ReportFollowTest() : ProjectWindowHarness(GetParam().variant()) {
        setTempFolder(dir.filePath("tmp"));
        QDir().mkpath(TempFolder());
    }
    ~ReportFollowTest() override { setTempFolder({}); }
};

INSTANTIATE_TEST_SUITE_P(Switches, ReportFollowTest,
                         ::testing::Values(FollowCase{"Standard",
                                                      standardVariant,
                                                      "valid_current_single.DovrelEProj",
                                                      {"Supply fan =, system 1"}},
                                           FollowCase{"AllOn",
                                                      fullVariant,
                                                      "valid_current_multi_utf8.DovrelEProj",
                                                      // The tree's order: fan, pump,
                                                      // cooling tower.
                                                      {QStringLiteral("Насос 泵 =, system 3"),
                                                       QStringLiteral("Насос 泵 =, system 1"),
                                                       QStringLiteral("Насос 泵 =, system 2")}}),
                         [](const ::testing::TestParamInfo<FollowCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_P(ReportFollowTest, TheProjectWindowShowsEachPrintedSystemAndEndsOnTheLast) {
    ASSERT_TRUE(openProject(QStringLiteral(DOVKEL_PROJECT_FILES_DIR "/") + GetParam().file));
    ASSERT_EQ(core->State().systemCount, GetParam().printed.size());
    ReportWindowPort port(reportProjectSource(*core), messages, std::make_unique<NoMail>());
    // The system the window shows each time the report moves on.
    QStringList shown;
    port.systemShown = [&](int system) {
        window->ShowReportSystem(system);
        shown << QString::fromStdString(
            core->Project().System(window->editor().currentSystem())->SystemName());
    };
    int previewed = 0;
    port.showPreview = [&](QPrintPreviewDialog&, const PreparedReport&) { ++previewed; };
    port.ViewReport(ReportChoices{});
    EXPECT_EQ(previewed, 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(shown, GetParam().printed) << shown.join(QLatin1Char('|')).toStdString();
    if (core->State().mode == 1) {
        // The tree's selection follows, and stays on the last system.
        auto* tree = window->findChild<QTreeWidget*>();
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(tree->currentItem(), nullptr);
        EXPECT_EQ(tree->currentItem()->text(0), GetParam().printed.back());
    }
}

} // namespace
