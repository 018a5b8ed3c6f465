// Start-up times of the desktop program, each run ending once its window is on screen:
//   startup_probe bare       a Qt main window with a menu bar and a status bar, the floor;
//   startup_probe program    the program's main window, after its first-show steps ran;
//   startup_probe splash     the same with the splash shown first, as the program starts;
//   startup_probe open FILE  the program given a project file at start, until the project
//                            window is painted with the project's systems in its tree.
// The splash is left out of program and open: the main window's own start-up is timed.
// bench/startup-times times the three side by side with hyperfine. Each run starts from an
// empty settings store, as the first run ever, unless DOVKEL_PROBE_SETTINGS names a folder
// whose store is kept from run to run, as a returning user's.
#include "DovkelApplication.h"
#include "FeatureSwitches.h"
#include "ProgramWindows.h"
#include "QfnShared.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <cstring>

namespace {

// Ends the run at the first paint of the project window once its tree holds the systems.
class TreeShownWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !mSeen &&
            watched->objectName() == QLatin1String("FanForm")) {
            const auto* tree = watched->findChild<QTreeWidget*>();
            if (tree != nullptr && tree->topLevelItemCount() > 0) {
                mSeen = true;
                std::fprintf(stderr, "project window shown, %d tree rows\n", rows(*tree));
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            }
        }
        return false;
    }

private:
    static int rows(const QTreeWidget& tree) {
        int n = 0;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
            ++n;
        }
        return n;
    }
    bool mSeen = false;
};

int usage() {
    std::fprintf(stderr, "usage: startup_probe bare|program|splash|open FILE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    const bool bare = std::strcmp(argv[1], "bare") == 0;
    const bool open = std::strcmp(argv[1], "open") == 0;
    const bool splash = std::strcmp(argv[1], "splash") == 0;
    if (!(bare || open || splash || std::strcmp(argv[1], "program") == 0) ||
        argc != (open ? 3 : 2)) {
        return usage();
    }
    const QString file = open ? QString::fromLocal8Bit(argv[2]) : QString();
    int qtArgc = 1;
    DovkelApplication app(qtArgc, argv);
    // Queued after the first-show steps, which the main window queues when it is shown.
    const auto quitSoon = [&app] { QTimer::singleShot(0, &app, &QCoreApplication::quit); };
    if (bare) {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
        window.statusBar()->showMessage(QStringLiteral("Ready"));
        window.resize(900, 620); // the program's main window
        window.show();
        quitSoon();
        return QApplication::exec();
    }
    for (const int n : FeatureSwitches::EntrySwitchOffs()) {
        ProgramSwitches().SwitchOff(n);
    }
    CheckSeparators();
    QTemporaryDir settings; // never the user's own settings
    const QString kept = qEnvironmentVariable("DOVKEL_PROBE_SETTINGS");
    const QString store = kept.isEmpty() ? settings.filePath("s.ini") : kept + "/s.ini";
    ProgramOptions options{QCoreApplication::applicationDirPath(), file,
                           std::make_unique<TReg>(store, QSettings::IniFormat), nullptr};
    options.splash = splash;
    ProgramWindows program(std::move(options));
    TreeShownWatch watch;
    if (open) {
        app.installEventFilter(&watch);
    }
    if (!program.Start()) {
        return 1;
    }
    if (!open) {
        quitSoon();
    }
    return QApplication::exec();
}
