#include "ChartDrawing.h"

#include "ChartPainter.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int MarkFontSize = 8;
constexpr int PrintLayoutWidth = 1000;

QColor colourOf(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// A text of the chart on one line, without the control characters a picture's XML cannot
// hold.
QString oneLine(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            c = u' ';
        }
    }
    return out;
}

// Qt Charts lays out titles, axis texts and legend labels as rich text: the user's names
// ("Supply & Return <1>") are shown as typed only when escaped.
QString plain(const QString& text) {
    return oneLine(text).toHtmlEscaped();
}

// The value marks of a chart: text items kept beside their points as the plot area moves.
// An item of the chart, so the chart's own clean-up removes it with its texts.
class ValueMarks : public QGraphicsObject {
public:
    explicit ValueMarks(QChart& chart) : QGraphicsObject(&chart), mChart(chart) {
        setData(0, QStringLiteral("valueMarks"));
        setZValue(10);
        connect(&chart, &QChart::plotAreaChanged, this, &ValueMarks::place);
    }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    void add(const QString& text, QPointF at, QAbstractSeries* series) {
        auto* item = new QGraphicsSimpleTextItem(text, this);
        QFont font = item->font();
        font.setPointSize(MarkFontSize);
        item->setFont(font);
        mMarks.push_back({item, at, series});
    }
    void place() {
        const QRectF plot = mChart.plotArea();
        for (const Mark& m : mMarks) {
            const QPointF p = mChart.mapToPosition(m.at, m.series);
            const QRectF box = m.item->boundingRect();
            const double above = m.at.y() < 0 ? 2 : -box.height() - 2;
            m.item->setPos(p.x() - box.width() / 2, p.y() + above);
            m.item->setVisible(p.x() >= plot.left() - 0.5 && p.x() <= plot.right() + 0.5);
        }
    }
    static void removeFrom(QChart& chart) {
        for (QGraphicsItem* item : chart.childItems()) {
            if (item->data(0) == QStringLiteral("valueMarks")) {
                delete item;
            }
        }
    }

private:
    struct Mark {
        QGraphicsSimpleTextItem* item;
        QPointF at;
        QAbstractSeries* series;
    };
    QChart& mChart;
    std::vector<Mark> mMarks;
};

// An axis whose ticks and labels are ours, so they carry the user's separators and stand
// exactly on the increments; the report's charts have the same.
QCategoryAxis* valueAxis(const ChartAxis& axis, double dataMinimum, double dataMaximum,
                         const ChartDescription& d) {
    const AxisScale scale = axisScale(axis, dataMinimum, dataMaximum, d);
    auto* out = new QCategoryAxis;
    out->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    out->setRange(scale.low, scale.high);
    // Each label stands at the end of a category, so the first one needs room before it.
    out->setStartValue(scale.low - scale.step / 1000);
    out->setTitleText(plain(axis.title));
    for (const AxisTick& tick : scale.ticks) {
        out->append(plain(tick.label), tick.value);
    }
    return out;
}

struct Extent {
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    void take(double v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

// The parts of a polyline inside the plot rectangle, each run a polyline of its own. The
// screen clips lines to the plot area, but pictures written as SVG are not clipped, so a
// payback line that leaves its axis range would run across the rest of the report page.
// Points of the line are marked as such; points where it crosses the frame are not.
struct ClippedPoint {
    QPointF at;
    bool original = true;
};
std::vector<std::vector<ClippedPoint>> clipPolyline(const std::vector<ChartPoint>& points,
                                                    const QRectF& area) {
    std::vector<std::vector<ClippedPoint>> runs;
    const auto inside = [&area](QPointF p) {
        return p.x() >= area.left() && p.x() <= area.right() && p.y() >= area.top() &&
               p.y() <= area.bottom();
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF b(points[i].x, points[i].y);
        if (i == 0) {
            if (inside(b)) {
                runs.push_back({{b, true}});
            }
            continue;
        }
        const QPointF a(points[i - 1].x, points[i - 1].y);
        // Liang-Barsky: the part t0..t1 of the segment a-b inside the rectangle.
        double t0 = 0;
        double t1 = 1;
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const std::array<std::pair<double, double>, 4> edges{{{-dx, a.x() - area.left()},
                                                              {dx, area.right() - a.x()},
                                                              {-dy, a.y() - area.top()},
                                                              {dy, area.bottom() - a.y()}}};
        bool visible = true;
        for (const auto& [pp, q] : edges) {
            if (pp == 0) {
                visible = visible && q >= 0;
            } else if (pp < 0) {
                t0 = std::max(t0, q / pp);
            } else {
                t1 = std::min(t1, q / pp);
            }
        }
        if (!visible || t0 > t1) {
            continue;
        }
        const QPointF from = a + t0 * (b - a);
        const QPointF to = a + t1 * (b - a);
        if (t0 > 0 || runs.empty() || !inside(a)) {
            runs.push_back({{from, t0 == 0}});
        }
        runs.back().push_back({to, t1 == 1});
    }
    return runs;
}

void clearChart(QChart& chart) {
    ValueMarks::removeFrom(chart);
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
}

} // namespace

void drawChart(QChart& chart, const ChartDescription& d) {
    clearChart(chart);
    chart.setTitle(plain(d.title));
    auto* marks = new ValueMarks(chart);

    std::vector<QAbstractSeries*> drawn;
    std::vector<std::pair<QLineSeries*, const ChartSeries*>> lines;
    struct PendingMark {
        QString text;
        QPointF at;
        QAbstractSeries* series;
    };
    std::vector<PendingMark> pendingMarks;
    Extent values;
    values.take(0); // bars and the zero line stand on 0
    const double width = barWidthInFlowUnits(d);
    const auto barSeries = static_cast<double>(
        std::count_if(d.series.begin(), d.series.end(),
                      [](const ChartSeries& s) { return s.kind == SeriesKind::Bars; }));
    double barIndex = 0;
    for (const ChartSeries& s : d.series) {
        QAbstractSeries* series = nullptr;
        double offset = 0;
        if (s.kind == SeriesKind::Bars) {
            // Several series stand side by side around each flow.
            offset = (barIndex - (barSeries - 1) / 2) * width;
            barIndex += 1;
            auto* upper = new QLineSeries;
            auto* lower = new QLineSeries;
            // Points at the same flow stand in one place: drawn once, as high (and as low) as
            // the highest (and lowest) of them, since overlapping bars of one area would cut
            // holes into each other.
            std::vector<std::pair<double, Extent>> stands;
            for (const ChartPoint& p : s.points) {
                const auto same = std::find_if(stands.begin(), stands.end(),
                                               [&p](const auto& b) { return b.first == p.x; });
                (same != stands.end() ? same->second : stands.emplace_back(p.x, Extent{}).second)
                    .take(p.y);
                values.take(p.y);
            }
            for (const auto& [x, extent] : stands) {
                const double left = x + offset - width / 2;
                const double right = x + offset + width / 2;
                const double high = std::max(extent.high, 0.0);
                const double low = std::min(extent.low, 0.0);
                const auto bar = [&](double y) {
                    upper->append({{left, 0}, {left, y}, {right, y}, {right, 0}});
                    lower->append({{left, 0}, {left, 0}, {right, 0}, {right, 0}});
                };
                if (high != 0 || low == 0) {
                    bar(high);
                }
                if (low != 0) {
                    bar(low);
                }
            }
            auto* area = new QAreaSeries(upper, lower);
            upper->setParent(area);
            lower->setParent(area);
            area->setColor(colourOf(s.colour));
            area->setBorderColor(colourOf(s.colour).darker(130));
            series = area;
        } else {
            // Filled with the part inside the axes once the axes are known.
            auto* line = new QLineSeries;
            for (const ChartPoint& p : s.points) {
                // The value axis fits the years shown ("X-axis Max:").
                if (d.bottom.automaticMaximum || p.x <= d.bottom.maximum) {
                    values.take(p.y);
                }
            }
            QPen pen(colourOf(s.colour));
            pen.setWidth(2);
            line->setPen(pen);
            line->setPointsVisible(!s.title.isEmpty());
            lines.push_back({line, &s});
            series = line;
        }
        series->setName(plain(s.title));
        series->setObjectName(s.name);
        chart.addSeries(series);
        drawn.push_back(series);
        if (s.marksVisible) {
            for (const ChartPoint& p : s.points) {
                pendingMarks.push_back({markText(d, s, p.y), {p.x + offset, p.y}, series});
            }
        }
    }

    QCategoryAxis* bottom = valueAxis(d.bottom, d.bottom.minimum, d.bottom.maximum, d);
    // Bars at the ends of the flow axis are shown whole: the axis reaches past its first
    // and last tick by half the bars standing at one flow.
    const double overhang = barSeries * width / 2;
    if (overhang > 0) {
        bottom->setRange(bottom->min() - overhang, bottom->max() + overhang);
    }
    QCategoryAxis* left = valueAxis(d.left, values.low, values.high, d);
    const QRectF plot(QPointF(bottom->min(), left->min()), QPointF(bottom->max(), left->max()));
    for (const auto& [line, s] : lines) {
        const std::vector<std::vector<ClippedPoint>> runs = clipPolyline(s->points, plot);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            QLineSeries* target = line;
            if (r > 0) {
                // A line that leaves the axes and comes back goes on as an unnamed part.
                target = new QLineSeries;
                target->setPen(line->pen());
                target->setPointsVisible(line->pointsVisible());
                chart.addSeries(target);
                drawn.push_back(target);
            }
            for (const ClippedPoint& p : runs[r]) {
                target->append(p.at);
                if (!p.original) {
                    target->setPointConfiguration(target->count() - 1,
                                                  QXYSeries::PointConfiguration::Visibility, false);
                }
            }
        }
    }
    for (const PendingMark& mark : pendingMarks) {
        if (plot.contains(mark.at)) {
            marks->add(mark.text, mark.at, mark.series);
        }
    }
    chart.addAxis(bottom, Qt::AlignBottom);
    chart.addAxis(left, Qt::AlignLeft);
    for (QAbstractSeries* series : drawn) {
        series->attachAxis(bottom);
        series->attachAxis(left);
        // The zero line has no name and no place in the legend.
        if (series->name().isEmpty()) {
            for (QLegendMarker* marker : chart.legend()->markers(series)) {
                marker->setVisible(false);
            }
        }
    }
    chart.legend()->setVisible(d.series.size() > 1);
    chart.legend()->setAlignment(Qt::AlignBottom);
    marks->place();
}

QChartView* addChartView(QWidget* placeholder) {
    auto* view = new QChartView(placeholder);
    view->setObjectName(placeholder->objectName() + QStringLiteral("View"));
    view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(placeholder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return view;
}

void showChart(QChartView& view, const std::optional<ChartDescription>& description) {
    if (!description) {
        return;
    }
    // A fresh chart each time: axes taken out of a chart that was never laid out (a view
    // drawn while hidden) leave their grid and labels behind in the scene.
    auto* chart = new QChart;
    drawChart(*chart, *description);
    QChart* old = view.chart();
    view.setChart(chart);
    delete old;
}

void paintChart(QPainter& painter, const QRectF& target, const ChartDescription& d, QSize size) {
    QGraphicsScene scene;
    auto* chart = new QChart;
    scene.addItem(chart);
    drawChart(*chart, d);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    chart->setGeometry(area);
    chart->layout()->activate();
    scene.setSceneRect(area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, target, area);
    painter.restore();
}

namespace {

void paintChart(const ChartDescription& d, QPainter& painter, QSize size) {
    paintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), d, size);
}

} // namespace

QImage chartImage(const ChartDescription& description, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintChart(description, painter, size);
    return image;
}

bool writeChartPng(const ChartDescription& description, const QString& path, QSize size) {
    return chartImage(description, size).save(path, "PNG");
}

bool printChart(const ChartDescription& description, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // Laid out at a screen-like size, so fonts and lines keep the proportions of the
    // window, then scaled onto the printable area: the page's width, and its height up to
    // the proportions of a chart picture.
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    if (page.isEmpty()) {
        painter.end();
        return false;
    }
    const double tallest =
        static_cast<double>(ChartPictureSize.height()) / ChartPictureSize.width();
    const double shape = std::min(page.height() / page.width(), tallest);
    const QSize layout(PrintLayoutWidth, static_cast<int>(std::lround(PrintLayoutWidth * shape)));
    paintChart(painter, QRectF(QPointF(0, 0), QSizeF(page.width(), page.width() * shape)),
               description, layout);
    return painter.end();
}
