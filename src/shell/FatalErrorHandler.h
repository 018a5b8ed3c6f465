#pragma once
// The program-wide handler of errors that nothing else handles: it shows
// "EXCEPTION ERROR: <message> Program Aborted!" and ends the program at once. Before
// that it writes an open project with unsaved changes to a recovery file in the
// temporary folder and names the file in the message, so no work is lost.

#include <QString>

#include <functional>

class Clock;
class MessageService;

class FatalErrorHandler {
public:
    struct Hooks {
        std::function<bool()> hasUnsavedProject;
        std::function<bool(const QString& path)> writeProject;
        std::function<void(int code)> terminate; // ends the process
    };

    // The recovery file goes to tempFolder, named with the clock's time.
    FatalErrorHandler(MessageService& messages, QString tempFolder, const Clock& clock,
                      Hooks hooks);

    // Shows the message and ends the program; returns only if terminate returns (tests).
    void Handle(const QString& errorMessage);
    // The text shown for errorMessage, given the recovery file written ("" when none).
    static QString MessageText(const QString& errorMessage, const QString& recoveryFile);
    QString RecoveryFilePath() const;

    // Routes exceptions escaping the event loop and std::terminate to the handler.
    static void Install(FatalErrorHandler* handler);
    static FatalErrorHandler* Installed();

private:
    MessageService& mMessages;
    QString mTempFolder;
    const Clock& mClock;
    Hooks mHooks;
    bool mHandling = false;
};
