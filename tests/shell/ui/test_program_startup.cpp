#include "TQfnProgram.h"

#include "FlForm.h"
#include "LifecycleFakes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace lifecycletest;

// The program as it starts, on a temporary settings store with a recording message service.
class ProgramStartupTest : public ::testing::Test {
protected:
    std::unique_ptr<TQfnProgram> start(const QString& startupFile) {
        auto program = std::make_unique<TQfnProgram>(TQfnProgramOptions{
            dir.path(), startupFile,
            std::make_unique<TReg>(dir.filePath("settings.ini"), QSettings::IniFormat), &messages});
        EXPECT_TRUE(program->Start());
        QApplication::processEvents(); // the first showing's steps
        return program;
    }
    TReg settings() const { return TReg(dir.filePath("settings.ini"), QSettings::IniFormat); }

    QTemporaryDir dir;
    FakeMessages messages;
};

TEST_F(ProgramStartupTest, WindowsAreMadeOnceInTheirOrderAndTheFirstShowingRecordsTheRun) {
    const auto program = start(QString());
    EXPECT_EQ(program->CreatedWindows(), (QStringList{"Form1", "AboutBox", "Multip", "FanForm",
                                                      "CLg", "AppSel2", "Fm", "Fm2"}));
    EXPECT_EQ(program->MainWindow().windowTitle(), "Dovrel Kelvora");
    EXPECT_TRUE(program->MainWindow().isVisible());
    EXPECT_EQ(settings().ReadString("PROGRAM", "PROGRAMVERSION", ""), "1.01.40");
    EXPECT_EQ(settings().ReadString("PROGRAM", "PROGRAMPATH", ""), dir.path());
    EXPECT_EQ(settings().ReadInteger("REPORTNUM", "QN1", 0), 1);
    EXPECT_FALSE(program->Core().State().active);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProgramStartupTest, AProjectFileGivenAtStartIsOpened) {
    // A fixture of the project file tests, resolved as text: this suite has no data folder.
    const QString file = QDir::cleanPath(
        QStringLiteral(DOVKEL_PROJECT_FILES_DIR "/older_oldest.DovrelEProj"));
    ASSERT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    const auto program = start(file);
    EXPECT_TRUE(program->Core().State().active);
    EXPECT_EQ(program->MainWindow().windowTitle(), "Dovrel Kelvora: older_oldest.DovrelEProj");
    EXPECT_EQ(settings().ReadInteger("REPORTNUM", "QN1", 0), 1);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.startsWith("The project window")) << "said plainly";
}

TEST_F(ProgramStartupTest, AMissingStartUpFileIsIgnored) {
    const auto program = start(dir.filePath("gone.DovrelEProj"));
    EXPECT_FALSE(program->Core().State().active);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
