#include "QfnCommandLine.h"

#include <QFile>
#include <QFileInfo>

TQfnCommand ParseCommandLine(const QStringList& args) {
    TQfnCommand command;
    if (args.isEmpty()) {
        return command;
    }
    const QString& first = args.front();
    const auto invalid = [](const QString& why) {
        TQfnCommand c;
        c.kind = TQfnCommand::Kind::Invalid;
        c.error = why;
        return c;
    };
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        command.kind = TQfnCommand::Kind::Help;
        return command;
    }
    if (first == QLatin1String("--version")) {
        command.kind = TQfnCommand::Kind::Version;
        return command;
    }
    if (first == QLatin1String("--check") || first == QLatin1String("--results")) {
        const bool results = first == QLatin1String("--results");
        command.kind = results ? TQfnCommand::Kind::Results : TQfnCommand::Kind::Check;
        for (qsizetype i = 1; i < args.size(); ++i) {
            const QString& arg = args[i];
            if (results && arg == QLatin1String("--json")) {
                command.json = true;
            } else if (results &&
                       (arg == QLatin1String("--xlsx") || arg == QLatin1String("--csv"))) {
                QString& output =
                    arg == QLatin1String("--xlsx") ? command.xlsxFile : command.csvFile;
                if (!output.isEmpty()) {
                    return invalid(QStringLiteral("%1 is given twice").arg(arg));
                }
                if (i + 1 >= args.size() || args[i + 1].isEmpty() ||
                    args[i + 1].startsWith(QLatin1String("--"))) {
                    return invalid(QStringLiteral("%1 needs an output file").arg(arg));
                }
                output = args[++i];
            } else if (arg.startsWith(QLatin1String("--"))) {
                return invalid(QStringLiteral("unknown option '%1'").arg(arg));
            } else if (command.file.isEmpty()) {
                command.file = arg;
            } else {
                return invalid(QStringLiteral("%1 takes one project file").arg(first));
            }
        }
        if (command.file.isEmpty()) {
            return invalid(QStringLiteral("%1 needs a project file").arg(first));
        }
        return command;
    }
    if (first.startsWith(QLatin1String("--"))) {
        return invalid(QStringLiteral("unknown option '%1'").arg(first));
    }
    // A path with blanks may arrive in pieces: the pieces joined with blanks name it.
    command.file = args.join(QLatin1Char(' '));
    return command;
}

QString CommandLineUsage() {
    return QStringLiteral(
        "Usage: dovkel [PROJECT FILE]\n"
        "       dovkel --check FILE\n"
        "       dovkel --results FILE [--json] [--xlsx OUT] [--csv OUT]\n"
        "       dovkel --help | --version\n"
        "\n"
        "Estimates the energy, cost, demand, CO2 and payback savings of a variable\n"
        "frequency drive on a fan or pump.\n"
        "\n"
        "  --check FILE     check a project file; prints OK or the first error\n"
        "  --results FILE   open a project file as the program does and print the\n"
        "                   results of every system and of the project\n"
        "  --json           with --results: the same as JSON\n"
        "  --xlsx OUT       with --results: write them as a spreadsheet workbook\n"
        "  --csv OUT        with --results: write them as one CSV table\n");
}

QString ProjectFileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return QStringLiteral("%1: no such file").arg(path);
    }
    if (info.isDir()) {
        return QStringLiteral("%1: is a folder, not a project file").arg(path);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
    }
    // Project files are text; a NUL byte early on means some other kind of file.
    if (file.read(64 * 1024).contains('\0')) {
        return QStringLiteral("%1: is not a project file (binary data)").arg(path);
    }
    return {};
}
