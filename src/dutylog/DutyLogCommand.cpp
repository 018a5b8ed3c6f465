#include "DutyLogCommand.h"

#include "DutyLogOutput.h"

#include <QIODevice>

int runDutyLogCommand(const DutyLogRequest& request, QTextStream& out, QTextStream& err) {
    const DutyLog log = DutyLog::readFile(request.path, request.columns);
    const DutyLogAnalysis analysis = log.analyse(request.choices);
    if (!analysis.error.isEmpty()) {
        err << "dovkel: " << request.path << ": " << analysis.error << Qt::endl;
        return 1;
    }
    if (request.json) {
        const std::string json = dutyLogJson(log, analysis);
        out.flush();
        if (QIODevice* device = out.device()) {
            device->write(json.data(), static_cast<qint64>(json.size()));
        } else {
            out << QString::fromStdString(json);
        }
    } else {
        out << dutyLogText(log, analysis);
    }
    out.flush();
    return 0;
}
