// Every test program, however it is started, keeps away from the user's desktop: it runs on
// the offscreen platform (its clipboard is the program's own) and its home, settings and
// data folders are a scratch folder that goes when it ends.

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

TEST(ScratchEnvironment, OffscreenWithAHomeOfItsOwn) {
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    const QString home = QDir::homePath();
    EXPECT_TRUE(home.startsWith(QDir::tempPath() + QStringLiteral("/dovkel-test-home-")))
        << home.toStdString();
    for (const auto location : {QStandardPaths::ConfigLocation, QStandardPaths::AppDataLocation,
                                QStandardPaths::GenericDataLocation, QStandardPaths::CacheLocation,
                                QStandardPaths::RuntimeLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        EXPECT_TRUE(folder.startsWith(home + QLatin1Char('/')) || folder == home)
            << folder.toStdString();
    }
    for (const char* session : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}) {
        EXPECT_FALSE(qEnvironmentVariableIsSet(session)) << session;
    }
}

} // namespace
