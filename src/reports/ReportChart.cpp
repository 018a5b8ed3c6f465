/*
 * Paints a stored chart description with the shared chart painter: into a caller's painter, onto a
 * white image, or into an in-memory SVG. Every output goes through draw.
 */
#include "ReportChart.h"

#include "ChartPainter.h"
#include "ReportPainter.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

ReportChart::ReportChart(ChartDescription description, QSizeF size)
    : mDescription(std::move(description)), mSize(size) {}

void ReportChart::draw(QPainter& painter, const QRectF& target) const {
    paintChartInto(painter, target, mDescription, mSize);
}

QImage ReportChart::toImage(const QSize& pixels) const {
    return paintedImage(pixels, Qt::white,
                        [this](QPainter& painter, const QRectF& target) { draw(painter, target); });
}

QByteArray ReportChart::toSvg() const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // toSize rounds the natural size to whole units, and the view box matches it, so drawing at
    // mSize fills the SVG.
    const QSize size = mSize.toSize();
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // The generator writes the title as given; XML cannot hold control characters.
    QString title = mDescription.title;
    for (QChar& c : title) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u' ';
    }
    svg.setTitle(title.toHtmlEscaped());
    QPainter painter;
    // An empty array means no SVG could be made, whether the painter failed to begin or to end.
    if (!painter.begin(&svg))
        return {};
    draw(painter, QRectF(QPointF(0, 0), mSize));
    if (!painter.end())
        return {};
    return buffer.data();
}
