// Window tests need one QApplication; it must go before the program exits, while Qt's
// own globals still exist, so a test environment owns it rather than a static.

#include <QApplication>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { mApp = std::make_unique<QApplication>(mArgc, mArgv.data()); }
    void TearDown() override { mApp.reset(); }

private:
    char mName[11] = "dovkel_gui";
    int mArgc = 1;
    std::array<char*, 2> mArgv = {mName, nullptr};
    std::unique_ptr<QApplication> mApp;
};

[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
