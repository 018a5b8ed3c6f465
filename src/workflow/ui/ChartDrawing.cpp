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
    return chartColour(rgb);
}

// Qt Charts lays out titles, axis texts and legend labels as rich text: the user's names
// ("Supply & Return <1>") are shown as typed only when escaped.
QString plain(const QString& text) {
    return chartText(text).toHtmlEscaped();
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
QCategoryAxis* valueAxis(const AxisScale& scale, const ChartAxis& axis) {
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

    const ChartPlan plan = chartPlan(d);
    std::vector<QAbstractSeries*> drawn;
    std::vector<QAbstractSeries*> bySeries; // the chart's series of each described one
    std::vector<std::pair<QLineSeries*, const ChartSeries*>> lines;
    for (std::size_t i = 0; i < d.series.size(); ++i) {
        const ChartSeries& s = d.series[i];
        QAbstractSeries* series = nullptr;
        if (s.kind == SeriesKind::Bars) {
            auto* upper = new QLineSeries;
            auto* lower = new QLineSeries;
            for (const ChartBar& bar : plan.bars[i]) {
                upper->append(
                    {{bar.left, 0}, {bar.left, bar.end}, {bar.right, bar.end}, {bar.right, 0}});
                lower->append({{bar.left, 0}, {bar.left, 0}, {bar.right, 0}, {bar.right, 0}});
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
        bySeries.push_back(series);
    }

    QCategoryAxis* bottom = valueAxis(plan.bottom, d.bottom);
    if (plan.overhang > 0) {
        bottom->setRange(bottom->min() - plan.overhang, bottom->max() + plan.overhang);
    }
    QCategoryAxis* left = valueAxis(plan.left, d.left);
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
    for (const ChartMark& mark : plan.marks) {
        if (plot.contains(mark.at)) {
            marks->add(mark.text, mark.at, bySeries[mark.series]);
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

namespace {

// The chart as Qt Charts lays it out at the size, drawn stretched into the target rectangle.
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
