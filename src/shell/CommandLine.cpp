/*
 * Turns the program's argument list into one CommandLineRequest. ParseCommandLine looks at the
 * first argument: it answers help or version at once, parses --check and --results itself, or
 * hands the whole list to parseReport or parseDutyCycle, which walk the rest from index 1. Each
 * parser stops at the first problem and returns an Invalid request whose error is one line built
 * by invalidCommand. A first argument that is not an option names a project file to open in the
 * window. CommandLineUsage gives the help text, and ProjectFileProblem screens a path before the
 * project reader opens it.
 */
#include "CommandLine.h"

#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Only kind and error are set; every other field keeps its default, so nothing but error means
// anything in an Invalid request.
CommandLineRequest invalidCommand(const QString& why) {
    CommandLineRequest c;
    c.kind = CommandLineRequest::Kind::Invalid;
    c.error = why;
    return c;
}

// --report FILE --output OUT [--format F] [--summary] [--no-system-data] [--no-charts]
// [--charts 1,2,...]; args[0] is --report.
CommandLineRequest parseReport(const QStringList& args) {
    CommandLineRequest command;
    command.kind = CommandLineRequest::Kind::Report;
    ReportChoices& choices = command.reportChoices;
    QString format;
    // Set once --charts is seen, so a second --charts, or --charts together with --no-charts, can
    // be refused.
    bool chartList = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Reads the value after the option at i into to and moves i past it. A filled target means
        // the option came twice. A missing, empty or --prefixed next argument counts as no value,
        // so "--output --summary" is refused rather than read as a file named --summary.
        const auto value = [&](QString& to) {
            if (!to.isEmpty()) {
                return QStringLiteral("%1 is given twice").arg(arg);
            }
            if (i + 1 >= args.size() || args[i + 1].isEmpty() ||
                args[i + 1].startsWith(QLatin1String("--"))) {
                return QStringLiteral("%1 needs a value").arg(arg);
            }
            to = args[++i];
            return QString();
        };
        QString problem;
        if (arg == QLatin1String("--output")) {
            problem = value(command.reportOutput);
        } else if (arg == QLatin1String("--format")) {
            problem = value(format);
        } else if (arg == QLatin1String("--summary")) {
            // These three are plain switches; repeating one only clears the same flag again.
            choices.fullReport = false;
        } else if (arg == QLatin1String("--no-system-data")) {
            choices.systemData = false;
        } else if (arg == QLatin1String("--no-charts")) {
            choices.chartPages = false;
        } else if (arg == QLatin1String("--charts")) {
            QString list;
            // When --charts came twice, list stays empty and the loop keeps that earlier problem,
            // because it records one only while problem is empty.
            problem = chartList ? QStringLiteral("--charts is given twice") : value(list);
            chartList = true;
            // The list replaces the defaults: every chart is cleared first, so "--charts 2,5"
            // leaves only entries 1 and 4 set.
            choices.charts.fill(false);
            for (const QString& item : list.split(QLatin1Char(','))) {
                bool ok = false;
                const int n = item.trimmed().toInt(&ok);
                // Items are trimmed, so "1, 3" passes. The empty item in "1,,3" fails toInt and 7
                // is out of range; both give this one message.
                if (problem.isEmpty() && (!ok || n < 1 || n > ChartPageCount)) {
                    problem = QStringLiteral("--charts takes chart numbers 1 to 6, such as 1,3,5");
                } else if (problem.isEmpty()) {
                    choices.charts[static_cast<std::size_t>(n - 1)] = true;
                }
            }
        } else if (arg.startsWith(QLatin1String("--"))) {
            problem = QStringLiteral("unknown option '%1'").arg(arg);
        } else if (command.file.isEmpty()) {
            command.file = arg;
        } else {
            problem = QStringLiteral("--report takes one project file");
        }
        if (!problem.isEmpty()) {
            return invalidCommand(problem);
        }
    }
    if (command.file.isEmpty()) {
        return invalidCommand(QStringLiteral("--report needs a project file"));
    }
    if (command.reportOutput.isEmpty()) {
        return invalidCommand(QStringLiteral("--report needs --output OUT"));
    }
    // Both flags are only checked after the loop, so the clash is caught in either order of the
    // two options.
    if (chartList && !choices.chartPages) {
        return invalidCommand(QStringLiteral("--charts and --no-charts exclude each other"));
    }
    // A full report of neither section would be empty.
    if (choices.fullReport && !choices.systemData && !choices.chartPages) {
        return invalidCommand(QStringLiteral("a full report needs system data or chart pages"));
    }
    // Without --format the output's suffix decides, so "--output plant.rtf" looks up "rtf". With
    // --format the given name goes through the same lookup, and the message says which of the two
    // failed.
    const std::optional<ReportFormat> chosen =
        format.isEmpty() ? reportFormatFromExtension(QFileInfo(command.reportOutput).suffix())
                         : reportFormatFromExtension(format);
    if (!chosen) {
        return invalidCommand(
            format.isEmpty()
                ? QStringLiteral("the format of '%1' is not known from its extension: give "
                                 "--format pdf|rtf|html|gif|bmp|jpg|tif")
                      .arg(command.reportOutput)
                : QStringLiteral("unknown report format '%1' (pdf, rtf, html, gif, bmp, jpg, tif)")
                      .arg(format));
    }
    command.reportFormat = *chosen;
    return command;
}

// --duty-cycle LOG [--time-column C] [--value-column C] [--kind K] [--full-flow X]
// [--base-hz F] [--off-below P] [--max-gap MINUTES] [--json]; args[0] is --duty-cycle.
CommandLineRequest parseDutyCycle(const QStringList& args) {
    CommandLineRequest command;
    command.kind = CommandLineRequest::Kind::DutyCycle;
    DutyLogRequest& request = command.dutyLog;
    // Options already taken, so a repeat is refused even when it carries the same value.
    QStringList given;
    QString kind;
    QString fullFlow;
    QString baseHz;
    QString offBelow;
    QString maxGap;
    // Pairs each option that takes a value with the string it fills; values are only collected in
    // the loop and checked after it.
    struct Valued {
        const char* option;
        QString* to;
    };
    const Valued valued[] = {
        {"--time-column", &request.columns.time},
        {"--value-column", &request.columns.value},
        {"--kind", &kind},
        {"--full-flow", &fullFlow},
        {"--base-hz", &baseHz},
        {"--off-below", &offBelow},
        {"--max-gap", &maxGap},
    };
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        const auto option =
            std::find_if(std::begin(valued), std::end(valued),
                         [&](const Valued& v) { return arg == QLatin1String(v.option); });
        if (option != std::end(valued)) {
            if (given.contains(arg)) {
                return invalidCommand(QStringLiteral("%1 is given twice").arg(arg));
            }
            // Unlike the other parsers, a value of nothing but blanks is refused here too.
            if (i + 1 >= args.size() || args[i + 1].trimmed().isEmpty() ||
                args[i + 1].startsWith(QLatin1String("--"))) {
                return invalidCommand(QStringLiteral("%1 needs a value").arg(arg));
            }
            given << arg;
            *option->to = args[++i];
        } else if (arg == QLatin1String("--json")) {
            request.json = true;
        } else if (arg.startsWith(QLatin1String("--"))) {
            return invalidCommand(QStringLiteral("unknown option '%1'").arg(arg));
        } else if (request.path.isEmpty()) {
            request.path = arg;
        } else {
            return invalidCommand(QStringLiteral("--duty-cycle takes one log file"));
        }
    }
    if (request.path.isEmpty()) {
        return invalidCommand(QStringLiteral("--duty-cycle needs a log file"));
    }
    // Kind is settled before any number is checked, so --full-flow and --base-hz are judged
    // against the final kind whatever order the options came in: "--full-flow 500 --kind flow"
    // passes.
    DutyLogChoices& choices = request.choices;
    if (!kind.isEmpty()) {
        const std::optional<DutyLogKind> known = dutyLogKindFromName(kind);
        if (!known) {
            return invalidCommand(
                QStringLiteral("unknown kind '%1' (percent, flow, speed, hz)").arg(kind));
        }
        choices.kind = *known;
    }
    // A number of the option, in the C locale whatever the user's.
    const auto number = [](const QString& text, const char* option, double& to) {
        bool ok = false;
        // A parsed value that is infinite or NaN is refused as well.
        to = text.trimmed().toDouble(&ok);
        return ok && std::isfinite(to)
                   ? QString()
                   : QStringLiteral("%1 takes a number, not '%2'").arg(QLatin1String(option), text);
    };
    QString problem;
    if (!fullFlow.isEmpty()) {
        problem = choices.kind != DutyLogKind::Flow
                      ? QStringLiteral("--full-flow is for --kind flow")
                      : number(fullFlow, "--full-flow", choices.fullFlow);
        // Written as !(x > 0) so that zero, negatives and NaN all fail; the full flow is what the
        // flow readings are divided by.
        if (problem.isEmpty() && !(choices.fullFlow > 0)) {
            problem = QStringLiteral("--full-flow must be above 0");
        }
    } else if (choices.kind == DutyLogKind::Flow) {
        problem = QStringLiteral("--kind flow needs --full-flow X, the flow that is 100 %");
    }
    // Each later check runs only while no problem is recorded, so only the first one is reported.
    if (problem.isEmpty() && !baseHz.isEmpty()) {
        problem = choices.kind != DutyLogKind::Hz ? QStringLiteral("--base-hz is for --kind hz")
                                                  : number(baseHz, "--base-hz", choices.baseHz);
        if (problem.isEmpty() && !(choices.baseHz > 0)) {
            problem = QStringLiteral("--base-hz must be above 0");
        }
    }
    if (problem.isEmpty() && !offBelow.isEmpty()) {
        problem = number(offBelow, "--off-below", choices.offBelow);
        // Both ends are allowed: 0 and 100 pass, 100.5 fails.
        if (problem.isEmpty() && !(choices.offBelow >= 0 && choices.offBelow <= 100)) {
            problem = QStringLiteral("--off-below takes a percentage from 0 to 100");
        }
    }
    if (problem.isEmpty() && !maxGap.isEmpty()) {
        double minutes = 0;
        problem = number(maxGap, "--max-gap", minutes);
        if (problem.isEmpty() && !(minutes > 0)) {
            problem = QStringLiteral("--max-gap takes minutes above 0");
        }
        choices.maxGapMinutes = minutes;
    }
    return problem.isEmpty() ? command : invalidCommand(problem);
}

} // namespace

CommandLineRequest ParseCommandLine(const QStringList& args) {
    CommandLineRequest command;
    // No arguments means the window with no start-up file, the default Gui kind.
    if (args.isEmpty()) {
        return command;
    }
    const QString& first = args.front();
    const auto invalid = invalidCommand;
    // Help and version count only as the first argument, and anything after them is ignored.
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        command.kind = CommandLineRequest::Kind::Help;
        return command;
    }
    if (first == QLatin1String("--version")) {
        command.kind = CommandLineRequest::Kind::Version;
        return command;
    }
    // One loop serves both. --json, --xlsx and --csv are only known after --results, so after
    // --check they fall to the unknown-option branch.
    if (first == QLatin1String("--check") || first == QLatin1String("--results")) {
        const bool results = first == QLatin1String("--results");
        command.kind =
            results ? CommandLineRequest::Kind::Results : CommandLineRequest::Kind::Check;
        for (qsizetype i = 1; i < args.size(); ++i) {
            const QString& arg = args[i];
            if (results && arg == QLatin1String("--json")) {
                command.json = true;
            } else if (results &&
                       (arg == QLatin1String("--xlsx") || arg == QLatin1String("--csv"))) {
                // Picks which output string to fill, so the given-twice and needs-a-file tests
                // work for either option.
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
    // Both get the whole list and skip args[0] themselves.
    if (first == QLatin1String("--report")) {
        return parseReport(args);
    }
    if (first == QLatin1String("--duty-cycle")) {
        return parseDutyCycle(args);
    }
    if (first.startsWith(QLatin1String("--"))) {
        return invalid(QStringLiteral("unknown option '%1'").arg(first));
    }
    // A path with blanks may arrive in pieces: the pieces joined with blanks name it.
    command.file = args.join(QLatin1Char(' '));
    return command;
}

// The option list here is plain text and is not derived from the parsers.
QString CommandLineUsage() {
    return QStringLiteral(
        "Usage: dovkel [PROJECT FILE]\n"
        "       dovkel --check FILE\n"
        "       dovkel --results FILE [--json] [--xlsx OUT] [--csv OUT]\n"
        "       dovkel --report FILE --output OUT [--format pdf|rtf|html|gif|bmp|jpg|tif]\n"
        "              [--summary] [--no-system-data] [--no-charts] [--charts 1,2,3,4,5,6]\n"
        "       dovkel --duty-cycle LOG [--time-column C] [--value-column C]\n"
        "              [--kind percent|flow|speed|hz] [--full-flow X] [--base-hz F]\n"
        "              [--off-below P] [--max-gap MINUTES] [--json]\n"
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
        "  --csv OUT        with --results: write them as one CSV table\n"
        "  --report FILE    write the energy savings report of a project file to OUT,\n"
        "                   in the format of OUT's extension unless --format is given;\n"
        "                   the full report with system data and every chart unless\n"
        "                   --summary (the summary page alone), --no-system-data,\n"
        "                   --no-charts or --charts (the chart pages to include) say\n"
        "                   otherwise\n"
        "  --duty-cycle LOG read a trend log (a comma, semicolon or tab separated table\n"
        "                   of times and readings) into the ten duty-cycle rows and the\n"
        "                   hours per year; --json prints them as JSON\n"
        "  --time-column C, --value-column C\n"
        "                   the columns by header name or number (1 and 2 unless given)\n"
        "  --kind K         percent (% flow, the default), flow (divided by --full-flow),\n"
        "                   speed (% speed as % flow) or hz (divided by --base-hz, 60)\n"
        "  --off-below P    readings below P % flow are off (5 unless given)\n"
        "  --max-gap MINUTES\n"
        "                   a longer step between readings is missing data (three\n"
        "                   times the usual step unless given)\n");
}

// Checks run in order: existence, folder, opening, content. An empty result means the reader may
// try the file.
QString ProjectFileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return QStringLiteral("%1: no such file").arg(path);
    }
    if (info.isDir()) {
        return QStringLiteral("%1: is a folder, not a project file").arg(path);
    }
    QFile file(path);
    // problem is scoped to this if; whatever openRegularFile leaves in it is printed after the
    // path.
    if (QString problem; !openRegularFile(file, &problem)) {
        return path + QStringLiteral(": ") + problem;
    }
    // Project files are text; a NUL byte early on means some other kind of file.
    if (file.read(64 * 1024).contains('\0')) {
        return QStringLiteral("%1: is not a project file (binary data)").arg(path);
    }
    return {};
}
