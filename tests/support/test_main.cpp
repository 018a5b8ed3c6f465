// The main of every test program. Whoever starts it (CTest, CI or a developer by hand), it
// runs on Qt's offscreen platform in a scratch home of its own, away from the desktop
// session: no test can reach the user's settings, files, clipboard or mail program.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// What leads a program to the user's desktop session or desktop settings.
constexpr const char* kSessionVariables[] = {
    "DISPLAY",
    "WAYLAND_DISPLAY",
    "DBUS_SESSION_BUS_ADDRESS",
    "XDG_CURRENT_DESKTOP",
    "XDG_SESSION_DESKTOP",
    "DESKTOP_SESSION",
    "KDE_FULL_SESSION",
    "GNOME_DESKTOP_SESSION_ID",
};

bool makeScratchHome(const QTemporaryDir& home) {
    const QDir dir(home.path());
    // The runtime folder must be private to the user; the temporary folder already is.
    const struct {
        const char* variable;
        const char* folder;
    } folders[] = {
        {"XDG_CONFIG_HOME", ".config"},
        {"XDG_DATA_HOME", ".local/share"},
        {"XDG_STATE_HOME", ".local/state"},
        {"XDG_CACHE_HOME", ".cache"},
        {"XDG_RUNTIME_DIR", ""},
    };
    if (!qputenv("HOME", QFile::encodeName(home.path()))) {
        return false;
    }
    for (const auto& f : folders) {
        const QString path = dir.filePath(QString::fromLatin1(f.folder));
        if (!dir.mkpath(path) || !qputenv(f.variable, QFile::encodeName(path))) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Before any Qt object reads the environment: the platform plugin, QSettings and
    // QStandardPaths take it once.
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/dovkel-test-home-XXXXXX"));
    if (!home.isValid() || !makeScratchHome(home)) {
        std::fprintf(stderr, "cannot make a scratch home folder for the tests\n");
        return 1;
    }
    for (const char* variable : kSessionVariables) {
        qunsetenv(variable);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
