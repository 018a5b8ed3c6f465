/*
 * Serves the project-window port without a real window: it resets and reads the core's read
 * buffer, loads system 1 into edit buffer 0, and shows one information message in place of the
 * window.
 */
#include "QfnPendingProjectWindow.h"

#include "TQfnProgramCore.h"

#include "QfnMessageService.h"

void TQfnPendingProjectWindow::ClearStep1() {
    TQfnProjectReadBuffer& values = mCore.ReadBuffer();
    // The custom titles survive the reset, the rest of the buffer returns to its defaults, and the
    // mode comes again from the core's state.
    const auto titles = values.customTitle;
    values = TQfnProjectReadBuffer{};
    values.customTitle = titles;
    values.projectMode = mCore.State().mode;
    mSystemCount = 0;
}

int TQfnPendingProjectWindow::ShowOpenedProjectData() {
    return mCore.ReadBuffer().projectMode;
}

void TQfnPendingProjectWindow::LoadSystem1() {
    mCore.EditBuffer(0).CopyFrom(*mCore.Project().System(1));
}

QString TQfnPendingProjectWindow::ProjectName() const {
    return mCore.ReadBuffer().projectName;
}

QString TQfnPendingProjectWindow::NotAvailableText(const QString& projectName, int systemCount) {
    // An empty name shows as "<No Name>", and %1 takes the name and %2 the count, so "Plant" and 3
    // give "The project Plant with 3 system(s) is open".
    const QString name = projectName.isEmpty() ? QStringLiteral("<No Name>") : projectName;
    return QStringLiteral(
               "The project window (customer, utility, systems, results and report) is not "
               "available in this version yet.\n\n"
               "The project %1 with %2 system(s) is open: you can save it, save it under a new "
               "name, close it, or see its results with \"dovkel --results FILE\".")
        .arg(name)
        .arg(systemCount);
}

void TQfnPendingProjectWindow::ShowModal() {
    // The count shown comes from the core's state, not from the value ShowSystemCounter stores.
    mMessages.Show(TQfnMessageService::Kind::Information,
                   NotAvailableText(ProjectName(), mCore.State().systemCount),
                   TQfnMessageService::Ok);
}
