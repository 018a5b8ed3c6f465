#pragma once
// The desktop program: the program core plus every window, made once at start in a
// fixed order and kept until the program ends.

#include "QfnDesktopLinks.h"
#include "QfnFatalError.h"
#include "QfnUiMessages.h"
#include "TQfnProgramCore.h"

#include <QString>

#include <memory>

class TForm1;
class TAboutBox;
class TFm;
class TFm2;
class TAppSel2;
class TLoading;
class TQfnPendingProjectWindow;
class TQfnProjectLifecycle;
class QWidget;

class TQfnProgram {
public:
    // startupFile: the command-line arguments joined with blanks; settings: the store to
    // use (the user's own when empty).
    TQfnProgram(const QString& programFolder, const QString& startupFile,
                std::unique_ptr<TReg> settings = {});
    ~TQfnProgram();

    // Shows the splash and the main window; false (with a message shown) when the
    // program cannot start.
    bool Start();
    TForm1& MainWindow() { return *mMainWindow; }
    TQfnProgramCore& Core() { return mCore; }
    TQfnFatalErrorHandler& FatalErrors() { return *mFatalErrors; }

private:
    class Ports;
    class ViewRelay;
    void firstShown();

    QString mProgramFolder;
    QString mStartupFile;
    TQfnMessageBoxService mMessages;
    TQfnProgramCore mCore;
    TQfnDesktopLinks mLinks;
    std::unique_ptr<TQfnPendingProjectWindow> mProjectWindow;
    std::unique_ptr<Ports> mPorts;
    std::unique_ptr<ViewRelay> mViewRelay;
    std::unique_ptr<TQfnProjectLifecycle> mLifecycle;
    std::unique_ptr<TLoading> mSplash;
    std::unique_ptr<TForm1> mMainWindow;
    std::unique_ptr<TAboutBox> mAboutBox;
    std::unique_ptr<TAppSel2> mAppSel;
    std::unique_ptr<TFm> mFormulas;
    std::unique_ptr<TFm2> mFormulasMetric;
    std::unique_ptr<TQfnFatalErrorHandler> mFatalErrors;
};
