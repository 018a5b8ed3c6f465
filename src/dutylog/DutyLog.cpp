#include "DutyLog.h"

#include "LogTime.h"
#include "RegularFile.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr qint64 ChunkBytes = 1 << 16;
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

// The first separator or quote from p on, or end; line is where the text starts. Eight bytes
// at a time: a byte equal to the mark is a zero byte of word ^ mark, and the lowest flagged
// byte is always a true one. The last few bytes are the top of the text's last eight, the
// bytes before p shifted out (as zeros, which match neither mark).
const char* nextMark(const char* p, const char* end, const char* line, char separator) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t Ones = 0x0101010101010101;
        constexpr std::uint64_t Highs = 0x8080808080808080;
        constexpr std::uint64_t Quotes = Ones * '"';
        const std::uint64_t separators = Ones * static_cast<unsigned char>(separator);
        const auto marks = [separators](std::uint64_t word) {
            const std::uint64_t a = word ^ separators;
            const std::uint64_t b = word ^ Quotes;
            return (((a - Ones) & ~a) | ((b - Ones) & ~b)) & Highs;
        };
        std::uint64_t word = 0;
        for (; end - p >= 8; p += 8) {
            std::memcpy(&word, p, sizeof word);
            if (const std::uint64_t hit = marks(word)) {
                return p + std::countr_zero(hit) / 8;
            }
        }
        if (p != end && end - line >= 8) {
            std::memcpy(&word, end - 8, sizeof word);
            const std::uint64_t hit = marks(word >> (8 * (8 - (end - p))));
            return hit != 0 ? p + std::countr_zero(hit) / 8 : end;
        }
    }
    while (p != end && *p != separator && *p != '"') {
        ++p;
    }
    return p;
}

// The fields at two indexes (0-based) of a line in one pass, trimmed. False when the line
// has fewer fields, or a quote before the last wanted field ends: fieldAt reads that one.
bool twoPlainFields(std::string_view line, char separator, int first, int second,
                    std::string_view& firstOut, std::string_view& secondOut) {
    if (first < 0 || second < 0) {
        return false;
    }
    const int last = std::max(first, second);
    const char* const end = line.data() + line.size();
    const char* start = line.data();
    for (int field = 0;; ++field) {
        const char* const mark = nextMark(start, end, line.data(), separator);
        if (mark != end && *mark == '"') {
            return false;
        }
        const std::string_view text(start, static_cast<std::size_t>(mark - start));
        if (field == first) {
            firstOut = trimmed(text);
        }
        if (field == second) {
            secondOut = trimmed(text);
        }
        if (field == last) {
            return true;
        }
        if (mark == end) {
            return false;
        }
        start = mark + 1;
    }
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

// Exact in a double: 10^0 ... 10^22.
constexpr std::array<double, 23> PowersOfTen{
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

// A plain decimal ("-12.5", "7", "0,25" with a decimal comma) at the start of the text, up to
// end, whose digits fit a double exactly: its digits over a power of ten are then a single
// correctly rounded division, the same double from_chars gives. Where the decimal ends, or
// null when there is none or it has to be read the long way.
const char* decimalPrefix(const char* p, const char* const end, bool decimalComma, double& out) {
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    std::uint64_t digits = 0; // wraps past 19 digits, which are then left to from_chars
    const char* const whole = p;
    while (p != end && static_cast<unsigned char>(*p - '0') < 10) {
        digits = digits * 10 + static_cast<unsigned char>(*p++ - '0');
    }
    std::ptrdiff_t count = p - whole;
    std::ptrdiff_t fraction = 0;
    if (p != end && (*p == '.' || (decimalComma && *p == ','))) {
        const char* const part = ++p;
        while (p != end && static_cast<unsigned char>(*p - '0') < 10) {
            digits = digits * 10 + static_cast<unsigned char>(*p++ - '0');
        }
        fraction = p - part;
        count += fraction;
    }
    if (count == 0 || count > 19 || digits > (std::uint64_t{1} << 53)) {
        return nullptr;
    }
    const double value =
        static_cast<double>(digits) / PowersOfTen[static_cast<std::size_t>(fraction)];
    out = negative ? -value : value;
    return p;
}

// The whole text a plain decimal; false leaves it to be read the long way.
bool plainDecimal(std::string_view text, bool decimalComma, double& out) {
    const char* const end = text.data() + text.size();
    return decimalPrefix(text.data(), end, decimalComma, out) == end;
}

// A reading: digits with a decimal point, or a decimal comma where the separator is not one.
std::optional<double> parseValue(std::string_view text, bool decimalComma) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 64) {
        return std::nullopt;
    }
    if (double plain = 0; plainDecimal(text, decimalComma, plain)) {
        return plain;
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

// The positive steps between readings as they come, counted per distinct step: a logger
// writes at one or a few, so a log already in time order has its median step without another
// pass over the readings. Counting stops at the first step back in time or when there are
// too many distinct steps.
class DutyLog::Steps {
public:
    void add(std::int64_t time) {
        const std::int64_t step = time - mLast;
        const bool first = mFirst;
        mFirst = false;
        mLast = time;
        if (first || step == 0) {
            return;
        }
        if (step < 0) {
            mSorted = false;
        } else if (mSorted && !mTooMany) {
            count(step);
        }
    }

    // Every time at or after the one before.
    bool sorted() const { return mSorted; }
    // Some time differs from the one before; known only in time order.
    bool anyStep() const { return mTooMany || mDistinct > 0; }

    // In half milliseconds, so the mean of the two middle steps stays a whole number.
    // Nullopt when the steps were not all counted, or there is none.
    std::optional<std::int64_t> medianHalfMs() const {
        if (!mSorted || mTooMany || mDistinct == 0) {
            return std::nullopt;
        }
        std::array<Count, MostSteps> counts = mCounts;
        std::sort(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(mDistinct),
                  [](const Count& a, const Count& b) { return a.step < b.step; });
        // The steps at 0-based ranks total / 2 and, for an even count, the one below.
        const auto atRank = [&counts, this](std::int64_t rank) {
            for (std::size_t i = 0; i < mDistinct; ++i) {
                if (rank < counts[i].count) {
                    return counts[i].step;
                }
                rank -= counts[i].count;
            }
            return counts[mDistinct - 1].step;
        };
        const std::int64_t upper = atRank(mTotal / 2);
        return mTotal % 2 == 1 ? 2 * upper : upper + atRank(mTotal / 2 - 1);
    }

private:
    static constexpr std::size_t MostSteps = 32;
    struct Count {
        std::int64_t step;
        std::int64_t count;
    };

    void count(std::int64_t step) {
        ++mTotal;
        if (mDistinct > 0 && mCounts[mLastCounted].step == step) {
            ++mCounts[mLastCounted].count;
            return;
        }
        std::size_t found = 0;
        while (found < mDistinct && mCounts[found].step != step) {
            ++found;
        }
        if (found == mDistinct) {
            if (mDistinct == MostSteps) {
                mTooMany = true;
                return;
            }
            mCounts[mDistinct++] = {step, 0};
        }
        ++mCounts[found].count;
        mLastCounted = found;
    }

    std::array<Count, MostSteps> mCounts{};
    std::size_t mDistinct = 0;
    std::size_t mLastCounted = 0; // most often the next step is this one again
    std::int64_t mTotal = 0;
    std::int64_t mLast = 0;
    bool mFirst = true;
    bool mSorted = true;
    bool mTooMany = false;
};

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
        mPlainColumns = mTime.index == 0 && mValue.index == 1;
    }

    // The bytes still to come from the device, when known, to size the readings once.
    void expectBytes(std::int64_t bytes) { mExpectedBytes = bytes; }

    bool failed() const { return !mLog.mError.isEmpty(); }
    std::int64_t lineNumber() const { return mLineNumber; }
    const DutyLog::Steps& steps() const { return mSteps; }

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

    // The whole lines of the text; where the unfinished last one starts.
    std::size_t lines(std::string_view text) {
        const char* const begin = text.data();
        const char* const end = begin + text.size();
        std::size_t start = 0;
        while (!failed()) {
            if (mStarted) {
                if (const char* next = plainLineAt(begin + start, end)) {
                    start = static_cast<std::size_t>(next - begin);
                    continue;
                }
            }
            const std::size_t lineEnd = text.find('\n', start);
            if (lineEnd == std::string_view::npos) {
                break;
            }
            line(text.substr(start, lineEnd - start));
            start = lineEnd + 1;
        }
        return start;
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
        reserveSamples();
        mFirstLines.clear();
    }

    // As many readings as lines like the first ones (past a header) fill the file, and an
    // eighth more: growing the vector would copy it and touch twice the memory. Only once the
    // first lines gave a reading, and never more than a long log's worth at once, so a large
    // file of something else does not claim memory; lines shorter than any reading cannot
    // make it larger either.
    void reserveSamples() {
        if (mExpectedBytes <= 0 || mFirstLines.size() < 2 || mLog.mSamples.empty()) {
            return;
        }
        std::size_t bytes = 0;
        for (std::size_t i = 1; i < mFirstLines.size(); ++i) {
            bytes += mFirstLines[i].size() + 1;
        }
        constexpr std::size_t ShortestReading = 16; // "1/1/2026 0:00,1" and its line end
        const std::size_t lineBytes = std::max(bytes / (mFirstLines.size() - 1), ShortestReading);
        const std::size_t lines = static_cast<std::size_t>(mExpectedBytes) / lineBytes;
        constexpr std::size_t MostReserved = std::size_t{1} << 24; // a year at two seconds
        mLog.mSamples.reserve(std::min(lines + lines / 8 + SeparatorLines, MostReserved));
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
        mPlainColumns = mTime.index == 0 && mValue.index == 1;
        return true;
    }

    void dataLine(std::string_view line, std::int64_t number) {
        if (plainLine(line)) {
            return;
        }
        if (blankLine(line, mLog.mSeparator)) {
            return;
        }
        ++mLog.mDataLines;
        std::string_view timeText;
        std::string_view valueText;
        std::optional<std::int64_t> time;
        std::optional<double> value;
        if (twoPlainFields(line, mLog.mSeparator, mTime.index, mValue.index, timeText, valueText)) {
            time = mTimes.read(timeText);
            if (time) {
                value = parseValue(valueText, mDecimalComma);
            }
        } else {
            if (fieldAt(line, mLog.mSeparator, mTime.index, timeText, mBuffer)) {
                time = mTimes.read(timeText);
            }
            if (time && fieldAt(line, mLog.mSeparator, mValue.index, valueText, mBuffer)) {
                value = parseValue(valueText, mDecimalComma);
            }
        }
        if (!value) {
            ++mLog.mSkipped;
            if (mLog.mFirstBadLine == 0) {
                mLog.mFirstBadLine = number;
            }
            return;
        }
        mLog.mSamples.push_back({*time, *value});
        mSteps.add(*time);
    }

    // The line most logs are made of, read in one go: an ISO time of 16 or 19 characters in
    // the first column and a plain decimal in the second. Where the decimal ends, or null when
    // the line is not of this kind; the caller sees that the line ends there.
    struct Reading {
        std::int64_t time = 0;
        double value = 0;
    };
    const char* plainReading(const char* line, const char* end, Reading& reading) {
        if (!mPlainColumns) {
            return nullptr;
        }
        const char separator = mLog.mSeparator;
        std::size_t timeSize = 0;
        if (end - line > 19 && line[19] == separator) {
            timeSize = 19;
        } else if (end - line > 16 && line[16] == separator) {
            timeSize = 16;
        } else {
            return nullptr;
        }
        const char* const valueEnd =
            decimalPrefix(line + timeSize + 1, end, mDecimalComma, reading.value);
        if (valueEnd == nullptr) {
            return nullptr;
        }
        const std::optional<std::int64_t> time = mTimes.read(std::string_view(line, timeSize));
        if (!time) {
            return nullptr;
        }
        reading.time = *time;
        return valueEnd;
    }

    void take(const Reading& reading) {
        ++mLog.mDataLines;
        mLog.mSamples.push_back({reading.time, reading.value});
        mSteps.add(reading.time);
    }

    // A whole line without its line end.
    bool plainLine(std::string_view line) {
        const char* end = line.data() + line.size();
        if (line.ends_with('\r')) {
            --end;
        }
        Reading reading;
        if (plainReading(line.data(), end, reading) != end) {
            return false;
        }
        take(reading);
        return true;
    }

    // A plain line at the start of the text, ended by "\n" or "\r\n" within it: past its line
    // end, or null when there is no such line.
    const char* plainLineAt(const char* line, const char* end) {
        Reading reading;
        const char* p = plainReading(line, end, reading);
        if (p == nullptr || p == end) {
            return nullptr;
        }
        if (*p == '\r' && end - p > 1) {
            ++p;
        }
        if (*p != '\n') {
            return nullptr;
        }
        ++mLineNumber;
        take(reading);
        return p + 1;
    }

    DutyLog& mLog;
    ColumnChoice mTime;
    ColumnChoice mValue;
    bool mStarted = false;
    bool mPlainColumns = false; // time in column 1, value in 2: known before the header
    bool mDecimalComma = false;
    std::int64_t mLineNumber = 0;
    std::int64_t mExpectedBytes = 0;
    std::vector<std::string> mFirstLines;
    std::vector<std::int64_t> mFirstNumbers;
    std::string mBuffer;
    LogTimeReader mTimes;
    DutyLog::Steps mSteps;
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
    if (!device.isSequential()) {
        parser.expectBytes(device.size() - device.pos());
    }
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
        const std::size_t start = parser.lines(data);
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
        log.finish(parser.steps());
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

void DutyLog::finish(const Steps& counted) {
    const auto readable = static_cast<std::int64_t>(mSamples.size());
    if (readable < 2 || readable * 2 < mDataLines) {
        mError = tooFewLinesText(readable, mDataLines, mFirstBadLine);
        mSamples.clear();
        return;
    }
    const Steps* inOrder = &counted;
    Steps sorted;
    if (!counted.sorted()) {
        std::stable_sort(mSamples.begin(), mSamples.end(),
                         [](const Sample& a, const Sample& b) { return a.time < b.time; });
        for (const Sample& sample : mSamples) {
            sorted.add(sample.time);
        }
        inOrder = &sorted;
    }
    if (!inOrder->anyStep()) {
        mError = QStringLiteral("every reading has the same time");
        mSamples.clear();
        return;
    }
    if (const auto median = inOrder->medianHalfMs()) {
        mMedianStepHalfMs = *median;
        return;
    }
    // Too many distinct steps to count: the median of them all, in half milliseconds.
    std::vector<std::int64_t> steps;
    steps.reserve(mSamples.size());
    for (std::size_t i = 1; i < mSamples.size(); ++i) {
        if (const std::int64_t step = mSamples[i].time - mSamples[i - 1].time; step > 0) {
            steps.push_back(step);
        }
    }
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
    // The time of each row from 100 % down, then the time off: every reading that is not
    // in a gap adds its time to one slot of the table.
    constexpr std::size_t OffSlot = DutyLogRowCount;
    std::array<std::int64_t, DutyLogRowCount + 1> slotTime{};
    std::int64_t gaps = 0;
    const double offBelow = choices.offBelow;
    const Sample* const samples = mSamples.data();
    const std::size_t n = mSamples.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double flow = flowOf(samples[i].value);
        const double clipped = std::clamp(flow, 0.0, 100.0);
        // From 0 up: the casts round down.
        ++result.histogram[std::min(static_cast<std::size_t>(clipped / 2),
                                    std::size_t{DutyLogHistogramBins - 1})];
        std::int64_t lasts = mMedianStepHalfMs;
        if (i + 1 < n) {
            lasts = 2 * (samples[i + 1].time - samples[i].time);
            if (lasts > gapLimit) {
                gaps += lasts;
                continue;
            }
        }
        // A running reading is at least the off limit, itself from 0 up, so clipping it
        // only takes off what is above 100 %.
        const int k = std::clamp(static_cast<int>(clipped / 10 + 0.5), 1, DutyLogRowCount);
        const std::size_t slot =
            flow < offBelow ? OffSlot : static_cast<std::size_t>(DutyLogRowCount - k);
        slotTime[slot] += lasts;
    }
    std::array<std::int64_t, DutyLogRowCount> rowTime{};
    std::copy_n(slotTime.begin(), DutyLogRowCount, rowTime.begin());
    const std::int64_t off = slotTime[OffSlot];
    std::int64_t running = 0;
    for (const std::int64_t time : rowTime) {
        running += time;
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
