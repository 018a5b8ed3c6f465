/*
 * Tests DesktopLinks, which opens help pages, a calculator and a web address by passing a program
 * path and arguments to a launcher. The fixture swaps in a launcher that records each start and
 * returns true, and a program finder that resolves only the names in installed, so no real program
 * runs. SetUp makes the help folder with an empty FORMULAS.htm page inside a temporary program
 * folder.
 */
#include "DesktopLinks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct Started {
    QString program;
    QStringList arguments;
};

class DesktopLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("DOVKEL_32"));
        QFile page(dir.filePath("DOVKEL_32/FORMULAS.htm"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        links.SetLauncher([this](const QString& program, const QStringList& arguments) {
            started.push_back({program, arguments});
            return true;
        });
        links.SetProgramFinder([this](const QString& name) {
            return installed.contains(name) ? "/usr/bin/" + name : QString();
        });
    }
    QTemporaryDir dir;
    DesktopLinks links{dir.path(), "https://www.dovrel.example/kelvora"};
    QStringList installed{"xdg-open"};
    std::vector<Started> started;
};

TEST_F(DesktopLinksTest, HelpOpensTheTopicPageOfTheProgramFolder) {
    // A topic maps to DOVKEL_32/topic.htm under the program folder, which is opened as a file URL
    // through xdg-open.
    EXPECT_EQ(links.HelpPagePath("FORMULAS"), dir.filePath("DOVKEL_32/FORMULAS.htm"));
    EXPECT_TRUE(links.GetHelp("FORMULAS"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, "/usr/bin/xdg-open");
    EXPECT_EQ(started[0].arguments,
              QStringList{QUrl::fromLocalFile(dir.filePath("DOVKEL_32/FORMULAS.htm")).toString()});
    // A missing page starts nothing and shows nothing of the program's own.
    EXPECT_FALSE(links.GetHelp("Step_9"));
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(DesktopLinksTest, CalculatorIsTheFirstInstalledOne) {
    // With only xdg-open installed no calculator is found. Once two are installed, kcalc is the
    // one started.
    EXPECT_FALSE(links.StartCalculator());
    installed << "galculator"
              << "kcalc";
    EXPECT_TRUE(links.StartCalculator());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, "/usr/bin/kcalc");
    EXPECT_TRUE(started[0].arguments.isEmpty());
}

TEST_F(DesktopLinksTest, OnlyWebAddressesAreOpened) {
    EXPECT_TRUE(links.OpenWebAddress());
    EXPECT_EQ(started.back().arguments, QStringList{"https://www.dovrel.example/kelvora"});
    // An address with another scheme, a bare path or empty text is refused, even though this
    // launcher would report success.
    for (const char* address :
         {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", ""}) {
        DesktopLinks other(dir.path(), address);
        other.SetLauncher([&](const QString&, const QStringList&) { return true; });
        EXPECT_FALSE(other.OpenWebAddress()) << address;
    }
}

} // namespace
