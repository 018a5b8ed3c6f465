// While a report is prepared the project window shows the system being printed and ends on
// the last: the report port over the program core drives the project window.

#include "ReportWindowPort.h"

#include "MailSender.h"
#include "ProjectOverviewPanel.h"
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
        // The project window on the program's report port, as the program makes them.
        port = std::make_unique<ReportWindowPort>(reportProjectSource(*core), messages,
                                                  std::make_unique<NoMail>());
        window = std::make_unique<TFanForm>(*core, messages, *port, FanFormCommands{});
    }
    ~ReportFollowTest() override {
        window.reset();
        setTempFolder({});
    }

    std::unique_ptr<ReportWindowPort> port;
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
    const QStringList& printed = GetParam().printed;
    ASSERT_EQ(core->State().systemCount, printed.size());
    const auto shownName = [this] {
        return QString::fromStdString(
            core->Project().System(window->editor().currentSystem())->SystemName());
    };
    // The systems the window selects while the report is prepared, starting from the last so
    // that each printed system is a change.
    QStringList selected;
    auto* tree = window->findChild<QTreeWidget*>();
    if (core->State().mode == 1) {
        ASSERT_NE(tree, nullptr);
        const auto last = tree->findItems(printed.back(), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(last.size(), 1);
        tree->setCurrentItem(last.first());
        ASSERT_EQ(shownName(), printed.back());
        QObject::connect(window->overview(), &ProjectOverviewPanel::selectionShown, window.get(),
                         [&](const OverviewSelection& selection) {
                             selected << QString::fromStdString(
                                 core->Project().System(selection.currentSystem)->SystemName());
                         });
    }
    int previewed = 0;
    port->showPreview = [&](QPrintPreviewDialog&, const PreparedReport&) { ++previewed; };
    port->ViewReport(ReportChoices{});
    EXPECT_EQ(previewed, 1);
    EXPECT_TRUE(messages.shown.empty());
    // A single-system project shows its one system throughout.
    EXPECT_EQ(selected, core->State().mode == 1 ? printed : QStringList());
    EXPECT_EQ(shownName(), printed.back());
    if (core->State().mode == 1) {
        ASSERT_NE(tree->currentItem(), nullptr);
        EXPECT_EQ(tree->currentItem()->text(0), printed.back());
    }
}

} // namespace
