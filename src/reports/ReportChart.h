#pragma once
// A chart on a prepared report page. The pages are painted after the whole report is built,
// so each chart object keeps its system's chart description, and whatever paints the page
// (preview, printer, PDF, page images, the pictures of HTML and RTF) draws it straight into
// its own painter: the same chart as on screen, its texts real text in a PDF.
//
// Drawing a chart with Qt Charts needs a QApplication and the GUI thread, so the drawing is
// given by the program (see ChartDrawing.h); a page painted on another thread gets charts
// recorded beforehand.

#include "ChartDescription.h"
#include "PaintRecording.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>

class QPainter;

// Draws the chart stretched into the target rectangle of the painter.
using ReportChartDrawing =
    std::function<void(QPainter& painter, const QRectF& target, const ChartDescription& chart)>;

class ReportChart {
public:
    // drawing: shared by every chart of a run. size: what the chart is laid out at; the page
    // keeps its proportions.
    ReportChart(ChartDescription description, std::shared_ptr<const ReportChartDrawing> drawing,
                QSizeF size);

    const ChartDescription& description() const { return mDescription; }
    QSizeF naturalSize() const { return mSize; }

    // On the GUI thread, unless recorded.
    void draw(QPainter& painter, const QRectF& target) const;
    // The chart as drawn now, kept to be painted on any thread.
    std::shared_ptr<const ReportChart> recorded() const;
    bool isRecorded() const { return mRecording != nullptr; }

    // The chart on white pixels of the given size, for documents that hold pictures.
    QImage toImage(const QSize& pixels) const;
    // The chart as an SVG document of its natural size, titled with the chart's title.
    QByteArray toSvg() const;

private:
    ChartDescription mDescription;
    std::shared_ptr<const ReportChartDrawing> mDrawing;
    QSizeF mSize;
    std::shared_ptr<const PaintRecording> mRecording;
};
