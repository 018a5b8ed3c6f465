#include "CommandLine.h"
#include "CommandLineRun.h"
#include "DovkelApplication.h"
#include "DovkelVersion.h"
#include "FeatureSwitches.h"
#include "ProgramCore.h"
#include "ProgramNames.h"
#include "ProgramWindows.h"
#include "QfnShared.h"
#include "ReportWindowPort.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    return args;
}

// A query leaves the user's settings exactly as they are.
int runFileCommand(const CommandLineRequest& command, QTextStream& out, QTextStream& err,
                   const ReportChartSourceMaker& charts) {
    CheckSeparators();
    ProgramCore core(ProgramSwitches(), {}, ProgramCore::SettingsAccess::ReadOnly);
    if (const auto error = core.Start()) {
        err << "dovkel: " << *error << Qt::endl;
        return 1;
    }
    return RunFileCommand(command, core, out, err, charts);
}

} // namespace

int main(int argc, char** argv) {
    for (const int n : FeatureSwitches::EntrySwitchOffs()) {
        ProgramSwitches().SwitchOff(n);
    }

    QTextStream out(stdout);
    QTextStream err(stderr);
    const CommandLineRequest command = ParseCommandLine(argumentsOf(argc, argv));
    switch (command.kind) {
    case CommandLineRequest::Kind::Help:
        out << CommandLineUsage();
        return 0;
    case CommandLineRequest::Kind::Version:
        out << ProgramTitle << ' ' << DOVKEL_VERSION << " (" << DOVKEL_VARIANT_NAME << " variant)"
            << Qt::endl;
        return 0;
    case CommandLineRequest::Kind::Invalid:
        err << "dovkel: " << command.error << " (try --help)" << Qt::endl;
        return 2;
    case CommandLineRequest::Kind::DutyCycle:
        // A log is no project: no settings, no application object, nothing but the file.
        return runDutyLogCommand(command.dutyLog, out, err);
    case CommandLineRequest::Kind::Check:
    case CommandLineRequest::Kind::Results: {
        // No window on these paths: a core application is enough for settings and locale.
        QCoreApplication app(argc, argv);
        return runFileCommand(command, out, err, {});
    }
    case CommandLineRequest::Kind::Report: {
        // The report's charts are drawn with Qt Charts, which needs a QApplication; no window
        // is shown, so no display is needed either.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        QApplication app(argc, argv);
        return runFileCommand(command, out, err, reportChartSource);
    }
    case CommandLineRequest::Kind::Gui:
        break;
    }
    DovkelApplication app(argc, argv);
    setProgramIdentity();
    CheckSeparators();
    ProgramWindows program({QCoreApplication::applicationDirPath(), command.file, {}, nullptr});
    if (!program.Start()) {
        return 1;
    }
    return QApplication::exec();
}
