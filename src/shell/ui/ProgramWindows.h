#pragma once
// The desktop program: the program core plus every window. The main window is made at
// start; every other window is made once, when it is first needed, and kept until the
// program ends, so the start shows the main window without building windows not yet asked for.

#include "Clock.h"
#include "DesktopLinks.h"
#include "FatalErrorHandler.h"
#include "MessageBoxService.h"
#include "ProgramCore.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTemporaryDir;
class TForm1;
class TAboutBox;
class TMultip;
class TFm;
class TFm2;
class TAppSel2;
class TLoading;
class ReportWindowPort;
class TFanForm;
class ProjectLifecycle;
struct FanFormCommands;

struct ProgramOptions {
    QString programFolder;
    QString startupFile;                // the command-line arguments joined with blanks
    std::unique_ptr<TReg> settings;     // the user's own store when empty
    MessageService* messages = nullptr; // message boxes when empty
    // Told the objectName of each window just made, in the order of creation.
    std::function<void(const QString& window)> windowCreated = {};
    // The splash while the main window is made; off only where the main window's own
    // start-up is timed.
    bool splash = true;
};

class ProgramWindows {
public:
    explicit ProgramWindows(ProgramOptions options);
    ~ProgramWindows();

    // Makes the run's private temporary folder, shows the splash and creates and shows the
    // main window; false (with a message shown) when the program cannot start.
    bool Start();
    TForm1& MainWindow() { return *mMainWindow; }
    // The other windows, each made on its first call and the same one from then on.
    TAboutBox& AboutBox();
    TMultip& SetupWindow();
    TFanForm& ProjectWindow();
    TAppSel2& ProjectTypeWindow();
    TFm& FormulasWindow();
    TFm2& FormulasMetricWindow();
    ProgramCore& Core() { return mCore; }
    // objectNames of the windows in the order they were created.
    const QStringList& CreatedWindows() const { return mCreated; }

private:
    class Ports;
    class Relays;
    void firstShown();
    void installFatalErrorHandler();
    void record(const QString& window);
    template <class W> W* created(std::unique_ptr<W>& window);
    FanFormCommands projectWindowCommands();
    void help(const QString& topic);

    ProgramOptions mOptions;
    // The temporary folder of this run (chart pictures, the e-mail attachment): readable by
    // the user alone and removed when the program ends, so no other user's files or links in
    // the shared folder meet the program's fixed file names. The shared folder is kept for
    // the recovery file of a fatal error, which must outlive the run.
    QString mSharedTempFolder;
    std::unique_ptr<QTemporaryDir> mRunFolder;
    MessageBoxService mMessageBoxes;
    MessageService& mMessages;
    SystemClock mClock;
    ProgramCore mCore;
    DesktopLinks mLinks;
    std::unique_ptr<ReportWindowPort> mReports;
    std::unique_ptr<Ports> mPorts;
    std::unique_ptr<Relays> mRelays;
    std::unique_ptr<ProjectLifecycle> mLifecycle;
    std::unique_ptr<TLoading> mSplash;
    std::unique_ptr<TForm1> mMainWindow;
    std::unique_ptr<TAboutBox> mAboutBox;
    std::unique_ptr<TMultip> mSetup;
    std::unique_ptr<TFanForm> mProjectWindow;
    std::unique_ptr<TAppSel2> mAppSel;
    std::unique_ptr<TFm> mFormulas;
    std::unique_ptr<TFm2> mFormulasMetric;
    std::unique_ptr<FatalErrorHandler> mFatalErrors;
    QStringList mCreated;
};
