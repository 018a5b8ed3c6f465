#include "DovkelVersion.h"
#include "QfnApplication.h"
#include "QfnCommandLine.h"
#include "QfnCommandLineRun.h"
#include "QfnEnergyFeatures.h"
#include "QfnProgramNames.h"
#include "QfnShared.h"
#include "ReportWindowPort.h"
#include "TQfnProgram.h"
#include "TQfnProgramCore.h"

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
int runFileCommand(const TQfnCommand& command, QTextStream& out, QTextStream& err,
                   const ReportChartWriterMaker& charts) {
    CheckSeparators();
    TQfnProgramCore core(ProgramSwitches(), {}, TQfnProgramCore::SettingsAccess::ReadOnly);
    if (const auto error = core.Start()) {
        err << "dovkel: " << *error << Qt::endl;
        return 1;
    }
    return RunFileCommand(command, core, out, err, charts);
}

} // namespace

int main(int argc, char** argv) {
    for (const int n : TQfnFeatureSwitches::EntrySwitchOffs()) {
        ProgramSwitches().SwitchOff(n);
    }

    QTextStream out(stdout);
    QTextStream err(stderr);
    const TQfnCommand command = ParseCommandLine(argumentsOf(argc, argv));
    switch (command.kind) {
    case TQfnCommand::Kind::Help:
        out << CommandLineUsage();
        return 0;
    case TQfnCommand::Kind::Version:
        out << ProgramTitle << ' ' << DOVKEL_VERSION << " (" << DOVKEL_VARIANT_NAME << " variant)"
            << Qt::endl;
        return 0;
    case TQfnCommand::Kind::Invalid:
        err << "dovkel: " << command.error << " (try --help)" << Qt::endl;
        return 2;
    case TQfnCommand::Kind::DutyCycle:
        // A log is no project: no settings, no application object, nothing but the file.
        return runDutyLogCommand(command.dutyLog, out, err);
    case TQfnCommand::Kind::Check:
    case TQfnCommand::Kind::Results: {
        // No window on these paths: a core application is enough for settings and locale.
        QCoreApplication app(argc, argv);
        return runFileCommand(command, out, err, {});
    }
    case TQfnCommand::Kind::Report: {
        // The report's charts are drawn with Qt Charts, which needs a QApplication; no window
        // is shown, so no display is needed either.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        QApplication app(argc, argv);
        return runFileCommand(command, out, err, reportChartWriter);
    }
    case TQfnCommand::Kind::Gui:
        break;
    }
    TQfnApplication app(argc, argv);
    setProgramIdentity();
    CheckSeparators();
    TQfnProgram program({QCoreApplication::applicationDirPath(), command.file, {}, nullptr});
    if (!program.Start()) {
        return 1;
    }
    return QApplication::exec();
}
