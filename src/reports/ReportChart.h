#pragma once
// A chart on a prepared report page. The pages are painted after the whole report is built,
// so each chart object keeps its system's chart description, and whatever paints the page
// (preview, printer, PDF, page images, the pictures of HTML and RTF) paints it straight into
// its own painter with the chart painter: the chart as on screen, its texts real text in a
// PDF, on any thread.

#include "ChartDescription.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>

class QPainter;

class ReportChart {
public:
    // size: what the chart is laid out at; the page keeps its proportions.
    ReportChart(ChartDescription description, QSizeF size);

    const ChartDescription& description() const { return mDescription; }
    QSizeF naturalSize() const { return mSize; }

    // Draws the chart stretched into the target rectangle of the painter.
    void draw(QPainter& painter, const QRectF& target) const;

    // The chart on white pixels of the given size, for documents that hold pictures.
    QImage toImage(const QSize& pixels) const;
    // The chart as an SVG document of its natural size, titled with the chart's title.
    QByteArray toSvg() const;

private:
    ChartDescription mDescription;
    QSizeF mSize;
};
