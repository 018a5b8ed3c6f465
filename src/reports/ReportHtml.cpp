/*
 * Renders a prepared report as one HTML document in which each page is a fixed-size div and each
 * visible item an absolutely placed element sized in millimetres: memos as flex boxes, lines as
 * small SVGs, frames and shapes as bordered divs. PictureFiles collects pictures as it meets them,
 * turning each distinct chart or picture path into one numbered file (SVG for charts, the
 * picture's own bytes when browsers show its format, PNG otherwise), returned beside the HTML for
 * the caller to write into the picture folder. reportHtmlPictureFiles derives file names by the
 * same rule from the report alone, and reportHtmlPictureFolder the folder they go in.
 */
#include "ReportHtml.h"

#include "ReportChart.h"
#include "ReportPainter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QUrl>

#include <map>
#include <set>
#include <utility>

namespace {

// Two decimals and the unit, e.g. 12.5 gives "12.50mm".
QString mm(double value) {
    return QString::number(value, 'f', 2) + QStringLiteral("mm");
}

// The item's box as CSS; with .item absolutely placed and border-box sized, these four values are
// its outer edges on the page.
QString placement(const QRectF& box) {
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(mm(box.x()), mm(box.y()), mm(box.width()), mm(box.height()));
}

// A font family as a CSS list with the painter's fallbacks: only letters, digits, blanks and
// hyphens of the name pass.
QString cssFamily(const QString& family) {
    // "Times New Roman" gives "'Times New Roman','DejaVu Sans',..."; from a name like "A';x" only
    // "Ax" is kept, so the name cannot end the quoted family or the style, and a name with nothing
    // left gives the fallbacks alone.
    QString safe;
    for (const QChar c : family) {
        if (c.isLetterOrNumber() || c == u' ' || c == u'-')
            safe += c;
    }
    const QString fallbacks = QStringLiteral("'DejaVu Sans','Liberation Sans',Arial,sans-serif");
    return safe.isEmpty() ? fallbacks : QStringLiteral("'%1',%2").arg(safe, fallbacks);
}

// Flags are tested right, centre, justify in turn, so the first one set wins; none set gives left.
QString textAlign(Qt::Alignment alignment) {
    if (alignment & Qt::AlignRight)
        return QStringLiteral("right");
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (alignment & Qt::AlignJustify)
        return QStringLiteral("justify");
    return QStringLiteral("left");
}

// The memo is a flex column, so justify-content places the text vertically: bottom gives flex-end,
// centre gives center, anything else the top.
QString verticalAlign(Qt::Alignment alignment) {
    if (alignment & Qt::AlignBottom)
        return QStringLiteral("flex-end");
    if (alignment & Qt::AlignVCenter)
        return QStringLiteral("center");
    return QStringLiteral("flex-start");
}

// Opaque colours become "#rrggbb"; others become rgba with the alpha as a fraction from 0 to 1.
QString cssColor(const QColor& colour) {
    if (colour.alpha() == 255)
        return colour.name();
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alphaF());
}

// A box outlined with its stroke centred on the box's edge, as on paper.
QString outlinedBox(const QRectF& box, double stroke, const QColor& penColor,
                    const QColor& fillColor) {
    // For a box at 10,10 sized 20x5 with a 0.4 mm stroke the div spans 9.8,9.8 sized 20.4x5.4;
    // border-box puts the border inside that, so it straddles the original edge by 0.2 mm on each
    // side.
    const QRectF outer = box.adjusted(-stroke / 2, -stroke / 2, stroke / 2, stroke / 2);
    QString style = placement(outer);
    if (stroke > 0)
        style += QStringLiteral("border:%1 solid %2;").arg(mm(stroke), cssColor(penColor));
    if (fillColor.alpha() > 0)
        style += QStringLiteral("background:%1;").arg(cssColor(fillColor));
    return QStringLiteral("<div class=\"item\" style=\"%1\"></div>\n").arg(style);
}

// A memo becomes up to three layers at the same box, in painting order: the fill behind, the text,
// then the outline on top.
QString memoHtml(const ReportItem& item) {
    const QRectF box = item.rectMm;
    QString style = placement(box);
    style += QStringLiteral("padding:%1;").arg(mm(ReportLayout::memoPaddingMm));
    style += QStringLiteral("justify-content:%1;text-align:%2;")
                 .arg(verticalAlign(item.alignment), textAlign(item.alignment));
    // pre keeps blanks and line breaks without wrapping; pre-wrap also wraps at the box edge.
    style += QStringLiteral("white-space:%1;")
                 .arg(item.wordWrap ? QStringLiteral("pre-wrap") : QStringLiteral("pre"));
    style += QStringLiteral("font-family:%1;font-size:%2pt;color:%3;")
                 .arg(cssFamily(item.font.family), QString::number(item.font.pointSize),
                      cssColor(item.textColor));
    if (item.font.bold)
        style += QStringLiteral("font-weight:bold;");
    if (item.font.italic)
        style += QStringLiteral("font-style:italic;");
    if (item.font.underline)
        style += QStringLiteral("text-decoration:underline;");
    QString html;
    if (item.fillColor.alpha() > 0)
        html += outlinedBox(box, 0, item.penColor, item.fillColor);
    // Each line is escaped on its own and joined with <br>, so line breaks survive and any markup
    // in the text stays text.
    const QStringList lines = item.text.split(u'\n');
    QStringList escaped;
    for (const QString& line : lines)
        escaped << htmlEscaped(line);
    // The style is escaped too, since it sits inside a double-quoted attribute.
    html += QStringLiteral("<div class=\"item memo\" style=\"%1\"><div>%2</div></div>\n")
                .arg(htmlEscaped(style), escaped.join(QStringLiteral("<br>")));
    const double stroke = ReportLayout::strokeWidthMm(item);
    if (stroke > 0)
        html += outlinedBox(box, stroke, item.penColor, Qt::transparent);
    return html;
}

// Line boxes may have a negative width or height: the area is normalized and grown by half the
// stroke, while the ends come from the original corners, keeping the line's direction. For a box
// at 10,20 sized -5x0 with a 0.5 mm stroke, the area is 4.75,19.75 sized 5.5x0.5 and the line runs
// from 5.25,0.25 to 0.25,0.25; the viewBox matches the area, so one unit is one millimetre.
QString lineHtml(const ReportItem& item) {
    const double stroke = ReportLayout::strokeWidthMm(item);
    const QRectF box = item.rectMm;
    const QRectF area = box.normalized().adjusted(-stroke / 2, -stroke / 2, stroke / 2, stroke / 2);
    const QPointF from = box.topLeft() - area.topLeft();
    const QPointF to = box.bottomRight() - area.topLeft();
    return QStringLiteral("<svg class=\"item\" style=\"%1\" viewBox=\"0 0 %2 %3\">"
                          "<line x1=\"%4\" y1=\"%5\" x2=\"%6\" y2=\"%7\" stroke=\"%8\" "
                          "stroke-width=\"%9\"/></svg>\n")
        .arg(placement(area))
        .arg(area.width())
        .arg(area.height())
        .arg(from.x())
        .arg(from.y())
        .arg(to.x())
        .arg(to.y())
        .arg(cssColor(item.penColor))
        .arg(stroke);
}

// "picture3.svg": the name of the number-th picture of an HTML folder in the format.
QString pictureFileName(int number, const QByteArray& format, bool gzipped) {
    // Only uncompressed SVG, PNG, JPEG and GIF keep their format; JPEG is named .jpg and anything
    // else, gzipped SVG included, .png, so (2, "bmp", false) gives "picture2.png".
    const bool shown =
        (format == "svg" && !gzipped) || format == "png" || format == "jpeg" || format == "gif";
    const QString extension = !shown             ? QStringLiteral("png")
                              : format == "jpeg" ? QStringLiteral("jpg")
                                                 : QString::fromLatin1(format);
    return QStringLiteral("picture") + QString::number(number) + u'.' + extension;
}

// The picture items of the report's visible items, in order of appearance.
template <typename Visit> void eachPicture(const PreparedReport& report, Visit visit) {
    for (const PreparedPage& page : report.pages) {
        for (const ReportItem& item : page.items) {
            if (item.visible && item.kind == ReportItemKind::Picture)
                visit(item);
        }
    }
}

// What a picture file is written from: a chart, or a picture file by its path.
using PictureSource = std::pair<const ReportChart*, QString>;

// Charts are keyed by their object and file pictures by path, so items sharing a chart or a path
// share one file.
PictureSource sourceOf(const ReportItem& item) {
    return item.chart ? PictureSource{item.chart.get(), QString()}
                      : PictureSource{nullptr, item.picturePath};
}

class PictureFiles {
public:
    explicit PictureFiles(ReportPainter& painter) : mPainter(painter) {}

    // The file name of the item's picture in the folder; empty when it cannot be shown.
    QString fileFor(const ReportItem& item) {
        // Looked up before loading, and a failure is cached as an empty name, so each source is
        // tried at most once per document.
        const PictureSource source = sourceOf(item);
        const auto found = mNames.find(source);
        if (found != mNames.end())
            return found->second;
        // name refers into the map, which stays valid as other entries are added; whatever it
        // holds on return is what later lookups get.
        QString& name = mNames[source];
        if (item.chart) {
            // A chart as the vectors and texts it is drawn with.
            const QByteArray svg = item.chart->toSvg();
            if (svg.isEmpty())
                return name;
            // Numbered by the pictures already collected, so only successful pictures take
            // numbers: picture1, picture2 and so on.
            name = pictureFileName(int(mPictures.size()) + 1, "svg", false);
            mPictures.push_back({name, svg});
            return name;
        }
        const auto picture = mPainter.picture(item.picturePath);
        if (!picture)
            return name;
        const QByteArray& format = picture->format();
        // The gzip signature marks a compressed SVG, which is converted like any format browsers
        // do not show.
        const bool gzipped = picture->bytes().startsWith("\x1f\x8b");
        const int number = int(mPictures.size()) + 1;
        const QString fileName = pictureFileName(number, format, gzipped);
        // A name still ending in .png while the format is not PNG means conversion; every other
        // case keeps the file's own bytes.
        if (!fileName.endsWith(QStringLiteral(".png")) || format == "png") {
            name = fileName;
            mPictures.push_back({name, picture->bytes()});
            return name;
        }
        // Formats browsers may not show are written as PNG at the picture's own size.
        const QSize size = picture->naturalSize().toSize().expandedTo(QSize(1, 1));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // A failed conversion leaves the name empty, so the item is left off the page.
        if (!picture->toImage(size).save(&buffer, "PNG"))
            return name;
        name = fileName;
        mPictures.push_back({name, png});
        return name;
    }

    // Moves the pictures out, so it is called once, after the last page.
    std::vector<ReportHtmlPicture> take() { return std::move(mPictures); }

private:
    ReportPainter& mPainter;
    std::map<PictureSource, QString> mNames;
    std::vector<ReportHtmlPicture> mPictures;
};

// The items rely on .item being absolutely placed with border-box sizing; in print each page div
// ends a printed page, and the screen padding, margins and borders go.
constexpr auto styleSheet =
    "body{margin:0;padding:4mm 0}\n"
    ".page{position:relative;overflow:hidden;margin:0 0 4mm 0;border:1px solid #c0c0c0;"
    "background:#fff}\n"
    ".item{position:absolute;box-sizing:border-box;margin:0}\n"
    ".memo{display:flex;flex-direction:column;overflow:visible;line-height:1.17}\n"
    "img.item{object-fit:contain}\n"
    "@media print{body{padding:0}.page{margin:0;border:none;break-after:page}}\n";

} // namespace

// For "out/Plant A.html" this gives "out/Plant A_files", keeping the directory part exactly as
// given.
QString reportHtmlPictureFolder(const QString& path) {
    const QFileInfo info(path);
    // Beside the page, written the way the path was given.
    return path.left(path.size() - info.fileName().size()) + info.completeBaseName() +
           QStringLiteral("_files");
}

// Walks the same visible pictures in the same order as reportHtml, skipping items with neither
// chart nor path and repeats of a source; formats come from ReportPicture::formatOf instead of
// loading, and a picture whose format comes back empty takes no number.
QStringList reportHtmlPictureFiles(const PreparedReport& report) {
    QStringList files;
    std::set<PictureSource> seen;
    eachPicture(report, [&](const ReportItem& item) {
        const PictureSource source = sourceOf(item);
        if ((!source.first && source.second.isEmpty()) || !seen.insert(source).second)
            return;
        bool gzipped = false;
        const QByteArray format =
            item.chart ? QByteArray("svg") : ReportPicture::formatOf(item.picturePath, &gzipped);
        if (!format.isEmpty())
            files << pictureFileName(int(files.size()) + 1, format, gzipped);
    });
    return files;
}

// Qt's escape covers &, <, > and the double quote; the apostrophe is added so the text can also
// stand inside a single-quoted attribute.
QString htmlEscaped(const QString& text) {
    QString escaped = text.toHtmlEscaped();
    escaped.replace(u'\'', QStringLiteral("&#39;"));
    return escaped;
}

std::optional<ReportHtmlDocument> reportHtml(const PreparedReport& report, ReportPainter& painter,
                                             const QString& pictureFolder,
                                             const std::function<bool(int page)>& onPage) {
    PictureFiles pictures(painter);
    // Folder and file names are percent-encoded separately and joined by a slash, so "Plant
    // A_files" is linked as "Plant%20A_files".
    const QString folderLink = QString::fromLatin1(QUrl::toPercentEncoding(pictureFolder));
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n");
    html += QStringLiteral("<title>%1</title>\n").arg(htmlEscaped(report.name));
    html += QStringLiteral("<style>\n%1</style>\n</head>\n<body>\n")
                .arg(QString::fromLatin1(styleSheet));
    for (std::size_t index = 0; index < report.pages.size(); ++index) {
        // The page check runs before each page; false drops the whole document and returns
        // std::nullopt, with no pictures handed back.
        if (onPage && !onPage(int(index)))
            return std::nullopt;
        const PreparedPage& page = report.pages[index];
        html += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n")
                    .arg(mm(page.sizeMm.width()), mm(page.sizeMm.height()));
        for (const ReportItem& item : page.items) {
            if (!item.visible)
                continue;
            const double stroke = ReportLayout::strokeWidthMm(item);
            switch (item.kind) {
            case ReportItemKind::Memo:
                html += memoHtml(item);
                break;
            case ReportItemKind::Picture: {
                const QString file = pictures.fileFor(item);
                // A picture that could not be loaded or converted is left out rather than shown as
                // a broken image.
                if (file.isEmpty())
                    break;
                const QString link =
                    folderLink + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(file));
                html += QStringLiteral("<img class=\"item\" style=\"%1\" src=\"%2\" alt=\"\">\n")
                            .arg(placement(item.rectMm), htmlEscaped(link));
                break;
            }
            case ReportItemKind::Line:
                html += lineHtml(item);
                break;
            case ReportItemKind::Frame:
                html += outlinedBox(item.rectMm, stroke, item.penColor, Qt::transparent);
                break;
            case ReportItemKind::Shape:
                html += outlinedBox(item.rectMm, stroke, item.penColor, item.fillColor);
                break;
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    // UTF-8 bytes, matching the charset declared in the head.
    return ReportHtmlDocument{html.toUtf8(), pictures.take()};
}
