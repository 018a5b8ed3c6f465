#include "ReportChart.h"

#include "ReportPainter.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

ReportChart::ReportChart(ChartDescription description,
                         std::shared_ptr<const ReportChartDrawing> drawing, QSizeF size)
    : mDescription(std::move(description)), mDrawing(std::move(drawing)), mSize(size) {}

void ReportChart::draw(QPainter& painter, const QRectF& target) const {
    if (mSize.isEmpty() || target.isEmpty())
        return;
    if (mRecording) {
        // Recorded at the natural size, from the origin.
        painter.save();
        painter.translate(target.topLeft());
        painter.scale(target.width() / mSize.width(), target.height() / mSize.height());
        mRecording->play(painter);
        painter.restore();
        return;
    }
    if (mDrawing && *mDrawing)
        (*mDrawing)(painter, target, mDescription);
}

std::shared_ptr<const ReportChart> ReportChart::recorded() const {
    auto copy = std::make_shared<ReportChart>(*this);
    if (!copy->mRecording) {
        auto recording = std::make_shared<PaintRecording>();
        QPainter painter(recording.get());
        draw(painter, QRectF(QPointF(0, 0), mSize));
        painter.end();
        copy->mRecording = std::move(recording);
    }
    return copy;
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
    if (!painter.begin(&svg))
        return {};
    draw(painter, QRectF(QPointF(0, 0), mSize));
    if (!painter.end())
        return {};
    return buffer.data();
}
