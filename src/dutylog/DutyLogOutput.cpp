#include "DutyLogOutput.h"

#include "LogTime.h"

#include <array>
#include <charconv>

namespace {

QString hoursText(double hours) {
    return QString::number(hours, 'f', 1);
}

// The shortest text that reads back as the same double, as JSON readers print it.
std::string jsonNumber(double value) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? std::string(text.data(), end) : std::string("0");
}

} // namespace

QStringList dutyLogSummary(const DutyLog& log, const DutyLogAnalysis& analysis) {
    QStringList lines;
    QString readings = QStringLiteral("Readings: %1 read, %2 skipped")
                           .arg(log.samples().size())
                           .arg(log.skipped());
    if (log.firstBadLine() > 0) {
        readings += QStringLiteral(" (the first on line %1)").arg(log.firstBadLine());
    }
    lines << readings;
    lines << QStringLiteral("Running: %1 h, off: %2 h, gaps: %3 h")
                 .arg(hoursText(analysis.runningHours), hoursText(analysis.offHours),
                      hoursText(analysis.gapHours));
    lines << QStringLiteral("First reading: %1, last: %2")
                 .arg(formatLogTime(log.firstTime()), formatLogTime(log.lastTime()));
    lines << QStringLiteral("Hours per year: %1").arg(analysis.hoursPerYear);
    return lines;
}

QString dutyLogText(const DutyLog& log, const DutyLogAnalysis& analysis) {
    QString text = QStringLiteral("Flow (%)  Time (%)\n");
    for (const DutyLogRow& row : analysis.rows) {
        text += QStringLiteral("%1  %2\n").arg(row.flow, 8).arg(row.time, 8);
    }
    text += QLatin1Char('\n') + dutyLogSummary(log, analysis).join(QLatin1Char('\n')) +
            QLatin1Char('\n');
    return text;
}

std::string dutyLogJson(const DutyLog& log, const DutyLogAnalysis& analysis) {
    std::string json = "{\"rows\":[";
    for (std::size_t i = 0; i < analysis.rows.size(); ++i) {
        json += i == 0 ? "" : ",";
        json += "{\"flow\":" + std::to_string(analysis.rows[i].flow) +
                ",\"time\":" + std::to_string(analysis.rows[i].time) + "}";
    }
    json += "],\"hours_per_year\":" + std::to_string(analysis.hoursPerYear);
    json += ",\"samples\":" + std::to_string(log.samples().size());
    json += ",\"skipped\":" + std::to_string(log.skipped());
    json += ",\"first_bad_line\":" +
            (log.firstBadLine() > 0 ? std::to_string(log.firstBadLine()) : std::string("null"));
    json += ",\"running_hours\":" + jsonNumber(analysis.runningHours);
    json += ",\"off_hours\":" + jsonNumber(analysis.offHours);
    json += ",\"gap_hours\":" + jsonNumber(analysis.gapHours);
    json += ",\"first\":\"" + formatLogTime(log.firstTime()).toStdString() + "\"";
    json += ",\"last\":\"" + formatLogTime(log.lastTime()).toStdString() + "\"}\n";
    return json;
}
