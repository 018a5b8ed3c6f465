// Start-up time to the main window: `startup_probe program` starts the desktop program
// and quits once its main window has been shown and its first-show steps ran;
// `startup_probe bare` does the same for a plain Qt main window, the floor.
// Time both with hyperfine (see the README).
#include "DovkelApplication.h"
#include "FeatureSwitches.h"
#include "ProgramWindows.h"
#include "QfnShared.h"

#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "program") != 0 && std::strcmp(argv[1], "bare") != 0)) {
        std::fprintf(stderr, "usage: startup_probe program|bare\n");
        return 2;
    }
    DovkelApplication app(argc, argv);
    // Queued after the first-show steps, which the main window queues when it is shown.
    const auto quitSoon = [&app] { QTimer::singleShot(0, &app, &QCoreApplication::quit); };
    if (std::strcmp(argv[1], "bare") == 0) {
        QMainWindow window;
        window.show();
        quitSoon();
        return QApplication::exec();
    }
    for (const int n : FeatureSwitches::EntrySwitchOffs()) {
        ProgramSwitches().SwitchOff(n);
    }
    CheckSeparators();
    QTemporaryDir settings; // never the user's own settings
    ProgramWindows program(
        {QCoreApplication::applicationDirPath(), QString(),
         std::make_unique<TReg>(settings.filePath("s.ini"), QSettings::IniFormat), nullptr});
    if (!program.Start()) {
        return 1;
    }
    quitSoon();
    return QApplication::exec();
}
