/*
 * Turns an uncaught exception into one error message and an ordered end of the program. Install
 * points std::set_terminate at onTerminate and keeps the handler in one global. onTerminate reads
 * the active exception's text and calls Handle. Handle may save an unsaved project through its
 * hooks to a time-stamped recovery file in the temp folder, shows the message, then calls the
 * terminate hook.
 */
#include "FatalErrorHandler.h"

#include "Clock.h"
#include "MessageService.h"
#include "ProgramNames.h"

#include <QDir>

#include <exception>

namespace {

FatalErrorHandler* gInstalled = nullptr;

// Rethrowing the current exception is the way to reach its what(). With no active exception, or
// one not derived from std::exception, the text is "Unknown error".
QString currentExceptionText() {
    try {
        if (const auto e = std::current_exception()) {
            std::rethrow_exception(e);
        }
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
    return QStringLiteral("Unknown error");
}

[[noreturn]] void onTerminate() {
    if (gInstalled != nullptr) {
        gInstalled->Handle(currentExceptionText());
    }
    // Reached when no handler is installed or the terminate hook returns, so the process still
    // ends.
    std::abort();
}

} // namespace

FatalErrorHandler::FatalErrorHandler(MessageService& messages, QString tempFolder,
                                     const Clock& clock, Hooks hooks)
    : mMessages(messages), mTempFolder(std::move(tempFolder)), mClock(clock),
      mHooks(std::move(hooks)) {}

QString FatalErrorHandler::MessageText(const QString& errorMessage, const QString& recoveryFile) {
    QString text =
        QStringLiteral("EXCEPTION ERROR: ") + errorMessage + QStringLiteral(" Program Aborted!");
    if (!recoveryFile.isEmpty()) {
        text += QStringLiteral("\n\nThe open project had unsaved changes; they were saved to ") +
                QDir::toNativeSeparators(recoveryFile) + QLatin1Char('.');
    }
    return text;
}

QString FatalErrorHandler::RecoveryFilePath() const {
    // The stamp is to the second, so files from crashes at different times get different names.
    const QString stamp = mClock.now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return QDir(mTempFolder)
        .filePath(ProgramKeyName + QStringLiteral(" recovery ") + stamp + QLatin1Char('.') +
                  ProjectFileExtension);
}

void FatalErrorHandler::Handle(const QString& errorMessage) {
    // An error while handling an error must not loop: end at once.
    if (mHandling) {
        mHooks.terminate(1);
        return;
    }
    mHandling = true;
    QString recovery;
    try {
        // Both hooks are optional. A recovery file is named in the message only when the project
        // is unsaved and writeProject reports success.
        if (mHooks.hasUnsavedProject && mHooks.hasUnsavedProject()) {
            const QString path = RecoveryFilePath();
            if (mHooks.writeProject && mHooks.writeProject(path)) {
                recovery = path;
            }
        }
    } catch (...) {
        // An exception from either hook is swallowed, and the message then names no recovery file.
        recovery.clear();
    }
    mMessages.Show(MessageService::Kind::Error, MessageText(errorMessage, recovery),
                   MessageService::Ok);
    mHooks.terminate(1);
    mHandling = false;
}

void FatalErrorHandler::Install(FatalErrorHandler* handler) {
    gInstalled = handler;
    std::set_terminate(handler != nullptr ? &onTerminate : nullptr);
}

FatalErrorHandler* FatalErrorHandler::Installed() {
    return gInstalled;
}
