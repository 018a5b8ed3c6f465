// Charts drawn with Qt Charts: bars standing at their flows, value marks and axis labels in
// the user's number format, a view that keeps its chart when there is nothing new, and
// pictures without a window.

#include "ChartDrawing.h"
#include "ChartFixture.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Charts = testsupport::ChartFixture;

// The texts a user reads in the scene: titles, axis texts, legend labels and marks, as shown.
QStringList shownTexts(const QGraphicsScene& scene) {
    QStringList out;
    for (const QGraphicsItem* item : scene.items()) {
        if (!item->isVisible()) {
            continue;
        }
        if (const auto* rich = dynamic_cast<const QGraphicsTextItem*>(item)) {
            out << rich->toPlainText();
        } else if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item)) {
            out << simple->text();
        }
    }
    return out;
}

// Pixels of exactly the colour in the image.
int pixelsOf(const QImage& image, Rgb colour) {
    const QRgb wanted = qRgb(colour.red, colour.green, colour.blue);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += (image.pixel(x, y) & 0xffffff) == (wanted & 0xffffff) ? 1 : 0;
        }
    }
    return count;
}

QStringList markTexts(const QChart& chart) {
    QStringList out;
    for (const QGraphicsItem* group : chart.childItems()) {
        for (const QGraphicsItem* item : group->childItems()) {
            if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item)) {
                out << text->text();
            }
        }
    }
    return out;
}

TEST(ChartDrawing, BarsStandAtTheirFlowsOnANumericAxis) {
    const Charts c;
    const ChartDescription d = c.chart(ChartName::DutyChart3);
    QChart chart;
    drawChart(chart, d);
    ASSERT_EQ(chart.series().size(), 1);
    auto* area = qobject_cast<QAreaSeries*>(chart.series()[0]);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->objectName(), "DutySeries2");
    const double width = barWidthInFlowUnits(d);
    ASSERT_GT(width, 0);
    // Four corners per bar: left foot, left top, right top, right foot.
    const QList<QPointF> corners = area->upperSeries()->points();
    ASSERT_EQ(corners.size(), 4 * 9);
    for (int bar = 0; bar < 9; ++bar) {
        const ChartPoint p = d.series[0].points[static_cast<std::size_t>(bar)];
        const QPointF top = corners[4 * bar + 1];
        EXPECT_DOUBLE_EQ(top.x(), p.x - width / 2) << bar;
        EXPECT_DOUBLE_EQ(top.y(), p.y) << bar;
        EXPECT_DOUBLE_EQ(corners[4 * bar + 2].x(), p.x + width / 2) << bar;
    }
    auto* flowAxis = qobject_cast<QCategoryAxis*>(chart.axes(Qt::Horizontal).value(0));
    ASSERT_NE(flowAxis, nullptr);
    EXPECT_EQ(flowAxis->titleText(), "Flow (%)");
    // The bars at 100 % and at the smallest flow are shown whole.
    EXPECT_DOUBLE_EQ(flowAxis->min(), -width / 2);
    EXPECT_DOUBLE_EQ(flowAxis->max(), 100 + width / 2);
    EXPECT_EQ(flowAxis->categoriesLabels(),
              (QStringList{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
    // The highest bar (24 %) leaves room above it for its value mark.
    auto* timeAxis = qobject_cast<QCategoryAxis*>(chart.axes(Qt::Vertical).value(0));
    ASSERT_NE(timeAxis, nullptr);
    EXPECT_EQ(timeAxis->min(), 0);
    EXPECT_GT(timeAxis->max(), 24);
}

// Points at the same flow stand in one place: one bar as high as the highest of them, not
// bars over each other that cut holes into one another's fill.
TEST(ChartDrawing, PointsAtOneFlowDrawOneWholeBar) {
    Charts c;
    c.figures.flows = {100, 100, 100, 50, 50, 0, 0, 0, 0, 0};
    c.figures.times = {50, 30, 20, 0, 0, 0, 0, 0, 0, 0};
    c.figures.energySavings = {400, -300, 900, 0, 0, 0, 0, 0, 0, 0};
    c.figures.times[3] = 1;
    c.figures.times[4] = 1;
    const ChartDescription d = c.chart(ChartName::SaveChart);
    QChart chart;
    drawChart(chart, d);
    ASSERT_EQ(chart.series().size(), 1);
    auto* area = qobject_cast<QAreaSeries*>(chart.series()[0]);
    ASSERT_NE(area, nullptr);
    // At 100 %: one bar up to the highest value and one down to the lowest; at 50 % one bar
    // of height 0.
    const QList<QPointF> corners = area->upperSeries()->points();
    ASSERT_EQ(corners.size(), 4 * 3);
    EXPECT_DOUBLE_EQ(corners[1].y(), 900);
    EXPECT_DOUBLE_EQ(corners[5].y(), -300);
    EXPECT_DOUBLE_EQ(corners[9].y(), 0);
    EXPECT_DOUBLE_EQ(corners[1].x(), corners[5].x());
    EXPECT_LT(corners[1].x(), 100);
    EXPECT_GT(corners[2].x(), 100);
    // On the picture: the bar is whole, the savings colour all the way from 0 to 900.
    const QImage image = chartImage(d, ChartPictureSize).convertToFormat(QImage::Format_RGB32);
    int longest = 0;
    for (int x = 0; x < image.width(); ++x) {
        int run = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = (image.pixel(x, y) & 0xffffff) == (qRgb(0, 255, 0) & 0xffffff) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    EXPECT_GT(longest, ChartPictureSize.height() / 3) << "no hole across the bar";
}

TEST(ChartDrawing, MarksAndAxisLabelsUseTheUsersSeparatorsAndTheCurrency) {
    Charts c;
    c.context.decimalSeparator = QStringLiteral(",");
    c.context.thousandSeparator = QStringLiteral(".");
    ChartDescription d = c.chart(ChartName::PaybackChart1);
    showValues(d, 1);
    QChart chart;
    drawChart(chart, d);
    EXPECT_EQ(markTexts(chart), (QStringList{"$ -50.000", "$ -32.000", "$ -14.000", "$ 4.000",
                                             "$ 22.000", "$ 40.000"}));
    auto* left = qobject_cast<QCategoryAxis*>(chart.axes(Qt::Vertical).value(0));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->titleText(), "Savings ($)");
    EXPECT_DOUBLE_EQ(left->min(), -55000) << "1.1 times the negative start";
    EXPECT_TRUE(left->categoriesLabels().contains("-40.000"));

    showValues(d, 0);
    drawChart(chart, d);
    EXPECT_TRUE(markTexts(chart).isEmpty()) << "a redraw removes the marks it no longer shows";
}

TEST(ChartDrawing, ThePaybackAxisFitsTheYearsShown) {
    const Charts c;
    ChartDescription d = c.chart(ChartName::PaybackChart1);
    setYearRange(d, 1); // "2 Years": -50,000 .. -14,000 and the zero line
    QChart chart;
    drawChart(chart, d);
    auto* years = qobject_cast<QCategoryAxis*>(chart.axes(Qt::Horizontal).value(0));
    auto* savings = qobject_cast<QCategoryAxis*>(chart.axes(Qt::Vertical).value(0));
    ASSERT_TRUE(years != nullptr && savings != nullptr);
    EXPECT_EQ(years->max(), 2);
    EXPECT_DOUBLE_EQ(savings->min(), -55000);
    EXPECT_GE(savings->max(), 0);
    EXPECT_LT(savings->max(), 22000) << "the later years do not stretch the axis";
}

// Pictures written as SVG are not clipped to the plot area: a payback line whose savings
// fall below the fixed axis minimum, or go on past the years shown, must end at the frame.
TEST(ChartDrawing, PaybackLinesEndAtTheFrameOfTheAxes) {
    Charts c;
    c.figures.netSavings = {-6000, -240000, -480000, -720000, -960000, -1200000};
    for (const int years : {4, 1}) {
        ChartDescription d = c.chart(ChartName::PaybackChart1);
        setYearRange(d, years);
        QChart chart;
        drawChart(chart, d);
        auto* x = qobject_cast<QCategoryAxis*>(chart.axes(Qt::Horizontal).value(0));
        auto* y = qobject_cast<QCategoryAxis*>(chart.axes(Qt::Vertical).value(0));
        ASSERT_TRUE(x != nullptr && y != nullptr);
        ASSERT_DOUBLE_EQ(y->min(), -6600) << "the minimum stays fixed by the start";
        int savingsPoints = 0;
        for (QAbstractSeries* series : chart.series()) {
            const auto* line = qobject_cast<QLineSeries*>(series);
            if (line == nullptr) {
                continue;
            }
            for (const QPointF& p : line->points()) {
                EXPECT_TRUE(p.x() >= x->min() && p.x() <= x->max() && p.y() >= y->min() &&
                            p.y() <= y->max())
                    << years << ": (" << p.x() << ", " << p.y() << ")";
            }
            if (!line->name().isEmpty()) {
                savingsPoints = static_cast<int>(line->count());
                ASSERT_EQ(savingsPoints, 2) << "the start and the crossing of the frame";
                EXPECT_DOUBLE_EQ(line->at(1).y(), -6600);
                EXPECT_NEAR(line->at(1).x(), 600.0 / 234000, 1e-12);
            }
        }
        EXPECT_EQ(savingsPoints, 2) << years;
    }
}

TEST(ChartDrawing, TwoSeriesShowTheMarksOfTheChosenSeriesOnly) {
    const Charts c;
    ChartDescription d = c.chart(ChartName::PowerChart1);
    showValues(d, 1);
    QChart chart;
    drawChart(chart, d);
    ASSERT_EQ(chart.series().size(), 2);
    EXPECT_EQ(chart.series()[0]->name(), "Outlet Damper ");
    EXPECT_EQ(chart.series()[1]->name(), "Variable Frequency Drive");
    EXPECT_EQ(markTexts(chart),
              (QStringList{"2,000", "1,458", "1,024", "686", "432", "250", "128", "54", "16"}));
}

TEST(ChartDrawing, AViewWithoutANewChartKeepsWhatItShows) {
    const Charts c;
    QWidget placeholder;
    placeholder.setObjectName(QStringLiteral("PowerChart1"));
    QChartView* view = addChartView(&placeholder);
    EXPECT_EQ(view->objectName(), "PowerChart1View");
    showChart(*view, c.chart(ChartName::PowerChart1));
    ASSERT_EQ(view->chart()->series().size(), 2);
    showChart(*view, std::nullopt);
    EXPECT_EQ(view->chart()->series().size(), 2);
    EXPECT_EQ(view->chart()->title(), "Power Required: Supply fan");
}

// The graph screens and the editor draw their charts while hidden; once shown, nothing of
// the earlier charts may show through.
TEST(ChartDrawing, ChartsDrawnWhileHiddenLeaveNothingBehind) {
    const Charts c;
    const auto visibleItems = [](QChartView* view) {
        const QList<QGraphicsItem*> items = view->scene()->items();
        return std::count_if(items.begin(), items.end(),
                             [](const QGraphicsItem* i) { return i->isVisible(); });
    };
    std::array<QWidget, 2> windows;
    std::array<QChartView*, 2> views{};
    for (std::size_t i = 0; i < windows.size(); ++i) {
        auto* layout = new QVBoxLayout(&windows[i]);
        auto* placeholder = new QWidget;
        placeholder->setObjectName(QStringLiteral("DutyChart3"));
        layout->addWidget(placeholder);
        views[i] = addChartView(placeholder);
    }
    // The first view is drawn three times before it is shown, the second once.
    for (int draw = 0; draw < 3; ++draw) {
        showChart(*views[0], c.chart(ChartName::DutyChart3));
        QCoreApplication::processEvents();
    }
    showChart(*views[1], c.chart(ChartName::DutyChart3));
    for (QWidget& window : windows) {
        window.resize(600, 250);
        window.show();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(visibleItems(views[0]), visibleItems(views[1]));
    // Each view shows the chart once: its bars in their colour, its title once, and the
    // same picture as the view drawn once.
    std::array<QImage, 2> shown;
    for (std::size_t i = 0; i < views.size(); ++i) {
        shown[i] = views[i]->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_GT(pixelsOf(shown[i], DriveBarColour), 500) << "view " << i;
        EXPECT_EQ(shownTexts(*views[i]->scene()).count(QStringLiteral("Duty Cycle: Supply fan")), 1)
            << "view " << i;
    }
    EXPECT_EQ(shown[0], shown[1]);
}

// Names as users type them: Qt Charts reads its texts as rich text, so without escaping
// "<1>" would vanish and "&" start an entity. Every text of the chart shows them as typed.
TEST(ChartDrawing, TitlesAxisTextsAndLegendsShowNamesAsTyped) {
    Charts c;
    c.figures.systemName = QStringLiteral("Supply & Return <1>");
    c.figures.existingCaption = QStringLiteral("Fan \"A\" & <b>B</b>");
    c.context.currencySymbol = QStringLiteral("<&>");
    for (const ChartName name : {ChartName::PowerChart1, ChartName::PaybackChart1}) {
        QGraphicsScene scene;
        auto* chart = new QChart;
        scene.addItem(chart);
        drawChart(*chart, c.chart(name));
        chart->setGeometry(QRectF(0, 0, 1400, 900));
        chart->layout()->activate();
        const QStringList texts = shownTexts(scene);
        if (name == ChartName::PowerChart1) {
            EXPECT_TRUE(texts.contains("Power Required: Supply & Return <1>"))
                << texts.join('|').toStdString();
            EXPECT_TRUE(texts.contains("Fan \"A\" & <b>B</b>")) << texts.join('|').toStdString();
            EXPECT_TRUE(texts.contains("Variable Frequency Drive"));
        } else {
            EXPECT_TRUE(texts.contains("Simple Payback: Supply & Return <1>"))
                << texts.join('|').toStdString();
            EXPECT_TRUE(texts.contains("Savings (<&>)")) << texts.join('|').toStdString();
        }
    }
}

TEST(ChartPictures, EveryChartRendersToPngWithoutAWindow) {
    const Charts c;
    const QTemporaryDir dir;
    const QSize size(640, 400);
    for (const ChartDescription& d : c.all()) {
        const QString name = chartObjectName(d.chart);
        const QString pngPath = dir.filePath(name + QStringLiteral(".png"));
        ASSERT_TRUE(writeChartPng(d, pngPath, size)) << name.toStdString();
        const QImage png(pngPath);
        EXPECT_EQ(png.size(), size) << name.toStdString();
        // Something besides the white background was painted.
        bool painted = false;
        const QImage grey = png.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < size.height() && !painted; y += 4) {
            for (int x = 0; x < size.width() && !painted; x += 4) {
                painted = grey.pixelColor(x, y).value() < 200;
            }
        }
        EXPECT_TRUE(painted) << name.toStdString();
    }
}

} // namespace
