// The report on a device that takes paper as a printer does: it starts on another paper
// inside its hardware margins and refuses a layout without them, so the painter has to keep
// the printer's margins and still place every item from the paper's corner. The page is read
// back with pdftoppm.

#include "ReportPainter.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A PDF writer with a printer's refusals: it starts on A4 inside margins of a quarter inch,
// refuses any layout with smaller margins, offers only A4 and Letter, and keeps its margins
// when only the paper changes.
class PrinterLikeWriter : public QPdfWriter {
public:
    static constexpr double MarginMm = 6.35;

    explicit PrinterLikeWriter(const QString& path) : QPdfWriter(path) {
        const QMarginsF margins(MarginMm, MarginMm, MarginMm, MarginMm);
        QPdfWriter::setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                              margins, QPageLayout::Millimeter, margins));
    }
    bool setPageLayout(const QPageLayout& layout) override {
        const QMarginsF m = layout.margins(QPageLayout::Millimeter);
        if (std::min({m.left(), m.top(), m.right(), m.bottom()}) < MarginMm - 0.01 ||
            !offered(layout.pageSize())) {
            ++refusals;
            return false;
        }
        return QPdfWriter::setPageLayout(layout);
    }
    bool setPageSize(const QPageSize& size) override {
        if (!offered(size)) {
            ++refusals;
            return false;
        }
        return QPdfWriter::setPageSize(size);
    }

    int refusals = 0;

private:
    static bool offered(const QPageSize& size) {
        return size.isEquivalentTo(QPageSize(QPageSize::A4)) ||
               size.isEquivalentTo(QPageSize(QPageSize::Letter));
    }
};

// Page 1 of a PDF at 72 dots per inch (one dot a PDF point).
QImage firstPage(const QString& pdf, const QString& folder) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    EXPECT_FALSE(program.isEmpty()) << "poppler-utils is missing (scripts/packages.txt)";
    const QString stem = QDir(folder).filePath(QStringLiteral("page"));
    QProcess process;
    process.start(program, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                            QStringLiteral("-singlefile"), QStringLiteral("-f"),
                            QStringLiteral("1"), pdf, stem});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QImage(stem + QStringLiteral(".png"));
}

bool inkAt(const QImage& page, double xMm, double yMm) {
    const QPoint p(int(xMm / 25.4 * 72), int(yMm / 25.4 * 72));
    return qGray(page.pixel(p)) < 128;
}

TEST(ReportPrinting, APrinterKeepingItsMarginsGetsLetterWithItemsFromThePapersCorner) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ReportItem block;
    block.kind = ReportItemKind::Shape;
    block.rectMm = QRectF(20, 20, 50, 20);
    block.fillColor = Qt::black;
    PreparedReport report;
    report.name = QStringLiteral("Report");
    PreparedPage page; // US Letter
    page.items = {block};
    report.pages = {page, page};

    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    {
        PrinterLikeWriter printer(pdf);
        ReportPainter painter;
        ASSERT_TRUE(painter.paintReport(report, printer));
        EXPECT_GT(printer.refusals, 0); // the layout without margins was asked for and refused
        const QPageLayout kept = printer.pageLayout();
        EXPECT_TRUE(kept.pageSize().isEquivalentTo(QPageSize(QPageSize::Letter)));
        EXPECT_NEAR(kept.margins(QPageLayout::Millimeter).left(), PrinterLikeWriter::MarginMm,
                    0.01);
    }
    const QImage printed = firstPage(pdf, dir.path());
    ASSERT_FALSE(printed.isNull());
    EXPECT_EQ(printed.size(), QSize(612, 792)); // Letter, not the printer's A4
    // The block where the report puts it; moved by the margin it would leave ink right of and
    // below its place and none at its top-left corner.
    EXPECT_TRUE(inkAt(printed, 22, 22));
    EXPECT_TRUE(inkAt(printed, 68, 38));
    EXPECT_FALSE(inkAt(printed, 73, 30));
    EXPECT_FALSE(inkAt(printed, 45, 43));
    EXPECT_FALSE(inkAt(printed, 18, 30));
}

} // namespace
