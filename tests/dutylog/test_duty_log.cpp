#include "DutyLog.h"

#include "DutyLogTestSupport.h"
#include "LogTime.h"

#include <QIODevice>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Times = std::array<int, DutyLogRowCount>; // the rows' time %, 100 % flow first

Times timesOf(const DutyLogAnalysis& analysis) {
    Times times{};
    for (std::size_t i = 0; i < times.size(); ++i) {
        times[i] = analysis.rows[i].time;
    }
    return times;
}

DutyLogChoices percent() {
    return {};
}
DutyLogChoices withMaxGap(double minutes) {
    DutyLogChoices c;
    c.maxGapMinutes = minutes;
    return c;
}
DutyLogChoices ofKind(DutyLogKind kind, double fullFlow = 0, double baseHz = 60) {
    DutyLogChoices c;
    c.kind = kind;
    c.fullFlow = fullFlow;
    c.baseHz = baseHz;
    return c;
}

// Every figure of a small log, worked out by hand beside it.
struct RuleCase {
    const char* rule;
    const char* log;
    DutyLogChoices choices;
    Times times;
    int hoursPerYear;
    double runningHours;
    double offHours;
    double gapHours;
};

TEST(DutyLogTest, RulesTurnReadingsIntoRowsAndHours) {
    const RuleCase cases[] = {
        // Hourly steps, the last reading lasts the median hour: 1 h at 100 %, 2 h at 50 %,
        // 1 h at 20 % of 4 h running.
        {"hourly readings",
         "2026-03-01 00:00,100\n2026-03-01 01:00,50\n2026-03-01 02:00,50\n2026-03-01 03:00,20\n",
         percent(),
         {25, 0, 0, 0, 0, 50, 0, 0, 25, 0},
         8760,
         4,
         0,
         0},
        // The same readings in another order: taken in time order.
        {"unsorted readings",
         "2026-03-01 02:00,50\n2026-03-01 03:00,20\n2026-03-01 00:00,100\n2026-03-01 01:00,50\n",
         percent(),
         {25, 0, 0, 0, 0, 50, 0, 0, 25, 0},
         8760,
         4,
         0,
         0},
        // Steps 10, 10, 40, 10 min: median 10 (mean of the middle two), limit 30. The
        // 40-minute step is missing data, so the reading before it lasts 0: 20 min at 80,
        // 10 at 60, 10 at 40 (the last lasts the median).
        {"gap over three median steps",
         "2026-03-01 00:00,80\n2026-03-01 00:10,80\n2026-03-01 00:20,60\n"
         "2026-03-01 01:00,60\n2026-03-01 01:10,40\n",
         percent(),
         {0, 0, 50, 0, 25, 0, 25, 0, 0, 0},
         8760,
         40.0 / 60,
         0,
         40.0 / 60},
        // A 45-minute limit keeps the 40-minute step: 20 min at 80, 50 at 60, 10 at 40 of
        // 80 = 25, 62.5, 12.5 %; the two halves are a tie, the higher flow takes the unit.
        {"gap limit set in minutes",
         "2026-03-01 00:00,80\n2026-03-01 00:10,80\n2026-03-01 00:20,60\n"
         "2026-03-01 01:00,60\n2026-03-01 01:10,40\n",
         withMaxGap(45),
         {0, 0, 25, 0, 63, 0, 12, 0, 0, 0},
         8760,
         80.0 / 60,
         0,
         0},
        // Steps 1 and 3 min: the median is their mean, 2 min, which the last reading lasts.
        // 1 min at 100, 5 at 50 of 6 = 16.67 / 83.33 %: the larger remainder takes the unit.
        {"median of an even count of steps",
         "2026-03-01 00:00,100\n2026-03-01 00:01,50\n2026-03-01 00:04,50\n",
         percent(),
         {17, 0, 0, 0, 0, 83, 0, 0, 0, 0},
         8760,
         0.1,
         0,
         0},
        // Below 5 % is off; 5 up to 15 is the 10 % row, 15 the 20 % row. Quarter hours:
        // 30 min off, 30 at 10 %, 15 at 20 %; running 45 of 75 min covered.
        {"off limit and the edges of the lowest rows",
         "2026-03-01 00:00,4.9\n2026-03-01 00:15,5\n2026-03-01 00:30,0\n"
         "2026-03-01 00:45,14.99\n2026-03-01 01:00,15\n",
         percent(),
         {0, 0, 0, 0, 0, 0, 0, 0, 33, 67},
         5256,
         0.75,
         0.5,
         0},
        // Over 100 counts as 100, 94.9 is the 90 % row, a negative reading is off.
        {"clipped flows",
         "2026-03-01 00:00,120\n2026-03-01 01:00,-3\n2026-03-01 02:00,96\n"
         "2026-03-01 03:00,94.9\n2026-03-01 04:00,150\n",
         percent(),
         {75, 25, 0, 0, 0, 0, 0, 0, 0, 0},
         7008,
         4,
         1,
         0},
        // A third each: the one missing unit goes to the highest flow.
        {"equal remainders",
         "2026-03-01 00:00,100\n2026-03-01 01:00,70\n2026-03-01 02:00,40\n",
         percent(),
         {34, 0, 0, 33, 0, 0, 33, 0, 0, 0},
         8760,
         3,
         0,
         0},
        // Two readings at one time: the first lasts nothing, the second until the next.
        {"equal time stamps",
         "2026-03-01 00:00,100\n2026-03-01 00:00,50\n2026-03-01 01:00,50\n",
         percent(),
         {0, 0, 0, 0, 0, 100, 0, 0, 0, 0},
         8760,
         2,
         0,
         0},
        // Naive wall-clock time: 01:00 to 03:00 on the night clocks go forward is two
        // hours. Steps 1, 2, 1 h: 3 h at 100 %, 2 h at 50 %.
        {"clock change",
         "2026-03-08 00:00,100\n2026-03-08 01:00,100\n2026-03-08 03:00,50\n2026-03-08 04:00,50\n",
         percent(),
         {60, 0, 0, 0, 0, 40, 0, 0, 0, 0},
         8760,
         5,
         0,
         0},
        // A day each across 29 February: 24 h at 100 %, 48 h at 50 %.
        {"leap day",
         "2024-02-28 12:00,100\n2024-02-29 12:00,50\n2024-03-01 12:00,50\n",
         percent(),
         {33, 0, 0, 0, 0, 67, 0, 0, 0, 0},
         8760,
         72,
         0,
         0},
        // 2000 is full flow; 900 is 45 % (50 % row), 100 is 5 % (running), 99 is off.
        {"flow of a given full flow",
         "2026-03-01 00:00,2000\n2026-03-01 01:00,900\n2026-03-01 02:00,100\n"
         "2026-03-01 03:00,99\n",
         ofKind(DutyLogKind::Flow, 2000),
         {34, 0, 0, 0, 0, 33, 0, 0, 0, 33},
         6570,
         3,
         1,
         0},
        // 27 of 60 Hz is 45 %, 3 Hz is 5 %, 2.9 Hz is off.
        {"frequency of 60 Hz",
         "2026-03-01 00:00,60\n2026-03-01 01:00,27\n2026-03-01 02:00,3\n2026-03-01 03:00,2.9\n",
         ofKind(DutyLogKind::Hz),
         {34, 0, 0, 0, 0, 33, 0, 0, 0, 33},
         6570,
         3,
         1,
         0},
        {"frequency of 50 Hz",
         "2026-03-01 00:00,50\n2026-03-01 01:00,22.5\n2026-03-01 02:00,2.5\n"
         "2026-03-01 03:00,2.4\n",
         ofKind(DutyLogKind::Hz, 0, 50),
         {34, 0, 0, 0, 0, 33, 0, 0, 0, 33},
         6570,
         3,
         1,
         0},
        {"speed as flow",
         "2026-03-01 00:00,100\n2026-03-01 01:00,45\n2026-03-01 02:00,5\n2026-03-01 03:00,4\n",
         ofKind(DutyLogKind::Speed),
         {34, 0, 0, 0, 0, 33, 0, 0, 0, 33},
         6570,
         3,
         1,
         0},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.rule);
        const DutyLog log = readLog(c.log);
        ASSERT_TRUE(log.ok()) << log.error().toStdString();
        const DutyLogAnalysis a = log.analyse(c.choices);
        EXPECT_EQ(a.error, QString());
        EXPECT_EQ(timesOf(a), c.times);
        EXPECT_EQ(a.hoursPerYear, c.hoursPerYear);
        EXPECT_DOUBLE_EQ(a.runningHours, c.runningHours);
        EXPECT_DOUBLE_EQ(a.offHours, c.offHours);
        EXPECT_DOUBLE_EQ(a.gapHours, c.gapHours);
    }
}

struct ReadCase {
    const char* form;
    QByteArray log;
    DutyLogColumns columns;
    char separator;
    QStringList header;
    std::vector<double> values; // in time order
    std::int64_t skipped;
    std::int64_t firstBadLine;
};

DutyLogColumns columns(const char* time, const char* value) {
    return {QString::fromUtf8(time), QString::fromUtf8(value)};
}

TEST(DutyLogTest, TablesOfEveryFormAreRead) {
    const ReadCase cases[] = {
        {"comma, header",
         "Time,Flow\n2026-03-01 00:00,50\n2026-03-01 00:15,60.5\n",
         {},
         ',',
         {"Time", "Flow"},
         {50, 60.5},
         0,
         0},
        {"no header",
         "2026-03-01T00:00:00,50\n2026-03-01T00:15:00,60\n",
         {},
         ',',
         {},
         {50, 60},
         0,
         0},
        {"byte-order mark, semicolon, decimal comma",
         "\xEF\xBB\xBFZeit;Durchfluss\n01.03.2026 00:00;44,9\n01.03.2026 00:15;55.5\n",
         {},
         ';',
         {"Zeit", "Durchfluss"},
         {44.9, 55.5},
         0,
         0},
        {"tab, decimal comma",
         "2026-03-01 00:00\t44,9\n2026-03-01 00:15\t-1,5\n",
         {},
         '\t',
         {},
         {44.9, -1.5},
         0,
         0},
        {"month-first times, Windows line ends, no last line end",
         "Date,Hz\r\n03/01/2026 00:00,30\r\n03/01/2026 00:15:00,45\r\n03/01/2026 00:30,+60",
         {},
         ',',
         {"Date", "Hz"},
         {30, 45, 60},
         0,
         0},
        // What sits around a plain reading decides whether the line holds one.
        {"ISO times, Windows line ends, readings with more around them",
         "Time,Flow\r\n2026-03-01T00:00:00,50\r\n2026-03-01T00:15:00,+60\r\n"
         "2026-03-01T00:30:00, 70 \r\n2026-03-01T00:45:00,1e1,x\r\n"
         "2026-03-01T01:00:00,80,\r\n2026-03-01T01:15:00,9\r7\r\n"
         "2026-03-01T01:30:00,\r\n2026-03-01 01:45,12.5\r\r\n2026-03-01 02:00,-0.25",
         {},
         ',',
         {"Time", "Flow"},
         {50, 60, 70, 10, 80, 12.5, -0.25},
         2,
         7},
        // A decimal comma in a comma table is no number, even in quotes.
        {"comma table, quoted decimal comma",
         "Time,Flow\n2026-03-01 00:00,50\n2026-03-01 00:15,\"44,9\"\n2026-03-01 00:30,60\n",
         {},
         ',',
         {"Time", "Flow"},
         {50, 60},
         1,
         3},
        {"quoted names holding the separator",
         "\"Date, time\",\"Flow, %\"\n\"2026-03-01 00:00\",\"50\"\n\"2026-03-01 00:15\",70\n",
         {},
         ',',
         {"Date, time", "Flow, %"},
         {50, 70},
         0,
         0},
        {"value column by number",
         "Time,Pressure,Flow\n2026-03-01 00:00,1.2,50\n"
         "2026-03-01 00:15,1.3,70\n",
         columns("1", "3"),
         ',',
         {"Time", "Pressure", "Flow"},
         {50, 70},
         0,
         0},
        {"columns by name, any case",
         "Pressure;Flow;Time\n1,2;50;2026-03-01 00:00\n"
         "1,3;70;2026-03-01 00:15\n",
         columns("time", "Flow"),
         ';',
         {"Pressure", "Flow", "Time"},
         {50, 70},
         0,
         0},
        {"non-ASCII name",
         "Zeit\tDébit m³/h\n2026-03-01 00:00\t12,5\n2026-03-01 00:15\t20\n",
         columns("Zeit", "Débit m³/h"),
         '\t',
         {"Zeit", "Débit m³/h"},
         {12.5, 20},
         0,
         0},
        // Blank lines and the separator-only lines spreadsheets leave are no readings; line
        // numbers count every line of the file.
        {"blank lines",
         "Time,Flow\n\n2026-03-01 00:00,50\n,,\nbad,50\n  \n"
         "2026-03-01 00:30,60\n\n",
         {},
         ',',
         {"Time", "Flow"},
         {50, 60},
         1,
         5},
        // The header is the first line with a field in it.
        {"separator line before the header",
         ",,\nTime,Flow,\n2026-03-01 00:00,50,\n"
         "2026-03-01 00:15,60,\n",
         {},
         ',',
         {"Time", "Flow", ""},
         {50, 60},
         0,
         0},
        // Any time or number on the first line makes it a reading, whichever the columns.
        {"first reading in other columns",
         "50,2026-03-01 00:00\n60,2026-03-01 00:15\n",
         columns("2", "1"),
         ',',
         {},
         {50, 60},
         0,
         0},
        // A first line whose value reads is a bad reading, not a header.
        {"bad first line",
         "yesterday,12\n2026-03-01 00:00,50\n2026-03-01 00:15,60\n",
         {},
         ',',
         {},
         {50, 60},
         1,
         1},
        // Every digit counts: the double read is the one nearest the decimal written.
        {"many digits and exponents",
         "Time,Flow\n2026-03-01 00:00,0.30000000000000004\n2026-03-01 00:01,123456789012345.6\n"
         "2026-03-01 00:02,9007199254740993\n2026-03-01 00:03,1234567890123456789\n"
         "2026-03-01 00:04,1.5e1\n2026-03-01 00:05,-2.5E-1\n2026-03-01 00:06,0000012.50\n"
         "2026-03-01 00:07,5.\n2026-03-01 00:08,.5\n2026-03-01 00:09,-0.000001\n"
         "2026-03-01 00:10,99.99999999999999\n2026-03-01 00:11,0.1000000000000000000000001\n"
         "2026-03-01 00:12,1.2.3\n2026-03-01 00:13,-\n2026-03-01 00:14,.\n",
         {},
         ',',
         {"Time", "Flow"},
         {0.30000000000000004, 123456789012345.6, 9007199254740993.0, 1234567890123456789.0, 15,
          -0.25, 12.5, 5, 0.5, -0.000001, 99.99999999999999, 0.1000000000000000000000001},
         3,
         14},
        {"decimal comma, many digits",
         "2026-03-01 00:00;0,30000000000000004\n2026-03-01 00:01;-1,5e1\n"
         "2026-03-01 00:02;7,\n2026-03-01 00:03;1,2,3\n2026-03-01 00:04;1,2.3\n"
         "2026-03-01 00:05;-0,25\n",
         {},
         ';',
         {},
         {0.30000000000000004, -15, 7, -0.25},
         2,
         4},
        {"eight characters or fewer, and just more",
         "Time,Flow\n2026-03-01 00:00,12345678\n2026-03-01 00:01,-1234567\n"
         "2026-03-01 00:02,123456789\n2026-03-01 00:03,1234.5678\n2026-03-01 00:04,0.000001\n"
         "2026-03-01 00:05,-.000001\n2026-03-01 00:06,5\xC2\xB0\n2026-03-01 00:07,1-2\n"
         "2026-03-01 00:08, 7.25 \n2026-03-01 00:09,0012.5\n",
         {},
         ',',
         {"Time", "Flow"},
         {12345678, -1234567, 123456789, 1234.5678, 0.000001, -0.000001, 7.25, 12.5},
         2,
         8},
        // The date changes from line to line, and an impossible one follows a good one.
        {"dates changing mid-file",
         "Time,Flow\n2026-02-28T23:58:00,1\n2026-02-29T00:00:00,2\n2026-02-28T23:59:00,3\n"
         "2026-03-01T00:00:00,4\n2026-03-01T25:00:00,5\n03/01/2026 00:01,6\n"
         "2026-03-01 00:02,7\n",
         {},
         ',',
         {"Time", "Flow"},
         {1, 3, 4, 6, 7},
         2,
         3},
        // Quotes after the wanted fields leave those as they are.
        {"quoted field after the wanted ones",
         "Time,Flow,Note\n2026-03-01 00:00,50,\"a, \"\"b\"\"\"\n2026-03-01 00:15,60,x\n",
         {},
         ',',
         {"Time", "Flow", "Note"},
         {50, 60},
         0,
         0},
        {"short line, not a number, no time",
         "Time,Flow\n2026-03-01 00:00,50\n2026-03-01 00:05\n2026-03-01 00:10,n/a\n"
         "2026-03-01 00:15,1e2\n,40\n2026-03-01 00:20,7%\n2026-03-01 00:25,inf\n"
         "2026-03-01 00:30,60\n2026-03-01 00:35,61\n2026-03-01 00:40,62\n2026-03-01 00:45,63\n",
         {},
         ',',
         {"Time", "Flow"},
         {50, 100, 60, 61, 62, 63},
         5,
         3},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.form);
        const DutyLog log = readLog(c.log, c.columns);
        ASSERT_TRUE(log.ok()) << log.error().toStdString();
        EXPECT_EQ(log.separator(), c.separator);
        EXPECT_EQ(log.headerNames(), c.header);
        std::vector<double> values;
        for (const DutyLog::Sample& s : log.samples()) {
            values.push_back(s.value);
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(log.skipped(), c.skipped);
        EXPECT_EQ(log.firstBadLine(), c.firstBadLine);
    }
}

// The median of the positive steps, whether the log has a few distinct steps or many.
TEST(DutyLogTest, MedianStepOfFewOrManyDistinctSteps) {
    const auto stepsUpTo = [](int last) {
        std::vector<int> steps;
        for (int step = 1; step <= last; ++step) {
            steps.push_back((step * 17) % last + 1); // each of 1..last once, out of order
        }
        return steps;
    };
    const struct {
        const char* steps;
        std::vector<int> minutes; // between readings; 0 repeats a time
        double medianMinutes;
        bool backwards = false; // the lines written last first
    } cases[] = {
        {"one step", {15, 15, 15}, 15},
        {"mean of the middle two", {10, 10, 40, 10, 20, 20}, 15},
        {"repeated times left out", {5, 0, 0, 10, 0, 20}, 10},
        {"thirty-two distinct", stepsUpTo(32), 16.5},
        {"thirty-three distinct", stepsUpTo(33), 17},
        {"forty distinct", stepsUpTo(40), 20.5},
        {"forty distinct, backwards", stepsUpTo(40), 20.5, true},
        {"mean of the middle two, backwards", {10, 10, 40, 10, 20, 20}, 15, true},
        {"forty-one distinct", stepsUpTo(41), 21},
        {"forty distinct and a run of one",
         [&stepsUpTo] {
             std::vector<int> steps = stepsUpTo(40);
             steps.insert(steps.end(), 30, 1);
             return steps;
         }(),
         5.5},
    };
    constexpr std::int64_t Start = 1'772'323'200'000; // 2026-03-01 00:00
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        std::int64_t time = Start;
        QByteArray text = formatLogTime(time).toUtf8() + ",50\n";
        for (const int minutes : c.minutes) {
            time += std::int64_t{minutes} * 60'000;
            const QByteArray line = formatLogTime(time).toUtf8() + ",50\n";
            text = c.backwards ? line + text : text + line;
        }
        const DutyLog log = readLog(text);
        ASSERT_TRUE(log.ok()) << log.error().toStdString();
        EXPECT_EQ(log.medianStepMs(), c.medianMinutes * 60'000);
    }
}

// A device that hands out a few bytes per read, so a log arrives in short runs of lines.
class Trickle : public QIODevice {
public:
    explicit Trickle(QByteArray bytes) : mBytes(std::move(bytes)) { open(ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 most) override {
        const qint64 n = std::min<qint64>({most, 97, mBytes.size() - mAt});
        std::memcpy(data, mBytes.constData() + mAt, static_cast<std::size_t>(n));
        mAt += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray mBytes;
    qint64 mAt = 0;
};

// A long log is read in chunks, its lines cut wherever a chunk ends; whatever sits where two
// chunks meet (a step back in time, a bad line, steps only later lines have), it must give
// what it gives read in short runs one line after another.
TEST(DutyLogTest, ALongLogGivesWhatItGivesReadInShortRuns) {
    constexpr std::int64_t Start = 1'772'323'200'000; // 2026-03-01 00:00
    constexpr int Lines = 60000;                      // some 1.5 MB: several runs of halves
    const struct {
        const char* name;
        std::function<QByteArray(int line, std::int64_t& time)> line;
    } cases[] = {
        {"in order", [](int, std::int64_t& t) { return (t += 60'000, QByteArray()); }},
        {"bad lines late",
         [](int i, std::int64_t& t) {
             t += 60'000;
             return i == 30000 || i == 52000 ? QByteArray("no time,5\n") : QByteArray();
         }},
        {"a step back late",
         [](int i, std::int64_t& t) {
             return (t += i == 41000 ? -3'600'000 : 60'000, QByteArray());
         }},
        {"many distinct steps late",
         [](int i, std::int64_t& t) {
             return (t += i > 30000 ? 1000 * (i % 50 + 1) : 60'000, QByteArray());
         }},
        {"repeated times",
         [](int i, std::int64_t& t) { return (t += i % 3 == 0 ? 0 : 120'000, QByteArray()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = "Time,Flow\n";
        std::int64_t time = Start;
        for (int i = 0; i < Lines; ++i) {
            const QByteArray extra = c.line(i, time);
            text += extra;
            text += formatLogTime(time).toUtf8() + ',' + QByteArray::number((i * 37) % 105) + '\n';
        }
        const DutyLog whole = readLog(text);
        Trickle trickle(text);
        const DutyLog byLines = DutyLog::read(trickle);
        ASSERT_TRUE(whole.ok()) << whole.error().toStdString();
        ASSERT_TRUE(byLines.ok());
        EXPECT_EQ(whole.dataLines(), byLines.dataLines());
        EXPECT_EQ(whole.skipped(), byLines.skipped());
        EXPECT_EQ(whole.firstBadLine(), byLines.firstBadLine());
        EXPECT_EQ(whole.medianStepMs(), byLines.medianStepMs());
        ASSERT_EQ(whole.samples().size(), byLines.samples().size());
        for (std::size_t i = 0; i < whole.samples().size(); ++i) {
            ASSERT_EQ(whole.samples()[i].time, byLines.samples()[i].time) << i;
            ASSERT_EQ(whole.samples()[i].value, byLines.samples()[i].value) << i;
        }
        const DutyLogAnalysis a = whole.analyse({});
        const DutyLogAnalysis b = byLines.analyse({});
        EXPECT_EQ(a.hoursPerYear, b.hoursPerYear);
        EXPECT_EQ(a.gapHours, b.gapHours);
        for (std::size_t r = 0; r < a.rows.size(); ++r) {
            EXPECT_EQ(a.rows[r].time, b.rows[r].time);
        }
    }
}

TEST(DutyLogTest, HalfTheLinesReadableIsEnough) {
    const DutyLog log = readLog("Time,Flow\n2026-03-01 00:00,50\nx,1\n2026-03-01 00:15,60\ny,1\n");
    ASSERT_TRUE(log.ok()) << log.error().toStdString();
    EXPECT_EQ(log.dataLines(), 4);
    EXPECT_EQ(log.skipped(), 2);
    EXPECT_EQ(log.firstBadLine(), 3);
}

TEST(DutyLogTest, UnusableLogsAreRefusedWithOneReason) {
    const struct {
        const char* why;
        QByteArray log;
        DutyLogColumns columns;
        const char* error;
    } cases[] = {
        {"under half readable",
         "Time,Flow\n2026-03-01 00:00,50\nx,1\n2026-03-01 00:15,60\ny,1\nz,1\n",
         {},
         "only 2 of 5 lines could be read as a time and a value; the first that cannot is line 3"},
        {"one reading",
         "Time,Flow\n2026-03-01 00:00,50\n",
         {},
         "fewer than two lines could be read as a time and a value"},
        {"one readable of two",
         "2026-03-01 00:00,50\n2026-03-01 00:15,fifty\n",
         {},
         "fewer than two lines could be read as a time and a value; the first that cannot is "
         "line 2"},
        {"empty", "", {}, "the log holds no readings"},
        {"header alone", "Time,Flow\n\n", {}, "the log holds no readings"},
        {"one time",
         "2026-03-01 00:00,50\n2026-03-01 00:00,60\n",
         {},
         "every reading has the same time"},
        {"no such column", "Time,Flow\n2026-03-01 00:00,50\n", columns("Time", "Speed"),
         "the header has no column \"Speed\""},
        {"column zero", "2026-03-01 00:00,50\n", columns("0", "2"), "column numbers start at 1"},
        {"no column", "2026-03-01 00:00,50\n", columns("1", " "),
         "a column must be given by number or header name"},
        {"UTF-16",
         QByteArray("\xFF\xFE"
                    "T\0i\0m\0e\0",
                    10),
         {},
         "the log is UTF-16 text; save it as UTF-8"},
        {"binary",
         QByteArray("\x7F"
                    "ELF\0\0\0\0",
                    8),
         {},
         "the log is not a text table (binary data)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const DutyLog log = readLog(c.log, c.columns);
        EXPECT_FALSE(log.ok());
        EXPECT_EQ(log.error(), QString::fromUtf8(c.error));
        EXPECT_TRUE(log.samples().empty());
        EXPECT_EQ(log.analyse({}).error, log.error());
    }
}

TEST(DutyLogTest, ChoicesThatCannotGiveFlowsAreNamed) {
    const DutyLog log = readLog("2026-03-01 00:00,50\n2026-03-01 00:15,60\n");
    ASSERT_TRUE(log.ok());
    const struct {
        DutyLogChoices choices;
        const char* error;
    } cases[] = {
        {ofKind(DutyLogKind::Flow, 0), "the full flow must be above 0"},
        {ofKind(DutyLogKind::Flow, -5), "the full flow must be above 0"},
        {ofKind(DutyLogKind::Hz, 0, 0), "the base frequency must be above 0"},
        {withMaxGap(0), "the gap limit must be above 0 minutes"},
        {DutyLogChoices{DutyLogKind::Percent, 0, 60, 101, {}},
         "the off limit must be from 0 to 100 %"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(log.analyse(c.choices).error, QString::fromUtf8(c.error));
    }
}

// Nothing runs: the time shares cannot be made, but the summary still has its figures.
TEST(DutyLogTest, ALogThatNeverRunsKeepsItsSummary) {
    const DutyLog log = readLog("2026-03-01 00:00,1\n2026-03-01 01:00,0\n");
    ASSERT_TRUE(log.ok());
    const DutyLogAnalysis a = log.analyse({});
    EXPECT_EQ(a.error, QStringLiteral("the log shows no running time: every reading is off"));
    EXPECT_EQ(timesOf(a), Times{});
    EXPECT_EQ(a.hoursPerYear, 0);
    EXPECT_DOUBLE_EQ(a.offHours, 2);
}

// The bars under the rows: readings per 2 % of flow, outside 0..100 at the ends.
TEST(DutyLogTest, HistogramCountsRawFlows) {
    const DutyLog log = readLog("2026-03-01 00:00,-4\n2026-03-01 01:00,0\n2026-03-01 02:00,1.99\n"
                                "2026-03-01 03:00,2\n2026-03-01 04:00,99.9\n2026-03-01 05:00,100\n"
                                "2026-03-01 06:00,250\n");
    ASSERT_TRUE(log.ok());
    const DutyLogAnalysis a = log.analyse({});
    std::array<int, DutyLogHistogramBins> expected{};
    expected[0] = 3;
    expected[1] = 1;
    expected[49] = 3;
    EXPECT_EQ(a.histogram, expected);
}

} // namespace
