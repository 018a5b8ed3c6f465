/*
 * Writes a prepared report as one RTF byte string. reportRtf walks the pages in order and lets a
 * single RtfWriter turn each page into two things: paragraph frames placed on the page for memos
 * and pictures, and one tiny paragraph that carries the page's drawing shapes for lines, frames,
 * boxes and memo fills and borders. While the pages are written, the writer collects the font and
 * colour tables and numbers the shapes. For that reason the header holding those tables is built
 * only after the last page and is put in front of the body. rtfEscaped turns every text into RTF
 * content.
 */
#include "ReportRtf.h"

#include "ReportChart.h"
#include "ReportPainter.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double mmPerInch = 25.4;
// Text is measured at the painter's layout resolution so frames hold what the page shows.
constexpr double measureDpi = 1200;
// Pixel density of embedded pictures: a picture fitted to 50.8 mm (2 inches) wide is rendered 300
// pixels wide.
constexpr double pictureDpi = 150;

// RTF measures in twips, 1440 per inch: 25.4 mm gives 1440, and 10 mm gives lround(566.9) = 567.
int twips(double mm) {
    return int(std::lround(mm * 1440 / mmPerInch));
}
// Shape line widths are in EMUs, 36000 per millimetre: a 0.5 mm pen gives 18000.
int emus(double mm) {
    return int(std::lround(mm * 36000));
}

QByteArray number(long long value) {
    return QByteArray::number(value);
}

// Drawing-shape colours are 0x00BBGGRR.
QByteArray shapeColour(const QColor& colour) {
    // Pure red (255,0,0) gives 255 and pure blue (0,0,255) gives 16711680; alpha is dropped.
    return number((qint64(colour.blue()) << 16) | (qint64(colour.green()) << 8) | colour.red());
}

QByteArray property(const char* name, const QByteArray& value) {
    return "{\\sp{\\sn " + QByteArray(name) + "}{\\sv " + value + "}}";
}

// Holds the state that spans the whole document: font and colour tables in order of first use, and
// the running shape count. Every page() call must come before header(), because header() writes
// out the tables that page() fills.
class RtfWriter {
public:
    explicit RtfWriter(ReportPainter& painter) : mPainter(painter) {}

    // Memos and pictures become frames in item order, and everything drawn becomes a shape. filled
    // grows as items are met, so a memo only sees boxes that come before it, its own fill
    // included.
    QByteArray page(const PreparedPage& page, bool first) {
        QByteArray frames;
        QByteArray shapes;
        std::vector<std::pair<QRectF, QColor>> filled; // in drawing order
        for (const ReportItem& item : page.items) {
            // Invisible items give no frame, no shape and no entry in filled.
            if (!item.visible)
                continue;
            switch (item.kind) {
            case ReportItemKind::Memo:
                // The fill is a borderless rectangle behind the text. It is pushed to filled
                // before background() runs, so the memo's frame takes its own fill colour.
                if (item.fillColor.alpha() > 0) {
                    shapes += rectangle(item.rectMm, 0, item.penColor, item.fillColor, true);
                    filled.push_back({item.rectMm, item.fillColor});
                }
                frames += memo(item, background(filled, item.rectMm));
                // The border is a separate rectangle in front of the text, so the fill behind it
                // does not hide it.
                if (ReportLayout::strokeWidthMm(item) > 0)
                    shapes += rectangle(item.rectMm, ReportLayout::strokeWidthMm(item),
                                        item.penColor, Qt::transparent, false);
                break;
            case ReportItemKind::Picture:
                frames += picture(item);
                break;
            case ReportItemKind::Line:
                shapes += line(item);
                break;
            case ReportItemKind::Frame:
                // Outline only; a frame item never serves as a background for later memos.
                shapes += rectangle(item.rectMm, ReportLayout::strokeWidthMm(item), item.penColor,
                                    Qt::transparent, false);
                break;
            case ReportItemKind::Shape:
                // Drawn behind text; only a fill with alpha above 0 makes it a background for
                // later memos.
                shapes += rectangle(item.rectMm, ReportLayout::strokeWidthMm(item), item.penColor,
                                    item.fillColor, true);
                if (item.fillColor.alpha() > 0)
                    filled.push_back({item.rectMm, item.fillColor});
                break;
            }
        }
        // Framed paragraphs belong to the paragraph after them: this small one, which starts
        // the page and holds its drawing shapes.
        return frames + "\\pard\\plain" + (first ? "" : "\\pagebb") + "\\fs2\\sl-20\\slmult0 " +
               shapes + "\\par\n";
    }

    // The colour of the topmost filled box an item lies on; transparent when none.
    static QColor background(const std::vector<std::pair<QRectF, QColor>>& filled,
                             const QRectF& box) {
        // Scans newest first, so the box drawn last wins. Only the memo's centre is tested, and
        // normalized() lets boxes with a negative size still match.
        for (auto area = filled.rbegin(); area != filled.rend(); ++area) {
            if (area->first.normalized().contains(box.center()))
                return area->second;
        }
        return Qt::transparent;
    }

    // Relies on report.pages being non-empty, which reportRtf ensures, and uses the first page's
    // paper size and margins for the whole document. The colour table opens with an empty entry,
    // which is index 0.
    QByteArray header(const PreparedReport& report) const {
        const PreparedPage& first = report.pages.front();
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (std::size_t index = 0; index < mFonts.size(); ++index)
            rtf += "{\\f" + number(qint64(index)) + "\\fswiss\\fcharset0 " +
                   rtfEscaped(mFonts[index]) + ";}";
        rtf += "}\n{\\colortbl;";
        for (const QColor& colour : mColours)
            rtf += "\\red" + number(colour.red()) + "\\green" + number(colour.green()) + "\\blue" +
                   number(colour.blue()) + ";";
        rtf += "}\n{\\*\\generator Dovrel Kelvora;}{\\info{\\title " + rtfEscaped(report.name) +
               "}}\n";
        // Paper size and margins in twips; \viewkind1 asks the reader for page layout view.
        rtf += "\\paperw" + number(twips(first.sizeMm.width())) + "\\paperh" +
               number(twips(first.sizeMm.height())) + "\\margl" +
               number(twips(first.marginsMm.left())) + "\\margr" +
               number(twips(first.marginsMm.right())) + "\\margt" +
               number(twips(first.marginsMm.top())) + "\\margb" +
               number(twips(first.marginsMm.bottom())) + "\\viewkind1\n";
        return rtf;
    }

private:
    // Keys the table by the family the system actually resolves. Two report fonts that fall back
    // to the same family therefore share one entry. The zero-based index is the \fN used in
    // header().
    int fontIndex(const ReportFont& font) {
        const QString family = QFontInfo(ReportLayout::font(font, measureDpi)).family();
        const auto found = std::find(mFonts.begin(), mFonts.end(), family);
        if (found != mFonts.end())
            return int(found - mFonts.begin());
        mFonts.push_back(family);
        return int(mFonts.size()) - 1;
    }

    // Colour table positions start at 1; 0 is the automatic colour.
    int colourIndex(const QColor& colour) {
        // Alpha is ignored, so colours with equal RGB share an entry; the first new colour gets 1
        // and the next gets 2.
        const QColor opaque = colour.toRgb();
        const auto found = std::find_if(mColours.begin(), mColours.end(), [&](const QColor& c) {
            return c.red() == opaque.red() && c.green() == opaque.green() &&
                   c.blue() == opaque.blue();
        });
        if (found != mColours.end())
            return int(found - mColours.begin()) + 1;
        mColours.push_back(opaque);
        return int(mColours.size());
    }

    // A paragraph frame positioned from the page's top-left corner, with no gap around it. Width
    // and height are at least 1 twip, so a zero-size box still gives a valid frame. A positive
    // \absh is a minimum, so longer text can make the frame grow.
    static QByteArray frame(const QRectF& box, double minimumHeightMm) {
        return "\\pard\\plain\\pvpg\\phpg\\posx" + number(twips(box.x())) + "\\posy" +
               number(twips(box.y())) + "\\absw" + number(std::max(1, twips(box.width()))) +
               "\\absh" + number(std::max(1, twips(minimumHeightMm))) +
               "\\dxfrtext0\\dfrmtxtx0\\dfrmtxty0";
    }

    // Text is measured at measureDpi, where one device pixel is 25.4/1200 mm, inside the item's
    // box shrunk by memoPaddingMm on every side. The frame is then moved down and, without
    // wrapping, widened, so the word processor lays the text where the painter does.
    QByteArray memo(const ReportItem& item, const QColor& background) {
        const double padding = ReportLayout::memoPaddingMm;
        const QRectF textBox = item.rectMm.adjusted(padding, padding, -padding, -padding);
        const QFont font = ReportLayout::font(item.font, measureDpi);
        const double scale = mmPerInch / measureDpi;
        const QFontMetricsF metrics(font);
        // Only horizontal alignment and wrapping take part in the measurement; the 1e7 height
        // gives the text room to run its full length.
        const QRectF measured = metrics.boundingRect(
            QRectF(0, 0, textBox.width() / scale, 1e7),
            int(item.alignment & Qt::AlignHorizontal_Mask) | (item.wordWrap ? Qt::TextWordWrap : 0),
            item.text);
        // Frames have no vertical alignment: the frame moves down by the free space instead.
        const double textHeight = measured.height() * scale;
        const double free = std::max(0.0, textBox.height() - textHeight);
        // With 20 mm of room and 8 mm of text, free is 12: bottom alignment moves the frame 12 mm
        // down and vertical centring moves it 6 mm. The frame's height shrinks by the same amount,
        // so its bottom stays put.
        double offset = 0;
        if (item.alignment & Qt::AlignBottom)
            offset = free;
        else if (item.alignment & Qt::AlignVCenter)
            offset = free / 2;
        QRectF placed(textBox.x(), textBox.y() + offset, textBox.width(),
                      textBox.height() - offset);
        // A frame always wraps its lines; one that must not is made wide enough, with room
        // for a word processor's wider letters, growing away from its aligned side.
        if (!item.wordWrap) {
            double widest = 0;
            for (const QString& line : item.text.split(u'\n'))
                widest = std::max(widest, metrics.horizontalAdvance(line) * scale);
            // With a 20 mm box and a 30 mm widest line, wanted is 30 × 1.1 + 1 = 34 and grow is
            // 14. A right-aligned frame then starts 14 mm further left, and a centred one widens
            // by 7 mm on each side.
            const double wanted = std::max(placed.width(), widest * 1.1 + 1);
            const double grow = wanted - placed.width();
            if (item.alignment & Qt::AlignRight)
                placed.setLeft(placed.left() - grow);
            else if (item.alignment & Qt::AlignHCenter)
                placed.adjust(-grow / 2, 0, grow / 2, 0);
            else
                placed.setRight(placed.right() + grow);
        }
        // The height is written as the frame's minimum; \cbpat refers to a colour-table index
        // registered here.
        QByteArray rtf = frame(placed, placed.height());
        // Word processors may fill a frame with white; it shows what lies beneath instead.
        if (background.alpha() > 0)
            rtf += "\\cbpat" + number(colourIndex(background));
        // Right and centre are tested before justify, so flags with several horizontal bits
        // resolve in that order.
        if (item.alignment & Qt::AlignRight)
            rtf += "\\qr";
        else if (item.alignment & Qt::AlignHCenter)
            rtf += "\\qc";
        else if (item.alignment & Qt::AlignJustify)
            rtf += "\\qj";
        else
            rtf += "\\ql";
        // \fs counts half-points, so 10.5 pt gives 21. Registering the font and text colour here
        // grows the header tables.
        rtf += "\\f" + number(fontIndex(item.font)) + "\\fs" +
               number(std::lround(item.font.pointSize * 2)) + "\\cf" +
               number(colourIndex(item.textColor));
        if (item.font.bold)
            rtf += "\\b";
        if (item.font.italic)
            rtf += "\\i";
        if (item.font.underline)
            rtf += "\\ul";
        // The space ends the last control word before the text begins.
        return rtf + " " + rtfEscaped(item.text) + "\\par\n";
    }

    // The chart, or the picture at picturePath, is fitted into the item's box by fittedRect and
    // rendered at pictureDpi. A missing picture, an empty fitted area or a failed PNG encode
    // yields no output at all.
    QByteArray picture(const ReportItem& item) {
        const auto picture = item.chart ? nullptr : mPainter.picture(item.picturePath);
        if (!picture && !item.chart)
            return {};
        const QSizeF natural = item.chart ? item.chart->naturalSize() : picture->naturalSize();
        const QRectF fitted = ReportLayout::fittedRect(natural, item.rectMm);
        if (fitted.isEmpty())
            return {};
        // A fitted box of 50.8 × 25.4 mm becomes 300 × 150 pixels; each side is at least one
        // pixel.
        const QSize pixels(std::max(1, int(std::lround(fitted.width() / mmPerInch * pictureDpi))),
                           std::max(1, int(std::lround(fitted.height() / mmPerInch * pictureDpi))));
        const QImage image = item.chart ? item.chart->toImage(pixels) : picture->toImage(pixels);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return {};
        // \picw and \pich give the pixel size, while \picwgoal and \pichgoal give the size on the
        // page in twips.
        QByteArray rtf = frame(fitted, fitted.height()) + "\\qc {\\pict\\pngblip\\picw" +
                         number(pixels.width()) + "\\pich" + number(pixels.height()) +
                         "\\picwgoal" + number(twips(fitted.width())) + "\\pichgoal" +
                         number(twips(fitted.height())) + "\n";
        // The PNG is written as hexadecimal in lines of 128 characters (64 bytes); line breaks
        // inside picture data carry no meaning.
        const QByteArray hex = png.toHex();
        for (qsizetype at = 0; at < hex.size(); at += 128)
            rtf += hex.mid(at, 128) + "\n";
        return rtf + "}\\par\n";
    }

    // The counter rises before use, so the document's first shape gets \shpz 1, and stacking
    // follows call order across all pages. \shplid is derived from the counter, so each shape gets
    // a distinct id. behindText sets \shpfblwtxt, and \shpbxpage/\shpbypage place the shape
    // relative to the page.
    QByteArray shape(const QRectF& box, int type, const QByteArray& properties, bool behindText) {
        ++mShapes;
        return "{\\shp{\\*\\shpinst\\shpleft" + number(twips(box.left())) + "\\shptop" +
               number(twips(box.top())) + "\\shpright" + number(twips(box.right())) +
               "\\shpbottom" + number(twips(box.bottom())) +
               "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0"
               "\\shpfblwtxt" +
               number(behindText ? 1 : 0) + "\\shpz" + number(mShapes) + "\\shplid" +
               number(1024 + mShapes) + property("shapeType", number(type)) + properties + "}}\n";
    }

    // A width of zero or less turns the outline off rather than writing a zero width.
    static QByteArray stroke(double widthMm, const QColor& colour) {
        if (widthMm <= 0)
            return property("fLine", "0");
        return property("fLine", "1") + property("lineColor", shapeColour(colour)) +
               property("lineWidth", number(emus(widthMm)));
    }

    QByteArray rectangle(const QRectF& box, double strokeMm, const QColor& penColour,
                         const QColor& fillColour, bool behindText) {
        QByteArray properties = stroke(strokeMm, penColour);
        // A fill with alpha 0 is written as no fill; other fills lose their alpha in shapeColour.
        if (fillColour.alpha() > 0)
            properties += property("fFilled", "1") + property("fillColor", shapeColour(fillColour));
        else
            properties += property("fFilled", "0");
        return shape(box.normalized(), 1, properties, behindText);
    }

    QByteArray line(const ReportItem& item) {
        const QRectF box = item.rectMm;
        // A line falling to the left is the box's other diagonal.
        const bool flipped = (box.width() < 0) != (box.height() < 0);
        QByteArray properties = stroke(ReportLayout::strokeWidthMm(item), item.penColor);
        if (flipped)
            properties += property("fFlipH", "1");
        return shape(box.normalized(), 20, properties, false);
    }

    ReportPainter& mPainter;
    // Resolved family names; a name's position is its \f index.
    std::vector<QString> mFonts;
    // Colours without alpha; position + 1 is the \cf or \cbpat index.
    std::vector<QColor> mColours;
    // Shapes written so far in the whole document.
    int mShapes = 0;
};

} // namespace

// Escapes one UTF-16 unit at a time. Printable ASCII passes through one byte per unit, which is
// what the reserve covers.
QByteArray rtfEscaped(const QString& text) {
    QByteArray rtf;
    rtf.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            rtf += '\\';
            rtf += char(unit);
        } else if (unit == u'\n') {
            rtf += "\\line ";
        } else if (unit == u'\t') {
            rtf += "\\tab ";
        } else if (unit < 0x20 || unit == 0x7f) {
            continue;
        } else if (unit < 0x80) {
            rtf += char(unit);
        } else {
            rtf += "\\u" + QByteArray::number(int(qint16(unit))) + '?';
        }
    }
    return rtf;
}

std::optional<QByteArray> reportRtf(const PreparedReport& report, ReportPainter& painter,
                                    const std::function<bool(int page)>& onPage) {
    // Writes a minimal document with one empty paragraph and no tables, which also keeps header()
    // from reading a first page that does not exist.
    if (report.pages.empty())
        return QByteArray("{\\rtf1\\ansi\\pard\\par}\n");
    // One writer for all pages keeps font, colour and shape numbering consistent across the
    // document.
    RtfWriter writer(painter);
    QByteArray body;
    for (std::size_t index = 0; index < report.pages.size(); ++index) {
        // onPage gets the zero-based page index before that page is written; returning false
        // discards everything built so far.
        if (onPage && !onPage(int(index)))
            return std::nullopt;
        body += writer.page(report.pages[index], index == 0);
    }
    // The header is built last but goes first, once all tables are complete; the final brace
    // closes the group opened by {\rtf1.
    return writer.header(report) + body + "}\n";
}
