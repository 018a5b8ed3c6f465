/*
 * Tests the output side of reports: the names of export files, how pictures and charts fit their
 * boxes, how ReportPainter and ReportImages turn pages into images, and the PDF (whole and
 * streamed), RTF, HTML, GIF, BMP, JPG and TIF writers behind exportReport. Reports are built by
 * hand as PreparedReport values, mostly twoPages over the Pictures fixture. They are checked by
 * reading pixels at millimetre positions, inflating PDF content streams, decoding GIF and TIFF
 * with giflib and libtiff, and matching RTF and HTML text. Further groups check that failure,
 * cancellation and unloadable pictures leave the target folder as it was, and that the painter's
 * picture cache reloads a changed file.
 */
#include "MeasuredFont.h"
#include "ReportChart.h"
#include "ReportExport.h"
#include "ReportHtml.h"
#include "ReportImages.h"
#include "ReportPainter.h"
#include "ReportRtf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>

namespace {

// Holds a character for every format to escape: HTML tags, an ampersand and quotes, an apostrophe,
// RTF braces and a backslash, and a non-ASCII euro sign.
const QString hostile = QStringLiteral("<b>&\"x\" O'Brien {\\par} 5 \u20ac");

using reporttest::MeasuredFamily;
using reporttest::measuredFontLoaded;

// A red SVG twice as wide as high, a blue PNG, both written to the test's folder.
struct Pictures {
    // Members are initialised in the order they are declared, so dir must come before the paths
    // built from it.
    QTemporaryDir dir;
    QString svg = dir.filePath(QStringLiteral("chart.svg"));
    QString png = dir.filePath(QStringLiteral("logo.png"));
    // This file is never written, so it is always missing.
    QString missing = dir.filePath(QStringLiteral("gone.svg"));

    Pictures() {
        QFile file(svg);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" "
                   "viewBox=\"0 0 200 100\"><rect x=\"0\" y=\"0\" width=\"200\" height=\"100\" "
                   "fill=\"#ff0000\"/></svg>\n");
        file.close();
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(QColor(0, 0, 255));
        EXPECT_TRUE(image.save(png, "PNG"));
    }
};

// The font is the family the tests load themselves, bold at 14 point, so the ink and wrapping
// checks do not depend on the fonts the system has installed.
ReportItem memo(const QString& text, const QRectF& rect) {
    ReportItem item;
    item.kind = ReportItemKind::Memo;
    item.text = text;
    item.rectMm = rect;
    item.font.family = MeasuredFamily;
    item.font.pointSize = 14;
    item.font.bold = true;
    return item;
}

// Lines and frames get a 0.5 mm pen unless the caller passes one; pictures and the filled shape
// pass 0.
ReportItem graphic(ReportItemKind kind, const QRectF& rect, double penWidthMm = 0.5) {
    ReportItem item;
    item.kind = kind;
    item.rectMm = rect;
    item.penWidthMm = penWidthMm;
    return item;
}

ReportItem picture(const QString& path, const QRectF& rect) {
    ReportItem item = graphic(ReportItemKind::Picture, rect, 0);
    item.picturePath = path;
    return item;
}

// Page 1: the hostile memo, the SVG in a square box (so it sits centred with white above and
// below), a rule and a frame. Page 2: the PNG and a grey shape.
PreparedReport twoPages(const Pictures& pictures) {
    PreparedReport report;
    report.name = QStringLiteral("Report");
    PreparedPage first;
    first.items.push_back(memo(hostile, QRectF(20, 20, 120, 12)));
    first.items.push_back(picture(pictures.svg, QRectF(20, 150, 60, 60)));
    first.items.push_back(graphic(ReportItemKind::Line, QRectF(10, 100, 190, 0)));
    first.items.push_back(graphic(ReportItemKind::Frame, QRectF(15, 15, 130, 22)));
    PreparedPage second;
    second.record = 1;
    second.items.push_back(picture(pictures.png, QRectF(20, 20, 40, 20)));
    ReportItem shape = graphic(ReportItemKind::Shape, QRectF(20, 200, 50, 20), 0);
    shape.fillColor = QColor(31, 78, 121);
    second.items.push_back(shape);
    report.pages = {first, second};
    return report;
}

// Truncates millimetres to pixels: at 150 dpi, 50 mm is 50 / 25.4 × 150 = 295.3, so pixel column
// 295.
QPoint pixelAt(double xMm, double yMm, double dpi = ReportImages::dotsPerInch) {
    return {int(xMm / 25.4 * dpi), int(yMm / 25.4 * dpi)};
}

// Pixels clearly darker than white inside a rectangle given in millimetres.
int inkIn(const QImage& image, const QRectF& mm, double dpi = ReportImages::dotsPerInch) {
    // The right and bottom edges are exclusive, and a grey level below 160 counts as ink.
    const QPoint from = pixelAt(mm.left(), mm.top(), dpi);
    const QPoint to = pixelAt(mm.right(), mm.bottom(), dpi);
    int ink = 0;
    for (int y = from.y(); y < to.y(); ++y) {
        for (int x = from.x(); x < to.x(); ++x) {
            if (qGray(image.pixel(x, y)) < 160)
                ++ink;
        }
    }
    return ink;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList folderEntries(const QString& folder) {
    // Hidden entries and folders are included, sorted by name, so a leftover temporary file or
    // folder shows up in any comparison.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

TEST(ReportExportNaming, FormatsInTheOrderOfTheExportList) {
    // The enum value of each format equals its position, and these extensions follow the same
    // order.
    const QStringList extensions{"pdf", "rtf", "html", "gif", "bmp", "jpg", "tif"};
    for (int position = 0; position < reportFormatCount; ++position) {
        const auto format = reportFormatAt(position);
        ASSERT_TRUE(format) << position;
        EXPECT_EQ(int(*format), position);
        EXPECT_EQ(reportFormatExtension(*format), extensions[position]);
    }
    EXPECT_FALSE(reportFormatAt(-1));
    // Position 7 is one past the seven formats.
    EXPECT_FALSE(reportFormatAt(7));
}

TEST(ReportExportNaming, FormatFromExtensionWhateverItsCase) {
    // A leading dot is accepted (".PDF") and case is ignored; an unknown extension and an empty
    // one give no format.
    const struct {
        const char* name;
        std::optional<ReportFormat> format;
    } cases[] = {
        {"pdf", ReportFormat::Pdf},  {".PDF", ReportFormat::Pdf},  {"Rtf", ReportFormat::Rtf},
        {"htm", ReportFormat::Html}, {"HTML", ReportFormat::Html}, {"gif", ReportFormat::Gif},
        {"bmp", ReportFormat::Bmp},  {"jpeg", ReportFormat::Jpg},  {"JPG", ReportFormat::Jpg},
        {"tiff", ReportFormat::Tif}, {"tif", ReportFormat::Tif},   {"xlsx", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportFormatFromExtension(QString::fromLatin1(c.name)), c.format) << c.name;
}

TEST(ReportExportNaming, OneFilePerPageForBmpJpgGifElseOneFile) {
    // Only BMP, JPG and GIF add _2, _3 before the last extension: "v1.2.gif" becomes "v1.2_2.gif".
    // Percent signs are kept as text, never read as argument markers. Zero pages give no files,
    // and the other formats give one file whatever the page count.
    const struct {
        ReportFormat format;
        QString path;
        int pages;
        QStringList files;
    } cases[] = {
        {ReportFormat::Bmp,
         "/out/Plant A.bmp",
         3,
         {"/out/Plant A.bmp", "/out/Plant A_2.bmp", "/out/Plant A_3.bmp"}},
        {ReportFormat::Jpg, "Plant A.jpg", 2, {"Plant A.jpg", "Plant A_2.jpg"}},
        {ReportFormat::Gif, "/out/v1.2.gif", 2, {"/out/v1.2.gif", "/out/v1.2_2.gif"}},
        {ReportFormat::Gif, "/out/one.gif", 1, {"/out/one.gif"}},
        // '%' in the names is text like any other.
        {ReportFormat::Gif,
         "/out/Pump 10%1 load.gif",
         3,
         {"/out/Pump 10%1 load.gif", "/out/Pump 10%1 load_2.gif", "/out/Pump 10%1 load_3.gif"}},
        {ReportFormat::Jpg,
         "/out/%1 %2/%3%L4.jpg",
         2,
         {"/out/%1 %2/%3%L4.jpg", "/out/%1 %2/%3%L4_2.jpg"}},
        {ReportFormat::Pdf, "/out/Plant A.pdf", 13, {"/out/Plant A.pdf"}},
        {ReportFormat::Rtf, "/out/Plant A.rtf", 13, {"/out/Plant A.rtf"}},
        {ReportFormat::Html, "/out/Plant A.html", 13, {"/out/Plant A.html"}},
        {ReportFormat::Tif, "/out/Plant A.tif", 13, {"/out/Plant A.tif"}},
        {ReportFormat::Bmp, "/out/Plant A.bmp", 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportExportFiles(c.format, c.path, c.pages), c.files) << c.path.toStdString();
}

TEST(ReportLayoutGeometry, PicturesKeepTheirAspectRatioCentredInTheBox) {
    // The scale is the smaller of the width and height ratios. 200×100 into a 60×60 box scales by
    // 0.3 to 60×30, moved (60 − 30) / 2 = 15 mm down to y 165. 10×40 into 100×20 scales by 0.5 to
    // 5×20, centred at x (100 − 5) / 2 = 47.5.
    EXPECT_EQ(ReportLayout::fittedRect(QSizeF(200, 100), QRectF(20, 150, 60, 60)),
              QRectF(20, 165, 60, 30));
    EXPECT_EQ(ReportLayout::fittedRect(QSizeF(10, 40), QRectF(0, 0, 100, 20)),
              QRectF(47.5, 0, 5, 20));
    // A picture with no natural size gets an empty rectangle.
    EXPECT_TRUE(ReportLayout::fittedRect(QSizeF(0, 0), QRectF(0, 0, 10, 10)).isEmpty());
}

TEST(ReportPainterPages, PageImageHasThePaperSizeAndInkWhereTheItemsAre) {
    ASSERT_TRUE(measuredFontLoaded());
    Pictures pictures;
    const PreparedReport report = twoPages(pictures);
    ReportPainter painter;
    const QImage first = ReportImages::pageImage(painter, report.pages[0]);
    EXPECT_EQ(first.size(), QSize(1275, 1650)); // US Letter at 150 dpi
    // The memo's box starts at 20 mm; the first 100 mm of its width must carry text.
    EXPECT_GT(inkIn(first, QRectF(21, 21, 100, 10)), 200) << "memo text";
    EXPECT_EQ(inkIn(first, QRectF(150, 40, 40, 40)), 0) << "nothing drawn there";
    // A 0.6 mm strip across the 0.5 mm rule at y 100.
    EXPECT_GT(inkIn(first, QRectF(30, 99.8, 100, 0.6)), 300) << "rule";
    EXPECT_GT(inkIn(first, QRectF(14.8, 20, 0.4, 10)), 0) << "frame's left side";
    // The SVG is twice as wide as high: drawn red in the middle of the square box, white above.
    EXPECT_EQ(first.pixelColor(pixelAt(50, 180)), QColor(255, 0, 0));
    // 155 and 205 mm lie in the white strips above 165 and below 195, where the 60×30 fitted
    // picture leaves the square box empty.
    EXPECT_EQ(first.pixelColor(pixelAt(50, 155)), QColor(Qt::white));
    EXPECT_EQ(first.pixelColor(pixelAt(50, 205)), QColor(Qt::white));

    // Every picture on page 1 loaded, so nothing is noted.
    EXPECT_TRUE(painter.unloadedPicture().isEmpty());

    PreparedPage second = report.pages[1];
    second.items.push_back(picture(pictures.missing, QRectF(100, 20, 40, 40)));
    // At 72 dpi a Letter page is 8.5 × 72 by 11 × 72 = 612×792 pixels.
    const QImage secondImage = ReportImages::pageImage(painter, second, 72);
    EXPECT_EQ(secondImage.size(), QSize(612, 792));
    EXPECT_EQ(secondImage.pixelColor(pixelAt(40, 30, 72)), QColor(0, 0, 255)) << "raster picture";
    EXPECT_EQ(inkIn(secondImage, QRectF(100, 20, 40, 40), 72), 0)
        << "a missing picture draws nothing";
    // The page is still painted; the painter only remembers the path that failed.
    EXPECT_EQ(painter.unloadedPicture(), pictures.missing) << "and is noted for the caller";
    EXPECT_EQ(secondImage.pixelColor(pixelAt(45, 210, 72)), QColor(31, 78, 121)) << "shape";
}

TEST(ReportPainterPages, TextBreaksAtTheSameWordsAtEveryResolution) {
    ASSERT_TRUE(measuredFontLoaded());
    PreparedPage page;
    ReportItem text = memo(QStringLiteral("one two three four five six seven eight nine ten"),
                           QRectF(10, 10, 40, 40));
    text.font.bold = false;
    page.items.push_back(text);
    ReportPainter painter;
    // Rows of the box that carry ink, at two resolutions, compared in millimetres.
    const auto inkedRows = [&](double dpi) {
        const QImage image = ReportImages::pageImage(painter, page, dpi);
        QList<int> rows;
        for (double y = 10; y < 50; y += 0.5) {
            if (inkIn(image, QRectF(10, y, 40, 0.5), dpi) > 0)
                rows << int(y * 2);
        }
        return rows;
    };
    const QList<int> low = inkedRows(100);
    const QList<int> high = inkedRows(300);
    ASSERT_FALSE(low.isEmpty());
    // More than 10 half-millimetres, 5 mm, between the first and last inked rows.
    EXPECT_GT(low.last() - low.first(), 10) << "the text wraps onto several lines";
    // At 100 and 300 dpi the text starts and ends within one half-millimetre row of each other, so
    // the lines broke at the same words.
    EXPECT_LE(std::abs(low.first() - high.first()), 1);
    EXPECT_LE(std::abs(low.last() - high.last()), 1);
}

TEST(ReportPainterPages, TextLongerThanItsBoxRunsOverInsteadOfBeingCut) {
    ASSERT_TRUE(measuredFontLoaded());
    PreparedPage page;
    ReportItem label = memo(QStringLiteral("Estimated Payback Time:"), QRectF(10, 10, 15, 6));
    // No wrapping: the box spans 10 to 25 mm, and the ink checked lies from 26 to 56 mm, past its
    // right edge.
    label.wordWrap = false;
    page.items.push_back(label);
    ReportPainter painter;
    const QImage image = ReportImages::pageImage(painter, page);
    EXPECT_GT(inkIn(image, QRectF(26, 10, 30, 6)), 50);
}

TEST(ReportExportFiles, PdfHasBothLetterPagesVectorPicturesAndNoAuthor) {
    Pictures pictures;
    PreparedReport report = twoPages(pictures);
    // Page 2 is emptied but kept, so the PDF still has two pages.
    report.pages[1].items.clear(); // the PNG would be an image; only the SVG stays
    const QString path = pictures.dir.filePath(QStringLiteral("Plant A.pdf"));
    const ReportExportResult result = writePdf(report, path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.files, QStringList{path});
    const QByteArray pdf = readAll(path);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    const QString text = QString::fromLatin1(pdf);
    // "[^s]" keeps /Pages, the page tree node, out of the count.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);
    // 612×792 points is 8.5 × 11 inches at 72 points per inch; a decimal tail such as 612.0 is
    // allowed.
    EXPECT_EQ(text.count(QRegularExpression(
                  QStringLiteral("/MediaBox\\s*\\[0 0 612(\\.0*)? 792(\\.0*)?\\]"))),
              2);
    EXPECT_TRUE(text.contains(QStringLiteral("/Creator")));
    // Only a non-empty /Author string fails; an empty one such as "()" is allowed.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("/Author\\s*\\((?!\\s*\\))"))));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("/Subject\\s*\\((?!\\s*\\))"))));
    // An image object here would mean the SVG was drawn as a bitmap rather than as vectors.
    EXPECT_FALSE(text.contains(QStringLiteral("/Subtype /Image"))) << "the SVG became a bitmap";
}

// Every content stream of a PDF, inflated.
QString pdfContent(const QByteArray& pdf) {
    // Finds each "stream" keyword, skips the one inside "endstream" and streams whose object
    // dictionary, read back from the nearest " obj", lacks /FlateDecode. It inflates the bytes up
    // to "endstream" and joins all the results.
    QString content;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        const qsizetype object = pdf.lastIndexOf(" obj", at);
        if ((at >= 3 && pdf.mid(at - 3, 3) == "end") ||
            !pdf.mid(object, at - object).contains("/FlateDecode")) {
            at += 7;
            continue;
        }
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        // qUncompress reads a four-byte big-endian expected size before the zlib data; 64 × 1024 ×
        // 1024 bytes is put there.
        QByteArray packed(4, '\0');
        qToBigEndian(quint32(64 * 1024 * 1024), packed.data());
        content += QString::fromLatin1(qUncompress(packed + pdf.mid(start, end - start)));
        // The search resumes at endstream, whose own "stream" the check above then skips.
        at = end;
    }
    return content;
}

namespace {

// The page contents of the report written as a PDF file in the folder.
QString pdfPageContent(const QTemporaryDir& dir, const PreparedReport& report) {
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    EXPECT_TRUE(writePdf(report, path).ok);
    return pdfContent(readAll(path));
}

} // namespace

namespace {

// A chart of one bar series, laid out at 800 x 500 as the report's charts are.
std::shared_ptr<const ReportChart> sampleChart(const QString& title) {
    // The bottom axis runs from 0 to 100 in steps of 10, and the single series has bars at 50 %
    // and 90 % flow.
    ChartDescription d;
    d.title = title;
    d.bottom.title = QStringLiteral("Flow (%)");
    d.bottom.automaticMinimum = false;
    d.bottom.automaticMaximum = false;
    d.bottom.maximum = 100;
    d.bottom.increment = 10;
    d.left.title = QStringLiteral("Power (kW)");
    d.barCount = 10;
    d.barWidthPercent = 30;
    ChartSeries bars;
    bars.title = QStringLiteral("Drive");
    bars.colour = Rgb{21, 180, 255};
    bars.points = {{50, 40}, {90, 80}};
    d.series = {bars};
    // 800×500 is the layout size; the chart is scaled into whatever box it is given.
    return std::make_shared<const ReportChart>(d, QSizeF(800, 500));
}

ReportItem chartItem(const std::shared_ptr<const ReportChart>& chart, const QRectF& rect) {
    ReportItem item = graphic(ReportItemKind::Picture, rect, 0);
    item.chart = chart;
    return item;
}

} // namespace

// A chart keeps its proportions centred in its box at any resolution, nothing of it outside;
// its texts are texts of the PDF.
TEST(ReportPainterPages, ChartsFillTheMiddleOfTheirBox) {
    const auto chart = sampleChart(hostile);
    // 160 x 100 mm fits 800 x 500 across the width: 20 mm free above and below.
    const QRectF box(20, 40, 160, 140);
    PreparedPage page;
    page.items = {chartItem(chart, box)};
    ReportPainter painter;
    // The same checks at two resolutions show that the layout does not depend on pixel density.
    for (const double dpi : {72.0, 150.0}) {
        const QImage image = ReportImages::pageImage(painter, page, dpi);
        // 20 to 39 mm and 161 to 180 mm stay blank, since the chart fills 60 to 160 mm.
        EXPECT_EQ(inkIn(image, QRectF(20, 40, 160, 19), dpi), 0) << dpi;
        EXPECT_EQ(inkIn(image, QRectF(20, 161, 160, 19), dpi), 0) << dpi;
        // The title across the top middle (layout rows 29 to 45 of 500), the axes' labels
        // along the left edge and the bottom.
        EXPECT_GT(inkIn(image, QRectF(70, 65.5, 60, 3.5), dpi), 5) << dpi;
        // The left axis labels fall between 25 and 35 mm across, from 70 to 150 mm down.
        EXPECT_GT(inkIn(image, QRectF(25, 70, 10, 80), dpi), 20) << dpi;
        EXPECT_GT(inkIn(image, QRectF(40, 138, 120, 6), dpi), 20) << dpi;
        // The bar at 90 % flow stands in the right part of the plot.
        EXPECT_EQ(image.pixelColor(pixelAt(158, 120, dpi)), QColor(21, 180, 255)) << dpi;
    }
    QTemporaryDir dir;
    PreparedReport report;
    report.pages.resize(1);
    report.pages[0].items = {chartItem(chart, box)};
    const QString content = pdfPageContent(dir, report);
    // The title, two axis titles and the axes' labels.
    EXPECT_GE(content.count(QStringLiteral("BT\n")), 15);
    // " c" is the PDF curve-to operator. Few curves mean the labels were written as text, not
    // traced as glyph outlines.
    EXPECT_LT(content.count(QStringLiteral(" c\n")), 20) << "not glyph outlines";
}

// Pages handed to a stream while the report is still being prepared give the PDF writePdf
// gives the whole report; a stream given up on, or without pages, writes nothing.
TEST(ReportExportFiles, AStreamedPdfIsTheWholeReportsPdf) {
    Pictures pictures;
    const PreparedReport report = twoPages(pictures);
    const QString whole = pictures.dir.filePath(QStringLiteral("whole.pdf"));
    ASSERT_TRUE(writePdf(report, whole).ok);
    const QString streamed = pictures.dir.filePath(QStringLiteral("streamed.pdf"));
    {
        // Pages are added one at a time, as prepare would hand them over, and finish writes the
        // file.
        ReportPdfStream stream(streamed, report.name);
        for (const PreparedPage& page : report.pages)
            stream.addPage(page);
        const ReportExportResult result = stream.finish();
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.files, QStringList{streamed});
    }
    const QString content = pdfContent(readAll(streamed));
    EXPECT_TRUE(content.contains(QStringLiteral("BT\n")));
    // Inflated content streams are compared, not whole files.
    EXPECT_EQ(content, pdfContent(readAll(whole)));

    // The folder is listed before the abandoned and the empty stream, so anything either one
    // leaves behind would show up.
    const QStringList before = folderEntries(pictures.dir.path());
    const QString abandoned = pictures.dir.filePath(QStringLiteral("abandoned.pdf"));
    {
        // The stream goes out of scope without finish, after one page.
        ReportPdfStream stream(abandoned, report.name);
        stream.addPage(report.pages.front());
    }
    // finish with no page added fails with a message.
    ReportPdfStream empty(pictures.dir.filePath(QStringLiteral("empty.pdf")), report.name);
    const ReportExportResult none = empty.finish();
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(none.error.isEmpty());
    EXPECT_EQ(folderEntries(pictures.dir.path()), before) << "no file, no leftover";
}

// A user's SVG picture (a company logo) draws its texts, in whatever elements they stand.
TEST(ReportPainterPages, SvgPicturesDrawTheirTexts) {
    ASSERT_TRUE(measuredFontLoaded());
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("tspan.svg"));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Part of the text sits in a tspan element and part directly in the text element.
    file.write(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">
<text x="10" y="30" font-size="20" font-family="DejaVu Sans"><tspan fill="#000000">Parts</tspan> of text</text></svg>)svg");
    file.close();
    PreparedPage page;
    page.items = {picture(svg, QRectF(0, 0, 200, 100))};
    ReportPainter painter;
    const QImage image = ReportImages::pageImage(painter, page);
    // The box's 200×100 mm matches the 200×100 viewBox, so user units are millimetres: the 20-unit
    // text sits on a baseline at 30 mm, and the strip checked covers 14 to 32 mm.
    EXPECT_GT(inkIn(image, QRectF(10, 14, 40, 18)), 50);
}

TEST(ReportExportFiles, BmpAndJpgOneImagePerPage) {
    ASSERT_TRUE(measuredFontLoaded());
    Pictures pictures;
    const PreparedReport report = twoPages(pictures);
    for (const ReportFormat format : {ReportFormat::Bmp, ReportFormat::Jpg}) {
        const QString path =
            pictures.dir.filePath(QStringLiteral("Plant A.") + reportFormatExtension(format));
        const ReportExportResult result = exportReport(report, format, path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const QString extension = reportFormatExtension(format);
        ASSERT_EQ(result.files,
                  (QStringList{pictures.dir.filePath(QStringLiteral("Plant A.") + extension),
                               pictures.dir.filePath(QStringLiteral("Plant A_2.") + extension)}));
        const QImage first(result.files[0]);
        EXPECT_EQ(first.size(), QSize(1275, 1650));
        EXPECT_GT(inkIn(first, QRectF(21, 21, 100, 10)), 200);
        const QImage second(result.files[1]);
        EXPECT_EQ(second.size(), QSize(1275, 1650));
        // The same 62 to 97 mm strip is checked on both pages: the first carries memo text there,
        // the second does not.
        EXPECT_GT(inkIn(first, QRectF(62, 21, 35, 10)), 0);
        EXPECT_EQ(inkIn(second, QRectF(62, 21, 35, 10)), 0) << "page 2 has no memo";
    }
}

TEST(ReportExportFiles, GifPagesDecodeWithGiflib) {
    Pictures pictures;
    PreparedReport report = twoPages(pictures);
    // Far more than 256 colours on page 2, as a chart's shades and anti-aliased text give.
    QImage gradient(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            gradient.setPixel(x, y, qRgb(x * 4, y * 4, 128));
    }
    const QString gradientPath = pictures.dir.filePath(QStringLiteral("gradient.png"));
    ASSERT_TRUE(gradient.save(gradientPath, "PNG"));
    report.pages[1].items.push_back(picture(gradientPath, QRectF(120, 150, 60, 60)));
    const QString path = pictures.dir.filePath(QStringLiteral("Plant A.gif"));
    const ReportExportResult result = exportReport(report, ReportFormat::Gif, path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_EQ(result.files.size(), 2);
    for (const QString& file : result.files) {
        int error = 0;
        // giflib opens the file; DGifSlurp then reads every image and its raster into memory.
        GifFileType* gif = DGifOpenFileName(QFile::encodeName(file).constData(), &error);
        ASSERT_NE(gif, nullptr) << file.toStdString();
        ASSERT_EQ(DGifSlurp(gif), GIF_OK);
        EXPECT_EQ(gif->ImageCount, 1);
        EXPECT_EQ(gif->SWidth, 1275);
        EXPECT_EQ(gif->SHeight, 1650);
        // The pages' own colours come through the palette unchanged.
        const SavedImage& image = gif->SavedImages[0];
        // A local colour map, when present, overrides the global one.
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const auto colourAt = [&](double xMm, double yMm) {
            const QPoint at = pixelAt(xMm, yMm);
            const GifColorType colour =
                map->Colors[image.RasterBits[std::size_t(at.y()) * 1275 + std::size_t(at.x())]];
            return QColor(colour.Red, colour.Green, colour.Blue);
        };
        // The file at the chosen path is page 1; the other is page 2.
        if (file == path) {
            EXPECT_EQ(colourAt(50, 180), QColor(255, 0, 0)) << "the SVG";
        } else {
            EXPECT_EQ(colourAt(40, 30), QColor(0, 0, 255)) << "the PNG";
            EXPECT_EQ(colourAt(45, 210), QColor(31, 78, 121)) << "the shape";
            EXPECT_EQ(colourAt(150, 150), QColor(Qt::white)) << "the paper";
        }
        DGifCloseFile(gif, &error);
    }
}

TEST(ReportExportFiles, TifIsOneFileWithEveryPage) {
    Pictures pictures;
    const PreparedReport report = twoPages(pictures);
    const QString path = pictures.dir.filePath(QStringLiteral("Plant A.tif"));
    const ReportExportResult result = exportReport(report, ReportFormat::Tif, path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.files, QStringList{path});
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
    ASSERT_NE(tiff, nullptr);
    // One directory per page, so two.
    EXPECT_EQ(TIFFNumberOfDirectories(tiff), 2);
    int page = 0;
    do {
        uint32_t width = 0;
        uint32_t height = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        EXPECT_EQ(width, 1275u);
        EXPECT_EQ(height, 1650u);
        std::vector<uint32_t> raster(std::size_t(width) * height);
        // ORIENTATION_TOPLEFT puts row 0 at the top of the page, as pixelAt assumes.
        ASSERT_EQ(
            TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0),
            1);
        const QPoint at = page == 0 ? pixelAt(50, 180) : pixelAt(40, 30);
        const uint32_t pixel = raster[std::size_t(at.y()) * width + std::size_t(at.x())];
        const QColor expected = page == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255);
        EXPECT_EQ(QColor(int(TIFFGetR(pixel)), int(TIFFGetG(pixel)), int(TIFFGetB(pixel))),
                  expected)
            << "page " << page + 1;
        ++page;
    } while (TIFFReadDirectory(tiff));
    TIFFClose(tiff);
}

TEST(ReportExportFiles, HtmlEscapesEveryTextAndLinksPicturesBesideIt) {
    Pictures pictures;
    const PreparedReport report = twoPages(pictures);
    const QString path = pictures.dir.filePath(QStringLiteral("Plant A.html"));
    const ReportExportResult result = exportReport(report, ReportFormat::Html, path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString html = QString::fromUtf8(readAll(path));
    // The apostrophe becomes &#39;. RTF braces, the backslash and the euro sign pass through
    // unchanged in HTML.
    EXPECT_TRUE(
        html.contains(QStringLiteral("&lt;b&gt;&amp;&quot;x&quot; O&#39;Brien {\\par} 5 \u20ac")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(html.contains(QStringLiteral("O'Brien")));
    EXPECT_EQ(html.count(QStringLiteral("class=\"page\"")), 2);
    // Each picture once in the folder beside the page, linked relatively.
    EXPECT_TRUE(html.contains(QStringLiteral("src=\"Plant%20A_files/picture1.svg\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("src=\"Plant%20A_files/picture2.png\"")));
    EXPECT_EQ(html.count(QStringLiteral("<img ")), 2);
    const QString folder = pictures.dir.filePath(QStringLiteral("Plant A_files"));
    EXPECT_EQ(folderEntries(folder), (QStringList{"picture1.svg", "picture2.png"}));
    // The SVG is copied byte for byte.
    EXPECT_EQ(readAll(QDir(folder).filePath("picture1.svg")), readAll(pictures.svg));
}

// Charts have no file of their own: an HTML page gets one SVG picture per chart (a chart on
// two pages once), named as the export announces them beforehand; an RTF document holds each
// chart as a picture.
TEST(ReportExportFiles, ChartsBecomeThePicturesOfHtmlAndRtf) {
    Pictures pictures;
    const auto first = sampleChart(QStringLiteral("Savings & <1>"));
    const auto second = sampleChart(QStringLiteral("Duty cycle"));
    PreparedReport report;
    report.pages.resize(2);
    report.pages[0].items = {chartItem(first, QRectF(10, 10, 80, 50)),
                             picture(pictures.png, QRectF(10, 70, 40, 20))};
    report.pages[1].items = {chartItem(second, QRectF(10, 10, 80, 50)),
                             chartItem(first, QRectF(10, 70, 80, 50))};
    const QString path = pictures.dir.filePath(QStringLiteral("charts.html"));
    // The file list is computed before exporting and must match what the export then writes.
    const QStringList announced = reportExportFiles(ReportFormat::Html, path, report);
    const ReportExportResult result = exportReport(report, ReportFormat::Html, path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString folder = pictures.dir.filePath(QStringLiteral("charts_files"));
    // The first chart is picture1, the PNG picture2, and the second chart picture3; the first
    // chart's reuse on page 2 adds no file.
    const QStringList files{"picture1.svg", "picture2.png", "picture3.svg"};
    EXPECT_EQ(folderEntries(folder), files);
    QStringList expected{path};
    for (const QString& file : files)
        expected << folder + u'/' + file;
    EXPECT_EQ(announced, expected);
    const QString html = QString::fromUtf8(readAll(path));
    // Both uses of the first chart point to the one file.
    EXPECT_EQ(html.count(QStringLiteral("charts_files/picture1.svg")), 2);
    const QByteArray svg = readAll(QDir(folder).filePath("picture1.svg"));
    // The chart's title is escaped inside the SVG it becomes.
    EXPECT_TRUE(svg.contains("<title>Savings &amp; &lt;1&gt;</title>")) << svg.left(400).data();
    // #15b4ff is the series colour: hex 15, b4 and ff are 21, 180 and 255.
    EXPECT_TRUE(svg.contains("fill=\"#15b4ff\"")) << "the chart's own bars";

    const QString rtfPath = pictures.dir.filePath(QStringLiteral("charts.rtf"));
    ASSERT_TRUE(exportReport(report, ReportFormat::Rtf, rtfPath).ok);
    // RTF embeds every use as a PNG: three chart placements and the logo make four.
    EXPECT_EQ(readAll(rtfPath).count("\\pngblip"), 4);
}

TEST(ReportExportFiles, HtmlPicturesBrowsersMayNotShowBecomePng) {
    QTemporaryDir dir;
    QImage logo(30, 10, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    const QString bmp = dir.filePath(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(logo.save(bmp, "BMP"));
    PreparedReport report;
    report.pages.resize(1);
    report.pages[0].items = {picture(bmp, QRectF(10, 10, 30, 10)),
                             picture(bmp, QRectF(10, 30, 30, 10))};
    ReportPainter painter;
    // reportHtml builds the page and its picture bytes in memory; the folder name passed is used
    // as the links' prefix.
    const auto document = reportHtml(report, painter, QStringLiteral("x_files"));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->pictures.size(), 1u) << "one file for both uses";
    EXPECT_EQ(document->pictures[0].fileName, QStringLiteral("picture1.png"));
    // The converted picture keeps the BMP's 30×10 pixels.
    const QImage written = QImage::fromData(document->pictures[0].bytes, "PNG");
    EXPECT_EQ(written.size(), QSize(30, 10));
    EXPECT_EQ(QString::fromUtf8(document->html).count(QStringLiteral("x_files/picture1.png")), 2);
}

TEST(ReportExportFiles, HtmlTitleAndUnusualFolderNamesAreEscaped) {
    PreparedReport report;
    report.name = QStringLiteral("</title><script>");
    report.pages.resize(1);
    ReportPainter painter;
    // A folder name with a quote and a hash must not break the markup either.
    const auto document = reportHtml(report, painter, QStringLiteral("a\"b#c_files"));
    ASSERT_TRUE(document);
    const QString html = QString::fromUtf8(document->html);
    EXPECT_TRUE(html.contains(QStringLiteral("<title>&lt;/title&gt;&lt;script&gt;</title>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
}

TEST(ReportRtfText, EscapesEverythingAWordProcessorWouldRead) {
    const struct {
        QString text;
        QByteArray rtf;
    } cases[] = {
        {"plain", "plain"},
        {"a\\b{c}", "a\\\\b\\{c\\}"},
        {"<b>&\"x\"", "<b>&\"x\""},
        {QStringLiteral("5 \u20ac"), "5 \\u8364?"},
        {QStringLiteral("caf\u00e9"), "caf\\u233?"},
        {QStringLiteral("\U0001F600"), "\\u-10179?\\u-8704?"},
        {"one\ntwo\tthree", "one\\line two\\tab three"},
        {QStringLiteral("bell\u0007"), "bell"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rtfEscaped(c.text), c.rtf) << c.text.toStdString();
}

TEST(ReportExportFiles, RtfHoldsThePagesTextsAndPictures) {
    Pictures pictures;
    const PreparedReport report = twoPages(pictures);
    const QString path = pictures.dir.filePath(QStringLiteral("Plant A.rtf"));
    const ReportExportResult result = exportReport(report, ReportFormat::Rtf, path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QByteArray rtf = readAll(path);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("<b>&\"x\" O'Brien \\{\\\\par\\} 5 \\u8364?"));
    // A page break comes before each page after the first: one break for two pages.
    EXPECT_EQ(rtf.count("\\pagebb"), 1) << "two pages";
    // The SVG is embedded as a PNG as well.
    EXPECT_EQ(rtf.count("\\pngblip"), 2) << "the SVG and the PNG";
    EXPECT_EQ(rtf.count("{\\shp{"), 3) << "rule, frame and shape";
    // 8.5 × 1440 and 11 × 1440 twips, a Letter page.
    EXPECT_TRUE(rtf.contains("\\paperw12240\\paperh15840"));
    // Groups balance: an unescaped brace in a text would break the document.
    int depth = 0;
    bool escaped = false;
    // A backslash escapes the next character, so \{ and \} are not counted as group edges.
    for (const char c : rtf) {
        if (escaped) {
            escaped = false;
            continue;
        }
        if (c == '\\') {
            escaped = true;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            EXPECT_GT(depth, 0);
            --depth;
        }
    }
    EXPECT_EQ(depth, 0);
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
}

TEST(ReportRtfText, FramesShowTheFillBeneathAndKeepUnwrappedLinesWhole) {
    PreparedReport report;
    report.pages.resize(1);
    ReportItem band = graphic(ReportItemKind::Shape, QRectF(10, 10, 100, 20), 0);
    band.fillColor = QColor(200, 210, 220);
    ReportItem label = memo(QStringLiteral("Estimated Payback Time:"), QRectF(80, 15, 15, 6));
    label.wordWrap = false;
    label.alignment = Qt::AlignRight | Qt::AlignVCenter;
    report.pages[0].items = {band, label, memo(QStringLiteral("outside"), QRectF(10, 50, 30, 6))};
    ReportPainter painter;
    const auto rtf = reportRtf(report, painter);
    ASSERT_TRUE(rtf);
    const QString text = QString::fromLatin1(*rtf);
    // The capture starts after "{\colortbl;", so table[0] is the first real colour. Adding 1 gives
    // its RTF number, because entry 0 is the default before that first semicolon.
    const QRegularExpression colours(QStringLiteral("\\{\\\\colortbl;([^}]*)\\}"));
    const QStringList table = colours.match(text).captured(1).split(u';');
    const int bandColour = int(table.indexOf(QStringLiteral("\\red200\\green210\\blue220"))) + 1;
    ASSERT_GT(bandColour, 0) << text.toStdString();
    // The captures are: 1 posx, 2 absw, 3 the optional \cbpat part with 4 its number, and 5 the
    // first word of the frame's text.
    const QRegularExpression frame(QStringLiteral(
        "\\\\posx(\\d+)\\\\posy\\d+\\\\absw(\\d+)[^ ]*?(\\\\cbpat(\\d+))?\\\\q[lrcj][^ ]* (\\w+)"));
    auto frames = frame.globalMatch(text);
    ASSERT_TRUE(frames.hasNext());
    const auto onBand = frames.next();
    EXPECT_EQ(onBand.captured(5), QStringLiteral("Estimated"));
    EXPECT_EQ(onBand.captured(4).toInt(), bandColour) << "the band's colour behind the text";
    // Right-aligned: the frame grows to the left, past the box of 15 mm (850 twips).
    EXPECT_GT(onBand.captured(2).toInt(), 1200);
    // 80 mm is 80 × 1440 / 25.4 ≈ 4535 twips; the frame starts left of the box.
    EXPECT_LT(onBand.captured(1).toInt(), 80 * 1440 / 25.4);
    ASSERT_TRUE(frames.hasNext());
    const auto off = frames.next();
    EXPECT_EQ(off.captured(5), QStringLiteral("outside"));
    // The memo lies on no shape, so its frame has no \cbpat.
    EXPECT_TRUE(off.captured(3).isEmpty()) << "nothing beneath, no background";
}

TEST(ReportExportAtomic, FailedExportLeavesNoFile) {
    Pictures pictures;
    const PreparedReport report = twoPages(pictures);
    for (int position = 0; position < reportFormatCount; ++position) {
        const ReportFormat format = *reportFormatAt(position);
        // The "missing" folder is never created, so every format's write fails.
        const QString path = pictures.dir.filePath(QStringLiteral("missing/Plant A.") +
                                                   reportFormatExtension(format));
        const ReportExportResult result = exportReport(report, format, path);
        EXPECT_FALSE(result.ok) << position;
        EXPECT_FALSE(result.cancelled);
        // The message names the file, and the folder is still not created afterwards.
        EXPECT_TRUE(result.error.contains(QStringLiteral("Plant A"))) << result.error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pictures.dir.filePath(QStringLiteral("missing"))));
    }
}

TEST(ReportExportAtomic, TargetInTheWayKeepsOldFilesAndLeavesNoTemporaryFile) {
    Pictures pictures;
    const PreparedReport report = twoPages(pictures);
    const QString folder = pictures.dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The second page's name is taken by a folder, so the export fails after page 1 was drawn.
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("Plant A_2.bmp/x"))));
    const QString first = QDir(folder).filePath(QStringLiteral("Plant A.bmp"));
    {
        QFile old(first);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const ReportExportResult result = exportReport(report, ReportFormat::Bmp, first);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("Plant A_2.bmp")))
        << result.error.toStdString();
    // The old page 1 file keeps its contents, although page 1 had been drawn.
    EXPECT_EQ(readAll(first), QByteArray("old"));
    // Only the old file and the blocking folder remain: no temporary file is left behind.
    EXPECT_EQ(folderEntries(folder), (QStringList{"Plant A.bmp", "Plant A_2.bmp"}));
}

TEST(ReportExportAtomic, ReplacesAnExistingFileWhenItSucceeds) {
    Pictures pictures;
    const PreparedReport report = twoPages(pictures);
    const QString path = pictures.dir.filePath(QStringLiteral("Plant A.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_TRUE(writePdf(report, path).ok);
    EXPECT_TRUE(readAll(path).startsWith("%PDF-"));
}

TEST(ReportExportProgress, AskedForEveryPageAndCancelledExportWritesNothing) {
    Pictures pictures;
    const PreparedReport report = twoPages(pictures);
    const QString folder = pictures.dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int position = 0; position < reportFormatCount; ++position) {
        const ReportFormat format = *reportFormatAt(position);
        const QString path =
            QDir(folder).filePath(QStringLiteral("Plant A.") + reportFormatExtension(format));
        QList<int> asked;
        const ReportExportResult cancelled =
            exportReport(report, format, path, [&](int page, int pageCount) {
                EXPECT_EQ(pageCount, 2);
                asked << page;
                return page < 1;
            });
        EXPECT_FALSE(cancelled.ok) << position;
        EXPECT_TRUE(cancelled.cancelled) << position;
        // A cancellation is not an error, so no message is set.
        EXPECT_TRUE(cancelled.error.isEmpty());
        EXPECT_EQ(asked, (QList<int>{0, 1})) << position;
        EXPECT_EQ(folderEntries(folder), QStringList()) << position;
    }
}

TEST(ReportExportFiles, EmptyReportIsAnError) {
    QTemporaryDir dir;
    const ReportExportResult result =
        exportReport(PreparedReport{}, ReportFormat::Pdf, dir.filePath(QStringLiteral("x.pdf")));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.pdf"))));
}

TEST(ReportPainterPages, EveryPageShowsItsOwnPicturesWhileTheNextOnesLoad) {
    // Pictures load a page ahead of painting: page 3 shows page 1's picture again, page 4
    // one of its own, page 5 two of its own.
    QTemporaryDir dir;
    // Each file is named by its colour's hex name without the '#'.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::magenta, Qt::cyan};
    QStringList files;
    for (const QColor& colour : colours) {
        files << dir.filePath(colour.name().mid(1) + QStringLiteral(".svg"));
        QFile file(files.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                                  "<rect width=\"10\" height=\"10\" fill=\"%1\"/></svg>")
                       .arg(colour.name())
                       .toUtf8());
    }
    const QRectF left(20, 20, 40, 40);
    const QRectF right(100, 20, 40, 40);
    PreparedReport report;
    const QList<QStringList> pagePictures = {
        {files[0]}, {files[1]}, {files[0]}, {files[4]}, {files[2], files[3]}};
    for (const QStringList& paths : pagePictures) {
        PreparedPage page;
        page.items.push_back(picture(paths[0], left));
        if (paths.size() > 1)
            page.items.push_back(picture(paths[1], right));
        report.pages.push_back(page);
    }
    const QString path = dir.filePath(QStringLiteral("pages.bmp"));
    const ReportExportResult result = exportReport(report, ReportFormat::Bmp, path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_EQ(result.files.size(), 5);
    const QColor expected[][2] = {{Qt::red, Qt::white},
                                  {Qt::green, Qt::white},
                                  {Qt::red, Qt::white},
                                  {Qt::cyan, Qt::white},
                                  {Qt::blue, Qt::magenta}};
    for (int page = 0; page < 5; ++page) {
        const QImage image(result.files[page]);
        EXPECT_EQ(image.pixelColor(pixelAt(40, 40)), expected[page][0]) << "page " << page + 1;
        EXPECT_EQ(image.pixelColor(pixelAt(120, 40)), expected[page][1]) << "page " << page + 1;
    }
}

TEST(ReportPainterPages, PicturesAreReloadedWhenTheirFileChanges) {
    Pictures pictures;
    ReportPainter painter;
    // picture() returns a shared pointer; while the file is unchanged, the same loaded picture
    // comes back.
    const auto before = painter.picture(pictures.png);
    ASSERT_TRUE(before);
    EXPECT_EQ(painter.picture(pictures.png), before) << "loaded once";
    QImage bigger(80, 20, QImage::Format_RGB32);
    bigger.fill(Qt::green);
    // The file is rewritten at a different size, which the next call must pick up.
    ASSERT_TRUE(bigger.save(pictures.png, "PNG"));
    const auto after = painter.picture(pictures.png);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->naturalSize(), QSizeF(80, 20));
    EXPECT_TRUE(painter.unloadedPicture().isEmpty());
    // A missing file gives no picture and is noted as unloaded.
    EXPECT_FALSE(painter.picture(pictures.missing));
    EXPECT_EQ(painter.unloadedPicture(), pictures.missing);
}

// A picture the report shows that is missing or cannot be read fails every format with a
// message naming it, and writes nothing: never a page with a blank box.
TEST(ReportExportFiles, APictureThatCannotBeLoadedFailsEveryFormat) {
    Pictures pictures;
    const QString broken = pictures.dir.filePath(QStringLiteral("broken.svg"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // An SVG with a title but nothing else, which cannot be loaded as a picture.
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\"><title>A & <1></title></svg>");
    }
    const QString folder = pictures.dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& bad : {pictures.missing, broken}) {
        PreparedReport report = twoPages(pictures);
        // The bad picture joins the pages that otherwise export without trouble.
        report.pages[1].items.push_back(picture(bad, QRectF(100, 20, 40, 40)));
        for (int position = 0; position < reportFormatCount; ++position) {
            const ReportFormat format = *reportFormatAt(position);
            const QString path =
                QDir(folder).filePath(QStringLiteral("Plant A.") + reportFormatExtension(format));
            const ReportExportResult result = exportReport(report, format, path);
            const std::string where = bad.toStdString() + " as " + std::to_string(position);
            EXPECT_FALSE(result.ok) << where;
            EXPECT_FALSE(result.cancelled) << where;
            // The message shows the path with the platform's native separators.
            EXPECT_EQ(result.error, QStringLiteral("The picture \"") +
                                        QDir::toNativeSeparators(bad) +
                                        QStringLiteral("\" could not be loaded."))
                << where;
            EXPECT_EQ(folderEntries(folder), QStringList()) << where;
        }
        const QString streamed = QDir(folder).filePath(QStringLiteral("streamed.pdf"));
        // The streamed PDF must fail the same way, leaving the folder empty.
        ReportPdfStream stream(streamed, report.name);
        for (const PreparedPage& page : report.pages)
            stream.addPage(page);
        const ReportExportResult result = stream.finish();
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains(QStringLiteral("could not be loaded")))
            << result.error.toStdString();
        EXPECT_EQ(folderEntries(folder), QStringList()) << "the stream of " << bad.toStdString();
    }
}
