#include "DovkelApplication.h"

#include "FatalErrorHandler.h"
#include "ProgramNames.h"

#include <exception>

DovkelApplication::DovkelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool DovkelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (auto* handler = FatalErrorHandler::Installed()) {
            handler->Handle(QString::fromLocal8Bit(e.what()));
        }
    } catch (...) {
        if (auto* handler = FatalErrorHandler::Installed()) {
            handler->Handle(QStringLiteral("Unknown error"));
        }
    }
    std::terminate();
}

void setProgramIdentity() {
    QCoreApplication::setApplicationName(ProgramKeyName);
    QCoreApplication::setOrganizationName(MakerName);
}
