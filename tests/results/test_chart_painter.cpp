// The chart painter without a window: axes with the screen's ticks and labels, bars and
// lines where their values put them, the legend, value marks, and texts drawn as typed.

#include "ChartPainter.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr Rgb Drive{21, 180, 255};
constexpr Rgb Existing{220, 50, 40};
constexpr Rgb Payback{0, 0, 255};
constexpr Rgb Zero{0, 160, 0}; // not the program's black, to tell it from the legend's frames
const QSizeF Layout(800, 500);

ChartAxis fixedAxis(const QString& title, double minimum, double maximum, double increment) {
    ChartAxis axis;
    axis.title = title;
    axis.automaticMinimum = false;
    axis.automaticMaximum = false;
    axis.minimum = minimum;
    axis.maximum = maximum;
    axis.increment = increment;
    return axis;
}

ChartSeries series(const QString& title, SeriesKind kind, Rgb colour,
                   std::vector<ChartPoint> points) {
    ChartSeries s;
    s.name = title;
    s.title = title;
    s.kind = kind;
    s.colour = colour;
    s.points = std::move(points);
    return s;
}

// Bars on a flow axis of 0 to 100 and a value axis of -40 to 100 in steps of 20, whose
// grid lines stand at known values.
ChartDescription barChart() {
    ChartDescription d;
    d.title = QStringLiteral("Power Required");
    d.bottom = fixedAxis(QStringLiteral("Flow (%)"), 0, 100, 10);
    d.left = fixedAxis(QStringLiteral("Power (kW)"), -40, 100, 20);
    d.barCount = 10;
    d.barWidthPercent = 30;
    d.series = {
        series(QStringLiteral("Drive"), SeriesKind::Bars, Drive, {{30, 60}, {50, -20}, {70, 100}})};
    d.decimalSeparator = QStringLiteral(".");
    d.thousandSeparator = QStringLiteral(",");
    return d;
}

// Two payback lines over five years, the second leaving the value axis, and the zero line.
ChartDescription lineChart() {
    ChartDescription d;
    d.title = QStringLiteral("Simple Payback");
    d.bottom = fixedAxis(QStringLiteral("Years"), 0, 5, 1);
    d.left = fixedAxis(QStringLiteral("Savings ($)"), -100, 100, 50);
    d.series = {series(QStringLiteral("Savings"), SeriesKind::Line, Payback,
                       {{0, -50}, {1, 0}, {2, 50}, {3, 80}, {4, 90}, {5, 95}}),
                series(QStringLiteral("Project"), SeriesKind::Line, Existing,
                       {{0, -80}, {1, 20}, {2, 120}, {3, 220}, {4, 320}, {5, 420}}),
                series(QString(), SeriesKind::Line, Zero, {{0, 0}, {5, 0}})};
    d.decimalSeparator = QStringLiteral(".");
    d.thousandSeparator = QStringLiteral(",");
    return d;
}

// The chart at its layout size, one pixel a layout unit.
QImage painted(const ChartDescription& d) {
    QImage image(Layout.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintChartInto(painter, QRectF(QPointF(0, 0), Layout), d, Layout);
    painter.end();
    return image;
}

bool near(QRgb pixel, Rgb colour, int tolerance = 12) {
    return std::abs(qRed(pixel) - colour.red) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue) <= tolerance;
}

int pixelsOf(const QImage& image, Rgb colour, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += near(image.pixel(x, y), colour) ? 1 : 0;
        }
    }
    return count;
}

// The chart with its series' points left out: its grid alone, laid out as the chart is
// (the axes are fixed, the legend the same).
QImage gridOf(ChartDescription d) {
    for (ChartSeries& s : d.series) {
        s.points.clear();
    }
    return painted(d);
}

// The middles of the runs of grid grey along a line of pixels: thin, light, never as dark
// as text.
std::vector<double> gridRuns(const std::vector<int>& greys) {
    std::vector<double> runs;
    int start = -1;
    int darkest = 255;
    for (int i = 0; i <= int(greys.size()); ++i) {
        const int grey = i < int(greys.size()) ? greys[std::size_t(i)] : 255;
        if (grey < 250) {
            start = start < 0 ? i : start;
            darkest = std::min(darkest, grey);
        } else if (start >= 0) {
            if (i - start <= 3 && darkest >= 190) {
                runs.push_back((start + i - 1) / 2.0);
            }
            start = -1;
            darkest = 255;
        }
    }
    return runs;
}

// The rows of horizontal grid lines, top to bottom, read in a column between vertical ones.
std::vector<double> gridRows(const QImage& image, int x) {
    std::vector<int> greys;
    for (int y = 0; y < image.height(); ++y) {
        greys.push_back(qGray(image.pixel(x, y)));
    }
    return gridRuns(greys);
}

// The first and last rows in a column holding the colour; -1 when none does.
std::pair<int, int> rowsOf(const QImage& image, int x, Rgb colour) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (near(image.pixel(x, y), colour)) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return {first, last};
}

// The columns of vertical grid lines, left to right, read along a row between horizontal
// ones.
std::vector<double> gridColumns(const QImage& image, int y) {
    std::vector<int> greys;
    for (int x = 0; x < image.width(); ++x) {
        greys.push_back(qGray(image.pixel(x, y)));
    }
    return gridRuns(greys);
}

// Where the grid lines of a chart stand: the frame's edges and a line at each tick.
struct Grid {
    explicit Grid(const ChartDescription& d) {
        const QImage grid = gridOf(d);
        columns = gridColumns(grid, 250);
        if (columns.size() > 2) {
            rows = gridRows(grid, int((columns[1] + columns[2]) / 2));
        }
    }
    std::vector<double> rows;
    std::vector<double> columns;
};

struct ScaleCase {
    const char* name;
    ChartAxis axis;
    double dataMinimum;
    double dataMaximum;
    QString decimal;
    QString thousand;
    double low;
    double high;
    QStringList labels;
};

} // namespace

// The value axes the screen and the report share: room over the largest value, whole steps
// of 1, 2 or 5, decimals as the step needs them, the user's separators.
TEST(ChartAxisScale, RangesStepsAndLabels) {
    ChartAxis automatic;
    const std::vector<ScaleCase> cases{
        {"room over the largest value",
         automatic,
         0,
         53,
         ".",
         ",",
         0,
         60,
         {"0", "10", "20", "30", "40", "50", "60"}},
        {"room under a negative value",
         automatic,
         -21000,
         0,
         ".",
         ",",
         -25000,
         0,
         {"-25,000", "-20,000", "-15,000", "-10,000", "-5,000", "0"}},
        {"fractions with the user's separators",
         automatic,
         0,
         1.3,
         ",",
         ".",
         0,
         1.4,
         {"0,0", "0,2", "0,4", "0,6", "0,8", "1,0", "1,2", "1,4"}},
        {"thousands with the user's separators",
         automatic,
         0,
         9000,
         ",",
         ".",
         0,
         10000,
         {"0", "2.000", "4.000", "6.000", "8.000", "10.000"}},
        {"a fixed axis keeps its ends and increment",
         fixedAxis({}, 0, 5, 1),
         0,
         99,
         ".",
         ",",
         0,
         5,
         {"0", "1", "2", "3", "4", "5"}},
        {"an empty range is one increment wide",
         fixedAxis({}, 10, 10, 10),
         0,
         0,
         ".",
         ",",
         10,
         20,
         {"10", "20"}},
        {"no data shows 0 to 1",
         automatic,
         0,
         0,
         ".",
         ",",
         0,
         1.2,
         {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2"}},
        {"an infinite value is left out",
         automatic,
         -std::numeric_limits<double>::infinity(),
         std::numeric_limits<double>::infinity(),
         ".",
         ",",
         0,
         1.2,
         {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2"}},
    };
    for (const ScaleCase& c : cases) {
        ChartDescription d;
        d.decimalSeparator = c.decimal;
        d.thousandSeparator = c.thousand;
        const AxisScale scale = axisScale(c.axis, c.dataMinimum, c.dataMaximum, d);
        EXPECT_DOUBLE_EQ(scale.low, c.low) << c.name;
        EXPECT_DOUBLE_EQ(scale.high, c.high) << c.name;
        QStringList labels;
        for (const AxisTick& tick : scale.ticks) {
            labels << tick.label;
        }
        EXPECT_EQ(labels, c.labels) << c.name;
    }
}

TEST(ChartPainter, AnIncrementTooSmallForItsRangeStopsAtAThousandTicks) {
    const AxisScale scale = axisScale(fixedAxis({}, 0, 1e12, 1), 0, 0, ChartDescription{});
    EXPECT_EQ(scale.ticks.size(), 1000u);
    EXPECT_EQ(scale.high, 1e12) << "the axis keeps its ends";
}

// A bar ends on the grid line of its value; a negative bar hangs from the zero line.
TEST(ChartPainter, BarsStandOnTheZeroLineAndEndAtTheirValue) {
    const ChartDescription d = barChart();
    const QImage image = painted(d);
    const Grid grid(d);
    // -40 to 100 in steps of 20; the flow axis' ticks 0 to 100 between the frame's edges,
    // which reach half a bar beyond them.
    ASSERT_EQ(grid.rows.size(), 8u);
    ASSERT_EQ(grid.columns.size(), 13u);
    const auto rowOf = [&grid](double value) { return grid.rows[std::size_t((100 - value) / 20)]; };
    const auto columnOf = [&grid](double flow) { return grid.columns[std::size_t(1 + flow / 10)]; };
    const auto [top60, bottom60] = rowsOf(image, int(columnOf(30)), Drive);
    EXPECT_NEAR(top60, rowOf(60), 1.5);
    EXPECT_NEAR(bottom60, rowOf(0), 1.5);
    const auto [top100, bottom100] = rowsOf(image, int(columnOf(70)), Drive);
    EXPECT_NEAR(top100, rowOf(100), 1.5) << "a bar at the axis' end is drawn whole";
    EXPECT_NEAR(bottom100, rowOf(0), 1.5);
    const auto [topNegative, bottomNegative] = rowsOf(image, int(columnOf(50)), Drive);
    EXPECT_NEAR(topNegative, rowOf(0), 1.5);
    EXPECT_NEAR(bottomNegative, rowOf(-20), 1.5);
    // The bar at 70 %, its fill and frame as wide as 30 % of a tenth of the axis, centred on
    // its flow.
    const auto [left, right] = [&] {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, int((rowOf(80) + rowOf(100)) / 2));
            if (qBlue(pixel) - qRed(pixel) > 60) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        return std::pair{first, last};
    }();
    EXPECT_NEAR(right - left + 1, 0.3 * (columnOf(100) - columnOf(0)) / 10, 2);
    EXPECT_NEAR((left + right) / 2.0, columnOf(70), 1.5);
    EXPECT_EQ(pixelsOf(image, Drive, QRect(0, int(rowOf(-30)), 800, 1)), 0);
}

// Lines stay inside the plot area; only named lines have their points marked.
TEST(ChartPainter, LinesLeavingTheAxisAreClippedToThePlot) {
    const ChartDescription d = lineChart();
    const QImage image = painted(d);
    const Grid grid(d);
    // -100 to 100 in steps of 50, years 0 to 5.
    ASSERT_EQ(grid.rows.size(), 5u);
    ASSERT_EQ(grid.columns.size(), 6u);
    const double top = grid.rows.front();
    // The project line runs off the top after year 1: nothing of it above the frame.
    EXPECT_EQ(pixelsOf(image, Existing, QRect(0, 0, 800, int(top) - 2)), 0);
    EXPECT_GT(pixelsOf(image, Existing, QRect(0, int(top) + 2, 800, 40)), 20)
        << "the part inside is drawn up to the frame";
    // The savings line has a dot on each point, wider than the line; the zero line none.
    const QPoint year2(int(std::lround(grid.columns[2])), int(std::lround(grid.rows[1])));
    EXPECT_TRUE(near(image.pixel(year2 + QPoint(-1, -2)), Payback, 60));
    const QPoint year3(int(std::lround(grid.columns[3])), int(std::lround(grid.rows[2])));
    EXPECT_EQ(pixelsOf(image, Zero, QRect(year3 + QPoint(-3, -4), QSize(7, 2))), 0)
        << "no dot on the zero line";
    EXPECT_GT(pixelsOf(image, Zero, QRect(year3 + QPoint(-3, 0), QSize(7, 1))), 3);
}

// The legend lists named series only, and only when the chart has more than one.
TEST(ChartPainter, TheLegendListsNamedSeriesOfChartsWithSeveral) {
    // Below the flow axis' labels and title.
    const auto below = [](const ChartDescription& d) {
        const int bottom = int(Grid(d).rows.back());
        return QRect(0, bottom + 42, 800, 500 - bottom - 42);
    };
    const ChartDescription lines = lineChart();
    const QImage withLegend = painted(lines);
    EXPECT_GT(pixelsOf(withLegend, Payback, below(lines)), 20);
    EXPECT_GT(pixelsOf(withLegend, Existing, below(lines)), 20);
    EXPECT_EQ(pixelsOf(withLegend, Zero, below(lines)), 0) << "the zero line has no place in it";

    const ChartDescription bars = barChart();
    const QImage alone = painted(bars);
    int ink = 0;
    const QRect legend = below(bars);
    for (int y = legend.top(); y <= legend.bottom(); ++y) {
        for (int x = legend.left(); x <= legend.right(); ++x) {
            ink += qGray(alone.pixel(x, y)) < 240 ? 1 : 0;
        }
    }
    EXPECT_EQ(ink, 0) << "one series, no legend";
}

// Value marks stand over their bars, under those below 0, and not outside the plot.
TEST(ChartPainter, ValueMarksStandByTheirBars) {
    ChartDescription d = barChart();
    d.series[0].marksVisible = true;
    d.series[0].points.push_back({110, 50}); // beyond the flow axis: no mark
    const QImage marked = painted(d);
    const QImage plain = painted(barChart());
    const Grid grid(d);
    ASSERT_EQ(grid.rows.size(), 8u);
    ASSERT_EQ(grid.columns.size(), 13u);
    // Dark pixels the marks added around a flow, between two rows.
    const auto added = [&](double flow, double fromRow, double toRow) {
        const int x = int(grid.columns[std::size_t(1 + flow / 10)]);
        int count = 0;
        for (int y = int(fromRow); y < int(toRow); ++y) {
            for (int px = x - 12; px <= x + 12; ++px) {
                count += qGray(marked.pixel(px, y)) < 120 && qGray(plain.pixel(px, y)) > 200;
            }
        }
        return count;
    };
    const std::vector<double>& rows = grid.rows; // 100 to -40
    EXPECT_GT(added(30, rows[2] - 16, rows[2]), 5) << "60 over its bar";
    EXPECT_EQ(added(30, rows[2] + 2, rows[5]), 0);
    EXPECT_GT(added(50, rows[6] + 1, rows[6] + 16), 5) << "-20 under its bar";
    EXPECT_EQ(added(50, rows[4], rows[5] - 1), 0);
    EXPECT_EQ(marked.copy(QRect(773, 0, 27, 500)), plain.copy(QRect(773, 0, 27, 500)))
        << "no mark beyond the plot";
}

// Names are drawn as typed, as text: markup characters too, control characters as spaces.
TEST(ChartPainter, TextsReachAPdfAsTyped) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    ChartDescription d = lineChart();
    d.title = QStringLiteral("Payback: Smith & Sons <1>\t\"Fan\" 50%");
    d.left.title = QStringLiteral("Savings (€)");
    d.bottom.title = QStringLiteral("Годы 年");
    d.series[0].title = QStringLiteral("<b>Savings</b> & more");
    d.series[1].marksVisible = true;
    d.series[1].markPrefix = QStringLiteral("$ ");
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    {
        QPdfWriter pdf(path);
        pdf.setResolution(1200);
        QPainter painter(&pdf);
        paintChartInto(painter, QRectF(600, 600, 8400, 5250), d, Layout);
    }
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-raw"), path, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    // The upright axis title comes out in lines of its own.
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    for (const QString& expected :
         {QStringLiteral("Payback: Smith & Sons <1> \"Fan\" 50%"), QStringLiteral("Годы 年"),
          QStringLiteral("<b>Savings</b> & more"), QStringLiteral("Project"),
          QStringLiteral("$ -80"), QStringLiteral("$ 20"), QStringLiteral("-100"),
          QStringLiteral("Savings (€)")}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("$ 120"))) << "a mark beyond the value axis";
}
