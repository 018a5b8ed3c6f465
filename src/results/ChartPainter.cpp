#include "ChartPainter.h"

#include "QfnShared.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double AutomaticAxisRoom = 0.06;

// Qt Charts' light theme and layout, in units of the size the chart is laid out at.
constexpr double OuterMargin = 9;  // the chart's layout
constexpr double ChartMargin = 20; // QChart::margins()
constexpr double BackgroundRoundness = 5;
constexpr double TitleGap = 1.5; // below the chart title
constexpr double RightGap = 0.5;
constexpr double LabelPadding = 5;
constexpr double TitlePadding = 2;
constexpr double LabelOffset = 4; // between the plot's edge and its labels' boxes
constexpr double TickLength = 4;
constexpr double LegendPadding = 9;      // above and below the legend's entries
constexpr double LegendEntryExtra = 6;   // an entry is this much taller than its label
constexpr double LegendMarkerMiddle = 6; // from the entry's left end
constexpr double LegendLabelLeft = 14;
constexpr double LegendEntryRight = 6;
constexpr double LegendShift = 7; // the entries stand this far left of the middle
constexpr double PointRadius = 3;
constexpr double SeriesClipRoom = 1;
constexpr double MarkGap = 2;
constexpr double MarkPoints = 8;
constexpr double LinePenWidth = 2;
constexpr double ScreenDpi = 96;
constexpr QRgb TextColour = qRgb(0x40, 0x40, 0x44);
constexpr QRgb AxisLineColour = qRgb(0xd6, 0xd6, 0xd6);
constexpr QRgb GridColour = qRgb(0xe2, 0xe2, 0xe2);
constexpr QRgb MarkColour = qRgb(0, 0, 0);
constexpr QRgb LegendMarkerBorder = qRgb(0, 0, 0);
// QFont sizes are whole pixels: texts are set at this many times their size and drawn
// scaled down, so an 8-point mark keeps its fractional size in layout units.
constexpr double FontScale = 8;

// A step of 1, 2 or 5 times a power of ten giving about eight ticks over the span.
double niceStep(double span) {
    if (!(span > 0)) {
        return 1;
    }
    const double raw = span / 8;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (raw <= m * power) {
            return m * power;
        }
    }
    return 10 * power;
}

QColor colourOf(Rgb rgb) {
    return chartColour(rgb);
}

// No markup here: the painter draws texts as they are.
QString oneLine(const QString& text) {
    return chartText(text);
}

// A font of the chart, measured in layout units. Text boxes are as Qt Charts' text items
// make them: a unit wider than the text on either side, half a unit above and below whole
// units of ascent and descent.
class ChartFont {
public:
    ChartFont(double points, bool bold) : mFont(makeFont(points, bold)), mMetrics(mFont) {}

    double width(const QString& text) const {
        return mMetrics.horizontalAdvance(text) / FontScale + 2;
    }
    double boxHeight() const {
        return std::ceil(mMetrics.ascent() / FontScale) +
               std::ceil(mMetrics.descent() / FontScale) + 1;
    }
    double lineHeight() const { return mMetrics.height() / FontScale; }

    // The text centred in the box, turned a quarter left about its middle if upright.
    void draw(QPainter& painter, const QRectF& box, const QString& text, QRgb colour,
              bool upright = false) const {
        painter.save();
        painter.translate(box.center());
        QSizeF size = box.size();
        if (upright) {
            painter.rotate(-90);
            size.transpose();
        }
        painter.scale(1 / FontScale, 1 / FontScale);
        painter.setFont(mFont);
        painter.setPen(QColor(colour));
        const QSizeF scaled = size * FontScale;
        painter.drawText(QRectF(QPointF(-scaled.width() / 2, -scaled.height() / 2), scaled),
                         Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
        painter.restore();
    }

private:
    static QFont makeFont(double points, bool bold) {
        // The program's font, as Qt Charts takes it, at its size on a screen.
        QFont font;
        font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(points * ScreenDpi / 72 * FontScale))));
        font.setBold(bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        return font;
    }
    QFont mFont;
    QFontMetricsF mMetrics;
};

struct Extent {
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    void take(double v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

// Values to layout units inside the plot area.
struct Mapping {
    QRectF plot;
    double xLow = 0;
    double xHigh = 1;
    double yLow = 0;
    double yHigh = 1;
    double x(double value) const {
        return plot.left() + (value - xLow) / (xHigh - xLow) * plot.width();
    }
    double y(double value) const {
        return plot.bottom() - (value - yLow) / (yHigh - yLow) * plot.height();
    }
    QPointF at(QPointF value) const { return {x(value.x()), y(value.y())}; }
    QRectF values() const { return QRectF(QPointF(xLow, yLow), QPointF(xHigh, yHigh)); }
};

// Each bar series' outline in values, its upper edge then its lower edge back, as one area
// of Qt Charts has it: the bars and the stretches of zero line between them.
std::vector<QPolygonF> barOutlines(const ChartDescription& d, const ChartPlan& plan) {
    std::vector<QPolygonF> out;
    for (std::size_t i = 0; i < d.series.size(); ++i) {
        if (d.series[i].kind != SeriesKind::Bars) {
            continue;
        }
        const std::vector<ChartBar>& bars = plan.bars[i];
        QPolygonF upper;
        QPolygonF lower;
        for (const ChartBar& bar : bars) {
            upper << QPointF(bar.left, 0) << QPointF(bar.left, bar.end)
                  << QPointF(bar.right, bar.end) << QPointF(bar.right, 0);
            lower << QPointF(bar.left, 0) << QPointF(bar.right, 0);
        }
        std::reverse(lower.begin(), lower.end());
        out.push_back(upper + lower);
    }
    return out;
}

class Painting {
public:
    Painting(QPainter& painter, const ChartDescription& d, QSizeF size)
        : mPainter(painter), mChart(d), mSize(size), mPlan(chartPlan(d)),
          mBarOutlines(barOutlines(d, mPlan)), mText(baseSize(), false),
          mAxisTitle(baseSize(), true), mMarkFont(MarkPoints, false) {}

    void paint() {
        layOut();
        mPainter.setPen(Qt::NoPen);
        mPainter.setBrush(Qt::white);
        mPainter.drawRoundedRect(
            QRectF(QPointF(0, 0), mSize)
                .adjusted(OuterMargin, OuterMargin, -OuterMargin, -OuterMargin),
            BackgroundRoundness, BackgroundRoundness);
        // In Qt Charts' order: the series cover the axis lines.
        paintGrid();
        paintAxisLines();
        paintSeries();
        paintAxisTexts();
        paintLegend();
        paintMarks();
        if (!mTitle.isEmpty()) {
            const double width = mText.width(mTitle);
            mText.draw(
                mPainter,
                QRectF(mContent.center().x() - width / 2, mContent.top(), width, mText.boxHeight()),
                mTitle, TextColour);
        }
    }

private:
    static double baseSize() {
        const double points = QFont().pointSizeF();
        return points > 0 ? points : 9;
    }

    std::vector<const ChartSeries*> legendEntries() const {
        std::vector<const ChartSeries*> out;
        // One series alone has no legend; the zero line never has a place in it.
        if (mChart.series.size() > 1) {
            for (const ChartSeries& s : mChart.series) {
                if (!s.title.isEmpty()) {
                    out.push_back(&s);
                }
            }
        }
        return out;
    }

    void layOut() {
        mTitle = oneLine(mChart.title);
        mBottomTitle = oneLine(mChart.bottom.title);
        mLeftTitle = oneLine(mChart.left.title);
        mEntries = legendEntries();
        const double text = mText.boxHeight();
        mContent = QRectF(QPointF(0, 0), mSize)
                       .adjusted(OuterMargin + ChartMargin, OuterMargin + ChartMargin,
                                 -OuterMargin - ChartMargin, -OuterMargin - ChartMargin);
        const double titleHeight = mTitle.isEmpty() ? 0 : mText.boxHeight();
        mLegendHeight = mChart.series.size() > 1 ? text + LegendEntryExtra + 2 * LegendPadding : 0;
        const double bottomAxis =
            text + LabelPadding +
            (mBottomTitle.isEmpty() ? 0 : mAxisTitle.boxHeight() + 2 * TitlePadding);
        double labelWidth = 0;
        for (const AxisTick& tick : mPlan.left.ticks) {
            labelWidth = std::max(labelWidth, mText.width(tick.label));
        }
        const double leftAxis =
            labelWidth + LabelPadding + (mLeftTitle.isEmpty() ? 0 : text + 2 * TitlePadding);
        const QRectF plot(
            QPointF(mContent.left() + leftAxis, mContent.top() + titleHeight + TitleGap),
            QPointF(mContent.right() - RightGap, mContent.bottom() - mLegendHeight - bottomAxis));
        mMap = Mapping{plot, mPlan.bottom.low - mPlan.overhang, mPlan.bottom.high + mPlan.overhang,
                       mPlan.left.low, mPlan.left.high};
        if (!(mMap.xHigh > mMap.xLow) || !(mMap.yHigh > mMap.yLow)) {
            mMap.xHigh = mMap.xLow + 1;
            mMap.yHigh = mMap.yLow + 1;
        }
    }

    void paintGrid() {
        const QRectF& plot = mMap.plot;
        QPen pen{QColor(GridColour)};
        pen.setWidthF(1);
        mPainter.setPen(pen);
        std::vector<QLineF> lines{{plot.topLeft(), plot.bottomLeft()},
                                  {plot.topRight(), plot.bottomRight()},
                                  {plot.topLeft(), plot.topRight()},
                                  {plot.bottomLeft(), plot.bottomRight()}};
        for (const AxisTick& tick : mPlan.bottom.ticks) {
            const double x = mMap.x(tick.value);
            lines.emplace_back(x, plot.top(), x, plot.bottom());
        }
        for (const AxisTick& tick : mPlan.left.ticks) {
            const double y = mMap.y(tick.value);
            lines.emplace_back(plot.left(), y, plot.right(), y);
        }
        mPainter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }

    void paintSeries() {
        mPainter.save();
        // As Qt Charts does, a little beyond the plot area: lines and bar edges on its frame
        // are drawn whole.
        mPainter.setClipRect(
            mMap.plot.adjusted(-SeriesClipRoom, -SeriesClipRoom, SeriesClipRoom, SeriesClipRoom),
            Qt::IntersectClip);
        auto bars = mBarOutlines.begin();
        for (const ChartSeries& s : mChart.series) {
            if (s.kind == SeriesKind::Bars) {
                QPolygonF outline;
                outline.reserve(bars->size());
                for (const QPointF& p : *bars) {
                    outline << mMap.at(p);
                }
                ++bars;
                QPen pen(colourOf(s.colour).darker(130));
                pen.setWidthF(1);
                mPainter.setPen(pen);
                mPainter.setBrush(colourOf(s.colour));
                mPainter.drawPolygon(outline);
                continue;
            }
            QPen pen(colourOf(s.colour));
            pen.setWidthF(LinePenWidth);
            for (const std::vector<ClippedPoint>& run : clipPolyline(s.points, mMap.values())) {
                QPolygonF line;
                for (const ClippedPoint& p : run) {
                    line << mMap.at(p.at);
                }
                mPainter.setPen(pen);
                mPainter.setBrush(Qt::NoBrush);
                mPainter.drawPolyline(line);
                // Points are marked on the named lines only: not on the zero line.
                if (s.title.isEmpty()) {
                    continue;
                }
                mPainter.setPen(Qt::NoPen);
                mPainter.setBrush(colourOf(s.colour));
                for (const ClippedPoint& p : run) {
                    if (p.original) {
                        mPainter.drawEllipse(mMap.at(p.at), PointRadius, PointRadius);
                    }
                }
            }
        }
        mPainter.restore();
    }

    void paintAxisLines() {
        const QRectF& plot = mMap.plot;
        QPen pen{QColor(AxisLineColour)};
        pen.setWidthF(1);
        mPainter.setPen(pen);
        std::vector<QLineF> lines{{plot.bottomLeft(), plot.bottomRight()},
                                  {plot.bottomLeft(), plot.topLeft()}};
        for (const AxisTick& tick : mPlan.bottom.ticks) {
            const double x = mMap.x(tick.value);
            lines.emplace_back(x, plot.bottom(), x, plot.bottom() + TickLength);
        }
        for (const AxisTick& tick : mPlan.left.ticks) {
            const double y = mMap.y(tick.value);
            lines.emplace_back(plot.left() - TickLength, y, plot.left(), y);
        }
        mPainter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }

    void paintAxisTexts() {
        const QRectF& plot = mMap.plot;
        // Labels that would overlap the one before are left out, as Qt Charts does.
        const double height = mText.boxHeight();
        double taken = std::numeric_limits<double>::lowest();
        for (const AxisTick& tick : mPlan.bottom.ticks) {
            const double width = mText.width(tick.label);
            const QRectF box(mMap.x(tick.value) - width / 2, plot.bottom() + LabelOffset, width,
                             height);
            if (box.left() >= taken) {
                mText.draw(mPainter, box, tick.label, TextColour);
                taken = box.right();
            }
        }
        taken = std::numeric_limits<double>::max();
        for (const AxisTick& tick : mPlan.left.ticks) {
            const double width = mText.width(tick.label);
            const QRectF box(plot.left() - LabelOffset - width, mMap.y(tick.value) - height / 2,
                             width, height);
            if (box.bottom() <= taken) {
                mText.draw(mPainter, box, tick.label, TextColour);
                taken = box.top();
            }
        }
        if (!mBottomTitle.isEmpty()) {
            const double width = mAxisTitle.width(mBottomTitle);
            mAxisTitle.draw(mPainter,
                            QRectF(plot.center().x() - width / 2,
                                   plot.bottom() + LabelOffset + height + TitlePadding + 1, width,
                                   mAxisTitle.boxHeight()),
                            mBottomTitle, TextColour);
        }
        if (!mLeftTitle.isEmpty()) {
            // Upright, reading upwards, centred on the plot area.
            const double length = mAxisTitle.width(mLeftTitle);
            const double thickness = mAxisTitle.boxHeight();
            mAxisTitle.draw(mPainter,
                            QRectF(mContent.left() + TitlePadding, plot.center().y() - length / 2,
                                   thickness, length),
                            mLeftTitle, TextColour, true);
        }
    }

    void paintLegend() {
        if (mEntries.empty()) {
            return;
        }
        const double labelHeight = mText.boxHeight();
        double total = 0;
        for (const ChartSeries* s : mEntries) {
            total += LegendLabelLeft + mText.width(oneLine(s->title)) + LegendEntryRight;
        }
        double x = mContent.center().x() - total / 2 - LegendShift;
        const double top = mContent.bottom() - mLegendHeight + LegendPadding;
        const double entryHeight = labelHeight + LegendEntryExtra;
        QPen border{QColor(LegendMarkerBorder)};
        border.setWidthF(1);
        for (const ChartSeries* s : mEntries) {
            const QString label = oneLine(s->title);
            const double width = mText.width(label);
            mPainter.setPen(border);
            mPainter.setBrush(colourOf(s->colour));
            // A square half as high as a line of the label.
            const double side = mText.lineHeight() / 2;
            mPainter.drawRect(QRectF(x + LegendMarkerMiddle - side / 2,
                                     top + entryHeight / 2 + 0.5 - side / 2, side, side));
            mText.draw(mPainter,
                       QRectF(x + LegendLabelLeft, top + LegendEntryExtra / 2, width, labelHeight),
                       label, TextColour);
            x += LegendLabelLeft + width + LegendEntryRight;
        }
    }

    void paintMarks() {
        const QRectF inside = mMap.values();
        const double height = mMarkFont.lineHeight();
        for (const ChartMark& mark : mPlan.marks) {
            // QRectF::contains counts the edges in, as the marks on the axes' ends are shown.
            if (!(mark.at.x() >= inside.left() && mark.at.x() <= inside.right() &&
                  mark.at.y() >= inside.top() && mark.at.y() <= inside.bottom())) {
                continue;
            }
            const QPointF at = mMap.at(mark.at);
            // A mark is a plain text item, its box as wide as its text.
            const double width = mMarkFont.width(mark.text) - 2;
            // Above the point; below it for a value under 0.
            const double top = mark.at.y() < 0 ? at.y() + MarkGap : at.y() - height - MarkGap;
            mMarkFont.draw(mPainter, QRectF(at.x() - width / 2, top, width, height), mark.text,
                           MarkColour);
        }
    }

    QPainter& mPainter;
    const ChartDescription& mChart;
    QSizeF mSize;
    ChartPlan mPlan;
    std::vector<QPolygonF> mBarOutlines;
    ChartFont mText;
    ChartFont mAxisTitle;
    ChartFont mMarkFont;
    QString mTitle;
    QString mBottomTitle;
    QString mLeftTitle;
    std::vector<const ChartSeries*> mEntries;
    QRectF mContent;
    double mLegendHeight = 0;
    Mapping mMap;
};

} // namespace

QColor chartColour(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QString chartText(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            c = u' ';
        }
    }
    return out;
}

ChartPlan chartPlan(const ChartDescription& d) {
    ChartPlan out;
    out.bars.resize(d.series.size());
    Extent values;
    values.take(0); // bars and the zero line stand on 0
    const double width = barWidthInFlowUnits(d);
    const auto barSeries = static_cast<double>(
        std::count_if(d.series.begin(), d.series.end(),
                      [](const ChartSeries& s) { return s.kind == SeriesKind::Bars; }));
    double barIndex = 0;
    for (std::size_t i = 0; i < d.series.size(); ++i) {
        const ChartSeries& s = d.series[i];
        double offset = 0;
        if (s.kind == SeriesKind::Bars) {
            // Several series stand side by side around each flow.
            offset = (barIndex - (barSeries - 1) / 2) * width;
            barIndex += 1;
            // Points at one flow stand in one place: drawn once, as high (and as low) as the
            // highest (and lowest) of them, since overlapping bars of one area would cut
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
                if (high != 0 || low == 0) {
                    out.bars[i].push_back({left, right, high});
                }
                if (low != 0) {
                    out.bars[i].push_back({left, right, low});
                }
            }
        } else {
            for (const ChartPoint& p : s.points) {
                // The value axis fits the years shown ("X-axis Max:").
                if (d.bottom.automaticMaximum || p.x <= d.bottom.maximum) {
                    values.take(p.y);
                }
            }
        }
        if (s.marksVisible) {
            for (const ChartPoint& p : s.points) {
                out.marks.push_back({markText(d, s, p.y), {p.x + offset, p.y}, i});
            }
        }
    }
    out.bottom = axisScale(d.bottom, d.bottom.minimum, d.bottom.maximum, d);
    out.overhang = barSeries * width / 2;
    out.left = axisScale(d.left, values.low, values.high, d);
    return out;
}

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
        for (const auto& [p, q] : edges) {
            if (p == 0) {
                visible = visible && q >= 0;
            } else if (p < 0) {
                t0 = std::max(t0, q / p);
            } else {
                t1 = std::min(t1, q / p);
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

AxisScale axisScale(const ChartAxis& axis, double dataMinimum, double dataMaximum,
                    const ChartDescription& d) {
    // A value no axis can reach (an overflow in the figures) is left out, as if not there.
    double low =
        axis.automaticMinimum ? (std::isfinite(dataMinimum) ? dataMinimum : 0) : axis.minimum;
    double high =
        axis.automaticMaximum ? (std::isfinite(dataMaximum) ? dataMaximum : 0) : axis.maximum;
    if (high <= low) {
        high = low + (axis.increment > 0 ? axis.increment : 1);
    }
    // Room beyond the largest value for the value marks over it, so the highest bar does not
    // end at the frame with its mark over the title.
    const double room = (high - low) * AutomaticAxisRoom;
    if (axis.automaticMaximum && high > 0) {
        high += room;
    }
    if (axis.automaticMinimum && low < 0) {
        low -= room;
    }
    const double step = axis.increment > 0 ? axis.increment : niceStep(high - low);
    if (axis.automaticMinimum) {
        low = std::floor(low / step) * step;
    }
    if (axis.automaticMaximum) {
        high = std::ceil(high / step) * step;
    }
    AxisScale out;
    out.low = low;
    out.high = high;
    out.step = step;
    const int decimals = step < 1 ? static_cast<int>(std::ceil(-std::log10(step))) : 0;
    // An increment far too small for its range would make ticks without end.
    constexpr std::size_t MostTicks = 1000;
    for (double v = std::ceil(low / step - 1e-9) * step;
         v <= high + step * 1e-9 && out.ticks.size() < MostTicks; v += step) {
        const double shown = std::abs(v) < step * 1e-9 ? 0 : v;
        out.ticks.push_back(
            {shown, formatNumberWith(shown, decimals, d.decimalSeparator, d.thousandSeparator)});
    }
    return out;
}

void paintChartInto(QPainter& painter, const QRectF& target, const ChartDescription& chart,
                    QSizeF layoutSize) {
    if (layoutSize.isEmpty() || target.isEmpty()) {
        return;
    }
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    painter.scale(target.width() / layoutSize.width(), target.height() / layoutSize.height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Painting(painter, chart, layoutSize).paint();
    painter.restore();
}
