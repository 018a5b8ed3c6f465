#pragma once
// The report as data: the template (pages of named objects whose memo texts may hold
// [ArrayDS."name"], [Date], [Page#] and [TotalPages#]) and the prepared report (pages of
// positioned items with every text final). The engine turns one into the other; the
// renderers (painter, PDF, images, HTML, RTF) read only the prepared report.
//
// Geometry is in millimetres from the top-left corner of the paper.

#include <QColor>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

class ReportChart;

enum class ReportItemKind {
    Memo,    // text in a box
    Picture, // a chart, or an SVG or raster file, scaled into the box keeping its aspect ratio
    Line,    // from the box's top-left to its bottom-right corner (a rule when the height is 0)
    Frame,   // the box's outline
    Shape,   // a filled box, outlined when penWidthMm > 0
};

struct ReportFont {
    QString family = QStringLiteral("Sans Serif");
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct ReportItem {
    ReportItemKind kind = ReportItemKind::Memo;
    QString name; // the object name the program finds it by; may be empty
    QRectF rectMm;
    bool visible = true;

    // Memo
    QString text; // lines separated by '\n'
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor textColor = Qt::black;
    bool wordWrap = true;

    // Picture: a file path or a ":/" resource; empty when the object holds no picture or a
    // chart. A chart is drawn from its description when the page is painted.
    QString picturePath;
    std::shared_ptr<const ReportChart> chart;

    // Line, Frame, Shape (and a memo's border when penWidthMm > 0)
    double penWidthMm = 0;
    QColor penColor = Qt::black;
    QColor fillColor = Qt::transparent;
};

struct ReportTemplatePage {
    QString name; // "Page1" ..
    QSizeF sizeMm{215.9, 279.4};
    QMarginsF marginsMm{10, 10, 10, 10};
    // A title page is printed at most once per run (its objects sit in a report-title band);
    // every other page is printed once per data-set record while it is visible.
    bool titlePage = false;
    std::vector<ReportItem> objects; // in print order
};

struct ReportTemplate {
    QString name;        // "Report"
    QString description; // "Standard Report"
    QString dataSetName; // "ArrayDS"
    std::vector<ReportTemplatePage> pages;
};

struct PreparedPage {
    QString templatePage; // the name of the template page it was built from
    int record = 0;       // the data-set record it was built for
    QSizeF sizeMm{215.9, 279.4};
    QMarginsF marginsMm{10, 10, 10, 10};
    std::vector<ReportItem> items; // visible items only, texts final
};

struct PreparedReport {
    QString name;
    std::vector<PreparedPage> pages;
};
