/*
 * Makes an exception that escapes any event handler fatal: notify reports it to the installed
 * fatal-error handler, if there is one, and ends the process; setProgramIdentity gives Qt the
 * program and maker names.
 */
#include "QfnApplication.h"

#include "QfnFatalError.h"
#include "QfnProgramNames.h"

#include <exception>

TQfnApplication::TQfnApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TQfnApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (auto* handler = TQfnFatalErrorHandler::Installed()) {
            handler->Handle(QString::fromLocal8Bit(e.what()));
        }
    } catch (...) {
        if (auto* handler = TQfnFatalErrorHandler::Installed()) {
            handler->Handle(QStringLiteral("Unknown error"));
        }
    }
    // Reached only after one of the catches, since a normal delivery returns from inside the try.
    std::terminate();
}

void setProgramIdentity() {
    QCoreApplication::setApplicationName(ProgramKeyName);
    QCoreApplication::setOrganizationName(MakerName);
}
