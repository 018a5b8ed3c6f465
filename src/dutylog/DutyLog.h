#pragma once
// A trend log of flow, speed or drive frequency turned into the ten duty-cycle rows and the
// hours per year. Reading and analysing are apart: a log is read once (streamed, its
// readings kept in time order) and then analysed as often as the user changes the kind,
// the full flow, the off limit or the gap limit.

#include "LargeAllocator.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QIODevice;

// Which columns hold the time and the value: a 1-based number ("2") or a header name.
struct DutyLogColumns {
    QString time = QStringLiteral("1");
    QString value = QStringLiteral("2");
};

enum class DutyLogKind {
    Percent, // flow in % of full flow
    Flow,    // flow in any unit, divided by the full flow
    Speed,   // % of full speed, taken as % flow
    Hz,      // drive frequency, divided by the base frequency
};
// "percent", "flow", "speed", "hz"; nullopt for anything else.
std::optional<DutyLogKind> dutyLogKindFromName(const QString& name);

struct DutyLogChoices {
    DutyLogKind kind = DutyLogKind::Percent;
    double fullFlow = 0; // Flow: the reading that is 100 %
    double baseHz = 60;  // Hz: the frequency that is 100 %
    double offBelow = 5; // % flow below which the fan or pump is off
    // A step longer than this is missing data; unset: three median steps.
    std::optional<double> maxGapMinutes;
};

inline constexpr int DutyLogRowCount = 10;
// Bins of the raw-flow histogram: 2 % wide from 0 to 100; readings outside fall in the
// first or last.
inline constexpr int DutyLogHistogramBins = 50;

struct DutyLogRow {
    int flow = 0; // 100, 90, ... 10
    int time = 0; // whole % of the running time; the ten add up to 100
    double runningHours = 0;
};

struct DutyLogAnalysis {
    QString error; // empty when the figures below hold
    std::array<DutyLogRow, DutyLogRowCount> rows{};
    int hoursPerYear = 0;
    double runningHours = 0;
    double offHours = 0;
    double gapHours = 0;
    // Readings per bin of flow, running or not, before any clipping.
    std::array<int, DutyLogHistogramBins> histogram{};
};

class DutyLog {
public:
    struct Sample {
        std::int64_t time = 0; // ms, naive wall-clock time
        double value = 0;
    };
    using Samples = std::vector<Sample, LargeAllocator<Sample>>;

    // Reads a log to its end. A log that cannot be used has error() set: not a regular file,
    // no such column, fewer than two readable lines, or fewer than half of them readable.
    static DutyLog read(QIODevice& device, const DutyLogColumns& columns = {});
    static DutyLog readFile(const QString& path, const DutyLogColumns& columns = {});

    const QString& error() const { return mError; }
    bool ok() const { return mError.isEmpty(); }

    // The header row's names (empty without a header) and the separator found.
    const QStringList& headerNames() const { return mHeaderNames; }
    char separator() const { return mSeparator; }
    // Fields on the first line with text, header or reading.
    int columnCount() const { return mColumnCount; }
    // Lines with a reading or meant to hold one: not blank, not the header.
    std::int64_t dataLines() const { return mDataLines; }
    std::int64_t skipped() const { return mSkipped; }
    std::int64_t firstBadLine() const { return mFirstBadLine; } // 1-based; 0 when none
    // The readable lines in time order (equal times in file order).
    const Samples& samples() const { return mSamples; }
    std::int64_t firstTime() const { return mSamples.empty() ? 0 : mSamples.front().time; }
    std::int64_t lastTime() const { return mSamples.empty() ? 0 : mSamples.back().time; }
    // The median of the positive steps between readings, in ms.
    double medianStepMs() const { return static_cast<double>(mMedianStepHalfMs) / 2; }

    DutyLogAnalysis analyse(const DutyLogChoices& choices) const;

private:
    friend class DutyLogParser;
    class Steps;
    void finish(const Steps& counted);

    QString mError;
    QStringList mHeaderNames;
    char mSeparator = ',';
    int mColumnCount = 0;
    std::int64_t mDataLines = 0;
    std::int64_t mSkipped = 0;
    std::int64_t mFirstBadLine = 0;
    Samples mSamples;
    std::int64_t mMedianStepHalfMs = 0;
};
