// The report's charts on its pages: painted by the chart painter into the PDF as text, the
// same whether the PDF is painted at once or streamed from another thread, and written as
// well-formed SVG pictures for the HTML export whatever the names hold.

#include "ChartDescription.h"
#include "ChartFixture.h"
#include "ReportChart.h"
#include "ReportExport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using Charts = testsupport::ChartFixture;

// The report's charts, laid out at the size of the program's chart pictures.
std::shared_ptr<const ReportChart> reportChart(const ChartDescription& d) {
    return std::make_shared<const ReportChart>(d, QSizeF(800, 500));
}

// A page of two charts as the report's chart pages hold them.
PreparedPage chartPage(const ChartDescription& upper, const ChartDescription& lower) {
    PreparedPage page;
    for (const auto& [d, top] : {std::pair{&upper, 30.0}, std::pair{&lower, 140.0}}) {
        ReportItem item;
        item.kind = ReportItemKind::Picture;
        item.rectMm = QRectF(20, top, 176, 100);
        item.chart = reportChart(*d);
        page.items.push_back(item);
    }
    return page;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The uncompressed content streams of a PDF, in order.
QByteArrayList pdfStreams(const QByteArray& pdf) {
    QByteArrayList streams;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0) {
            break;
        }
        QByteArray packed(4, '\0');
        qToBigEndian(quint32(64 * 1024 * 1024), packed.data());
        streams << qUncompress(packed + pdf.mid(start, end - start));
        at = end + 9;
    }
    return streams;
}

// The text objects of a PDF's compressed content streams.
int pdfTextObjects(const QByteArray& pdf) {
    int count = 0;
    for (const QByteArray& stream : pdfStreams(pdf)) {
        count += int(stream.count("BT\n"));
    }
    return count;
}

// The text pdftotext reads from the file; empty without pdftotext.
QString pdfText(const QString& path) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        return {};
    }
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-raw"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A chart page in the PDF holds the chart's texts as text, not as glyph outlines or a
// bitmap, as typed, whether painted at once or streamed (painted on the stream's own
// thread); both ways give the same page.
TEST(ReportCharts, TextsStayTextInThePdfWhicheverWayItIsWritten) {
    Charts c;
    c.figures.systemName = QStringLiteral("Smith & Sons <1> Насос 泵");
    PreparedReport report;
    report.pages = {chartPage(c.chart(ChartName::PowerChart1), c.chart(ChartName::DutyChart3))};
    const QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
    ASSERT_TRUE(writePdf(report, whole).ok);
    const QString streamed = dir.filePath(QStringLiteral("streamed.pdf"));
    {
        ReportPdfStream stream(streamed, report.name);
        stream.addPage(report.pages.front());
        ASSERT_TRUE(stream.finish().ok);
    }
    for (const QString& path : {whole, streamed}) {
        const QByteArray pdf = fileBytes(path);
        ASSERT_FALSE(pdf.isEmpty()) << path.toStdString();
        EXPECT_FALSE(pdf.contains("/Subtype /Image")) << "a chart became a bitmap";
        // The two titles, axis titles, legends and every axis label: dozens of texts.
        EXPECT_GT(pdfTextObjects(pdf), 40) << path.toStdString();
        const QString text = pdfText(path);
        if (!text.isEmpty()) {
            for (const QString& expected :
                 {QStringLiteral("Power Required: Smith & Sons <1> Насос 泵"),
                  QStringLiteral("Duty Cycle: Smith & Sons <1> Насос 泵"),
                  QStringLiteral("Flow (%)"), QStringLiteral("Variable Frequency Drive")}) {
                EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
            }
        }
    }
    EXPECT_EQ(pdfStreams(fileBytes(streamed)), pdfStreams(fileBytes(whole)));
}

// A long report streamed page by page, more pages than the stream keeps waiting, gives the
// PDF of the whole report: the preparing side waits for room rather than piling pages up.
TEST(ReportCharts, ALongStreamedReportIsTheWholeReportsPdf) {
    const Charts c;
    PreparedReport report;
    for (int page = 0; page < 40; ++page) {
        report.pages.push_back(
            chartPage(c.chart(ChartName::PowerChart1), c.chart(ChartName::PaybackChart1)));
    }
    const QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
    ASSERT_TRUE(writePdf(report, whole).ok);
    const QString streamed = dir.filePath(QStringLiteral("streamed.pdf"));
    {
        ReportPdfStream stream(streamed, report.name);
        for (const PreparedPage& page : report.pages) {
            stream.addPage(page);
        }
        ASSERT_TRUE(stream.finish().ok);
    }
    const QByteArrayList pages = pdfStreams(fileBytes(streamed));
    EXPECT_EQ(pages, pdfStreams(fileBytes(whole)));
    EXPECT_GE(pages.size(), 40);
}

// An HTML export writes each chart as an SVG picture file. The generator writes the
// picture's title as given: a name with & < > or quotes would make a picture no browser
// shows.
TEST(ReportCharts, HtmlPicturesOfAnyNameAreWellFormedAndTitledAsTyped) {
    Charts c;
    const QStringList names{QStringLiteral("Supply & Return <1>"), QStringLiteral("Fan \"A\" & B"),
                            QStringLiteral("</title><x a='1'>"),
                            QStringLiteral("Tab\tand\x01bell")};
    for (const QString& system : names) {
        c.figures.systemName = system;
        c.figures.projectName = system;
        for (const ChartDescription& d : c.all()) {
            const QByteArray svg = reportChart(d)->toSvg();
            QXmlStreamReader reader(svg);
            QString title;
            QStringList texts;
            while (!reader.atEnd()) {
                if (reader.readNext() == QXmlStreamReader::StartElement) {
                    if (reader.name() == u"title") {
                        title = reader.readElementText();
                    } else if (reader.name() == u"text") {
                        texts << reader.readElementText();
                    }
                }
            }
            ASSERT_FALSE(reader.hasError())
                << system.toStdString() << ": " << reader.errorString().toStdString();
            // Control characters, which XML cannot hold, read as blanks.
            QString expectedTitle = d.title;
            expectedTitle.replace(QChar(1), u' ').replace(u'\t', u' ');
            EXPECT_EQ(title, expectedTitle);
            EXPECT_TRUE(QSvgRenderer(svg).isValid()) << system.toStdString();
            // The title drawn on the picture reads as typed too (Qt writes it in pieces).
            EXPECT_TRUE(
                texts.join(QString()).remove(u' ').contains(QString(expectedTitle).remove(u' ')))
                << texts.join('|').toStdString();
        }
    }
}

} // namespace
