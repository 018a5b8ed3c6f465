#include "DutyLog.h"

#include "LogTime.h"
#include "RegularFile.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr qint64 ChunkBytes = 1 << 20;
// No log line is this long; a file that has one is no log, and is not held whole.
constexpr std::size_t LongestLine = 1 << 20;
// The separator is judged on this many lines with text.
constexpr std::size_t SeparatorLines = 5;
constexpr std::int64_t HalfMsPerHour = 7'200'000;
constexpr std::int64_t HoursPerYear = 8760;

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Blank, or nothing but separators (spreadsheets end tables with lines like ",,,").
bool blankLine(std::string_view line, char separator) {
    return std::all_of(line.begin(), line.end(), [separator](char c) {
        return c == separator || c == ' ' || c == '\t' || c == '\r';
    });
}

// The field at index (0-based), trimmed; a field in double quotes may hold the separator and
// "" for a quote. False when the line has fewer fields.
bool fieldAt(std::string_view line, char separator, int index, std::string_view& out,
             std::string& buffer) {
    if (line.find('"') == std::string_view::npos) {
        std::size_t start = 0;
        for (int i = 0; i < index; ++i) {
            const std::size_t next = line.find(separator, start);
            if (next == std::string_view::npos) {
                return false;
            }
            start = next + 1;
        }
        const std::size_t end = line.find(separator, start);
        out = trimmed(
            line.substr(start, end == std::string_view::npos ? line.size() - start : end - start));
        return true;
    }
    int field = 0;
    bool quoted = false;
    buffer.clear();
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                buffer += field == index ? "\"" : "";
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else if (field == index) {
                buffer += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            if (field == index) {
                break;
            }
            ++field;
        } else if (field == index) {
            buffer += c;
        }
    }
    if (field < index) {
        return false;
    }
    out = trimmed(buffer);
    return true;
}

// Every field of a line, trimmed and unquoted.
std::vector<std::string> splitFields(std::string_view line, char separator) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == separator && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    for (std::string& field : fields) {
        field = std::string(trimmed(field));
    }
    return fields;
}

// A reading: digits with a decimal point, or a decimal comma where the separator is not one.
std::optional<double> parseValue(std::string_view text, bool decimalComma) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 64) {
        return std::nullopt;
    }
    std::array<char, 64> copy{};
    if (decimalComma && text.find(',') != std::string_view::npos) {
        std::transform(text.begin(), text.end(), copy.begin(),
                       [](char c) { return c == ',' ? '.' : c; });
        text = std::string_view(copy.data(), text.size());
    }
    // Only digits, a sign, a dot and an exponent: no "inf", "nan" or hexadecimal.
    if (text.find_first_not_of("0123456789.-+eE") != std::string_view::npos) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Tab, then semicolon, then comma: the first found on every one of the first lines wins, as
// a decimal comma may sit beside a semicolon or a tab. Else the most used, else comma.
char detectSeparator(const std::vector<std::string>& lines) {
    constexpr std::array<char, 3> candidates{'\t', ';', ','};
    std::array<std::size_t, 3> linesWith{};
    for (const std::string& line : lines) {
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            linesWith[c] += line.find(candidates[c]) != std::string::npos ? 1 : 0;
        }
    }
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        if (!lines.empty() && linesWith[c] == lines.size()) {
            return candidates[c];
        }
    }
    const auto most = std::max_element(linesWith.begin(), linesWith.end());
    return *most > 0 ? candidates[static_cast<std::size_t>(most - linesWith.begin())] : ',';
}

// A column given by number ("2", 1-based) or by header name.
struct ColumnChoice {
    int index = -1; // 0-based once known
    QString name;   // when given by name
};

std::optional<ColumnChoice> columnChoice(const QString& text, QString& error) {
    const QString given = text.trimmed();
    if (given.isEmpty()) {
        error = QStringLiteral("a column must be given by number or header name");
        return std::nullopt;
    }
    bool number = false;
    const int n = given.toInt(&number);
    if (number) {
        if (n < 1) {
            error = QStringLiteral("column numbers start at 1");
            return std::nullopt;
        }
        return ColumnChoice{n - 1, {}};
    }
    return ColumnChoice{-1, given};
}

QString tooFewLinesText(std::int64_t readable, std::int64_t dataLines, std::int64_t firstBad) {
    if (dataLines == 0) {
        return QStringLiteral("the log holds no readings");
    }
    const QString firstBadText =
        firstBad > 0 ? QStringLiteral("; the first that cannot is line %1").arg(firstBad)
                     : QString();
    if (readable < 2) {
        return QStringLiteral("fewer than two lines could be read as a time and a value%1")
            .arg(firstBadText);
    }
    return QStringLiteral("only %1 of %2 lines could be read as a time and a value%3")
        .arg(readable)
        .arg(dataLines)
        .arg(firstBadText);
}

} // namespace

// The lines of one log, in the order they come: the first lines with text are held until
// the separator and the header are known, every later line is read as it arrives.
class DutyLogParser {
public:
    DutyLogParser(DutyLog& log, const DutyLogColumns& columns) : mLog(log) {
        QString error;
        const auto time = columnChoice(columns.time, error);
        const auto value = time ? columnChoice(columns.value, error) : std::nullopt;
        if (!time || !value) {
            mLog.mError = error;
            return;
        }
        mTime = *time;
        mValue = *value;
    }

    bool failed() const { return !mLog.mError.isEmpty(); }
    std::int64_t lineNumber() const { return mLineNumber; }

    void line(std::string_view text) {
        ++mLineNumber;
        if (mLineNumber == 1 && text.starts_with("\xEF\xBB\xBF")) {
            text.remove_prefix(3);
        }
        if (!mStarted) {
            if (!trimmed(text).empty()) {
                mFirstLines.emplace_back(text);
                mFirstNumbers.push_back(mLineNumber);
            }
            if (mFirstLines.size() == SeparatorLines) {
                start();
            }
            return;
        }
        dataLine(text, mLineNumber);
    }

    void end() {
        if (!mStarted) {
            start();
        }
    }

private:
    void start() {
        mStarted = true;
        mLog.mSeparator = detectSeparator(mFirstLines);
        mDecimalComma = mLog.mSeparator != ',';
        if (!mFirstLines.empty()) {
            mLog.mColumnCount =
                static_cast<int>(splitFields(mFirstLines[0], mLog.mSeparator).size());
        }
        bool headerChecked = false;
        for (std::size_t i = 0; i < mFirstLines.size() && !failed(); ++i) {
            // The header, if any, is the first line with a field.
            if (!headerChecked && !blankLine(mFirstLines[i], mLog.mSeparator)) {
                headerChecked = true;
                if (takeHeader(mFirstLines[i])) {
                    continue;
                }
            }
            dataLine(mFirstLines[i], mFirstNumbers[i]);
        }
        mFirstLines.clear();
    }

    // The first line is a header when a column is chosen by name, or when none of its fields
    // reads as a time or a number, whichever columns are chosen.
    bool takeHeader(std::string_view line) {
        const std::vector<std::string> fields = splitFields(line, mLog.mSeparator);
        const bool byName = !mTime.name.isEmpty() || !mValue.name.isEmpty();
        if (!byName && std::any_of(fields.begin(), fields.end(), [this](const std::string& f) {
                return parseLogTime(f) || parseValue(f, mDecimalComma);
            })) {
            return false;
        }
        for (const std::string& name : fields) {
            mLog.mHeaderNames << QString::fromUtf8(name.data(),
                                                   static_cast<qsizetype>(name.size()));
        }
        for (ColumnChoice* column : {&mTime, &mValue}) {
            if (column->name.isEmpty()) {
                continue;
            }
            qsizetype found = mLog.mHeaderNames.indexOf(column->name);
            if (found < 0) {
                for (qsizetype i = 0; i < mLog.mHeaderNames.size() && found < 0; ++i) {
                    if (mLog.mHeaderNames[i].compare(column->name, Qt::CaseInsensitive) == 0) {
                        found = i;
                    }
                }
            }
            if (found < 0) {
                mLog.mError = QStringLiteral("the header has no column \"%1\"").arg(column->name);
                return true;
            }
            column->index = static_cast<int>(found);
        }
        return true;
    }

    void dataLine(std::string_view line, std::int64_t number) {
        if (blankLine(line, mLog.mSeparator)) {
            return;
        }
        ++mLog.mDataLines;
        std::string_view timeText;
        std::string_view valueText;
        std::optional<std::int64_t> time;
        std::optional<double> value;
        if (fieldAt(line, mLog.mSeparator, mTime.index, timeText, mBuffer)) {
            time = parseLogTime(timeText);
        }
        if (time && fieldAt(line, mLog.mSeparator, mValue.index, valueText, mBuffer)) {
            value = parseValue(valueText, mDecimalComma);
        }
        if (!value) {
            ++mLog.mSkipped;
            if (mLog.mFirstBadLine == 0) {
                mLog.mFirstBadLine = number;
            }
            return;
        }
        mLog.mSamples.push_back({*time, *value});
    }

    DutyLog& mLog;
    ColumnChoice mTime;
    ColumnChoice mValue;
    bool mStarted = false;
    bool mDecimalComma = false;
    std::int64_t mLineNumber = 0;
    std::vector<std::string> mFirstLines;
    std::vector<std::int64_t> mFirstNumbers;
    std::string mBuffer;
};

std::optional<DutyLogKind> dutyLogKindFromName(const QString& name) {
    static const std::array<std::pair<const char*, DutyLogKind>, 4> names{{
        {"percent", DutyLogKind::Percent},
        {"flow", DutyLogKind::Flow},
        {"speed", DutyLogKind::Speed},
        {"hz", DutyLogKind::Hz},
    }};
    for (const auto& [text, kind] : names) {
        if (name == QLatin1String(text)) {
            return kind;
        }
    }
    return std::nullopt;
}

DutyLog DutyLog::read(QIODevice& device, const DutyLogColumns& columns) {
    DutyLog log;
    DutyLogParser parser(log, columns);
    std::string chunk;
    std::size_t carried = 0; // the unfinished last line of the previous chunk
    bool first = true;
    while (!parser.failed()) {
        chunk.resize(carried + ChunkBytes);
        const qint64 got = device.read(chunk.data() + carried, ChunkBytes);
        if (got < 0) {
            log.mError = QStringLiteral("the log could not be read (%1)").arg(device.errorString());
            return log;
        }
        const std::size_t size = carried + static_cast<std::size_t>(got);
        const std::string_view data(chunk.data(), size);
        if (first) {
            first = false;
            if (data.starts_with("\xFF\xFE") || data.starts_with("\xFE\xFF")) {
                log.mError = QStringLiteral("the log is UTF-16 text; save it as UTF-8");
                return log;
            }
            if (data.substr(0, 4096).find('\0') != std::string_view::npos) {
                log.mError = QStringLiteral("the log is not a text table (binary data)");
                return log;
            }
        }
        std::size_t start = 0;
        for (std::size_t end = data.find('\n'); end != std::string_view::npos && !parser.failed();
             end = data.find('\n', start)) {
            parser.line(data.substr(start, end - start));
            start = end + 1;
        }
        carried = size - start;
        if (carried > LongestLine) {
            log.mError =
                QStringLiteral("line %1 is too long for a log").arg(parser.lineNumber() + 1);
            return log;
        }
        std::memmove(chunk.data(), chunk.data() + start, carried);
        if (got == 0) {
            if (carried > 0 && !parser.failed()) {
                parser.line(std::string_view(chunk.data(), carried));
            }
            break;
        }
    }
    if (!parser.failed()) {
        parser.end();
    }
    if (log.ok()) {
        log.finish();
    }
    return log;
}

DutyLog DutyLog::readFile(const QString& path, const DutyLogColumns& columns) {
    QFile file(path);
    if (QString problem; !openRegularFile(file, &problem)) {
        DutyLog log;
        log.mError = problem;
        return log;
    }
    return read(file, columns);
}

void DutyLog::finish() {
    const auto readable = static_cast<std::int64_t>(mSamples.size());
    if (readable < 2 || readable * 2 < mDataLines) {
        mError = tooFewLinesText(readable, mDataLines, mFirstBadLine);
        mSamples.clear();
        return;
    }
    const auto earlier = [](const Sample& a, const Sample& b) { return a.time < b.time; };
    if (!std::is_sorted(mSamples.begin(), mSamples.end(), earlier)) {
        std::stable_sort(mSamples.begin(), mSamples.end(), earlier);
    }
    std::vector<std::int64_t> steps;
    steps.reserve(mSamples.size());
    for (std::size_t i = 1; i < mSamples.size(); ++i) {
        if (const std::int64_t step = mSamples[i].time - mSamples[i - 1].time; step > 0) {
            steps.push_back(step);
        }
    }
    if (steps.empty()) {
        mError = QStringLiteral("every reading has the same time");
        mSamples.clear();
        return;
    }
    // In half milliseconds, so the mean of the two middle steps stays a whole number.
    const std::size_t middle = steps.size() / 2;
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(middle),
                     steps.end());
    const std::int64_t upper = steps[middle];
    if (steps.size() % 2 == 1) {
        mMedianStepHalfMs = 2 * upper;
    } else {
        mMedianStepHalfMs =
            upper +
            *std::max_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(middle));
    }
}

DutyLogAnalysis DutyLog::analyse(const DutyLogChoices& choices) const {
    DutyLogAnalysis result;
    for (int i = 0; i < DutyLogRowCount; ++i) {
        result.rows[static_cast<std::size_t>(i)].flow = 100 - 10 * i;
    }
    if (!ok()) {
        result.error = mError;
        return result;
    }
    if (choices.kind == DutyLogKind::Flow && !(choices.fullFlow > 0)) {
        result.error = QStringLiteral("the full flow must be above 0");
        return result;
    }
    if (choices.kind == DutyLogKind::Hz && !(choices.baseHz > 0)) {
        result.error = QStringLiteral("the base frequency must be above 0");
        return result;
    }
    if (!(choices.offBelow >= 0 && choices.offBelow <= 100)) {
        result.error = QStringLiteral("the off limit must be from 0 to 100 %");
        return result;
    }
    if (choices.maxGapMinutes && !(*choices.maxGapMinutes > 0 && *choices.maxGapMinutes < 1e9)) {
        result.error = QStringLiteral("the gap limit must be above 0 minutes");
        return result;
    }
    // Flow and frequency readings are scaled multiplied first (27 Hz of 60 is 45 % exactly)
    // and snapped to a billionth of a percent, so a reading meant to sit on a row's edge is
    // not put beside it by the division's last bit.
    double scale = 1;
    if (choices.kind == DutyLogKind::Flow) {
        scale = choices.fullFlow;
    } else if (choices.kind == DutyLogKind::Hz) {
        scale = choices.baseHz;
    }
    const bool scaled = scale != 1;
    const auto flowOf = [scale, scaled](double value) {
        if (!scaled) {
            return value;
        }
        const double flow = value * 100 / scale;
        return std::abs(flow) < 1e9 ? std::round(flow * 1e9) / 1e9 : flow;
    };

    const std::int64_t gapLimit = choices.maxGapMinutes
                                      ? std::llround(*choices.maxGapMinutes * 60'000 * 2)
                                      : 3 * mMedianStepHalfMs;
    std::array<std::int64_t, DutyLogRowCount> rowTime{};
    std::int64_t running = 0;
    std::int64_t off = 0;
    std::int64_t gaps = 0;
    const std::size_t n = mSamples.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double flow = flowOf(mSamples[i].value);
        const int bin = std::clamp(static_cast<int>(std::floor(std::clamp(flow, 0.0, 100.0) / 2)),
                                   0, DutyLogHistogramBins - 1);
        ++result.histogram[static_cast<std::size_t>(bin)];
        std::int64_t lasts = mMedianStepHalfMs;
        if (i + 1 < n) {
            lasts = 2 * (mSamples[i + 1].time - mSamples[i].time);
            if (lasts > gapLimit) {
                gaps += lasts;
                continue;
            }
        }
        if (flow < choices.offBelow) {
            off += lasts;
            continue;
        }
        running += lasts;
        const int k = std::clamp(static_cast<int>(std::floor(std::min(flow, 100.0) / 10 + 0.5)), 1,
                                 DutyLogRowCount);
        rowTime[static_cast<std::size_t>(DutyLogRowCount - k)] += lasts;
    }
    result.runningHours = static_cast<double>(running) / HalfMsPerHour;
    result.offHours = static_cast<double>(off) / HalfMsPerHour;
    result.gapHours = static_cast<double>(gaps) / HalfMsPerHour;
    const std::int64_t covered = running + off;
    result.hoursPerYear = static_cast<int>((2 * running * HoursPerYear + covered) / (2 * covered));
    if (running == 0) {
        result.error = QStringLiteral("the log shows no running time: every reading is off");
        return result;
    }
    // Whole percents by largest remainder; equal remainders go to the higher flow.
    std::array<std::int64_t, DutyLogRowCount> remainder{};
    int given = 0;
    for (std::size_t i = 0; i < rowTime.size(); ++i) {
        auto& row = result.rows[i];
        row.runningHours = static_cast<double>(rowTime[i]) / HalfMsPerHour;
        row.time = static_cast<int>(rowTime[i] * 100 / running);
        remainder[i] = rowTime[i] * 100 % running;
        given += row.time;
    }
    std::array<std::size_t, DutyLogRowCount> order{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&remainder](std::size_t a, std::size_t b) {
        return remainder[a] > remainder[b];
    });
    for (int i = 0; i < 100 - given; ++i) {
        ++result.rows[order[static_cast<std::size_t>(i)]].time;
    }
    return result;
}
