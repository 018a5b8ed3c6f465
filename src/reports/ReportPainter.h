#pragma once
// Paints prepared report pages with a QPainter: the preview, the printer, the PDF writer and the
// page images all go through here, so every output shows the same page.
//
// Text is laid out at one fixed resolution and scaled to the device, so lines break at the same
// words on screen, on paper and in every export. Charts and pictures keep their aspect ratio and
// sit centred in their box; a chart is drawn from its description, an SVG picture as vectors. A
// missing or unreadable picture draws nothing and is noted, so that the caller can tell the user.

#include "ReportDocument.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QSvgRenderer;
class QThread;

// What paint draws into the whole of an image of the given pixels, filled with the background
// first: a picture or chart for the documents that hold images.
QImage paintedImage(const QSize& pixels, Qt::GlobalColor background,
                    const std::function<void(QPainter&, const QRectF&)>& paint);

// A picture file as the renderers see it: an SVG document or a raster image.
class ReportPicture {
public:
    // user: the thread that draws the picture, when another one loads it.
    static std::shared_ptr<const ReportPicture> load(const QString& path, QThread* user = nullptr);
    // The format load() would give the file ("svg", "png", "jpeg", ...), read from its start
    // for an SVG; empty when it is no picture. gzipped: whether the file is gzip compressed.
    static QByteArray formatOf(const QString& path, bool* gzipped = nullptr);

    bool isSvg() const { return mSvg != nullptr; }
    // The picture's own size in its own units (SVG view box or image pixels); only the aspect
    // ratio matters.
    QSizeF naturalSize() const;
    // Draws the picture stretched into target (the caller keeps the aspect ratio).
    void draw(QPainter& painter, const QRectF& target) const;
    // The picture rendered on transparent pixels of the given size.
    QImage toImage(const QSize& pixels) const;
    // The file's own bytes and Qt image format name ("svg", "png", "jpeg", ...).
    const QByteArray& bytes() const { return mBytes; }
    const QByteArray& format() const { return mFormat; }

    ~ReportPicture();

private:
    ReportPicture();
    QByteArray mBytes;
    QByteArray mFormat;
    std::unique_ptr<QSvgRenderer> mSvg;
    QImage mImage;
};

namespace ReportLayout {
// Inner distance between a memo's box and its text.
inline constexpr double memoPaddingMm = 0.5;
// Lines and frames drawn with no pen width still show as a hairline of this width.
inline constexpr double hairlineMm = 0.1;

// The stroke width of a line, frame, shape or memo border; 0 when nothing is outlined.
double strokeWidthMm(const ReportItem& item);
// The largest rectangle of the picture's aspect ratio centred in box.
QRectF fittedRect(const QSizeF& natural, const QRectF& box);
// The font of a memo for a device with the given pixels per inch (a sans family present on
// the system when the named one is not, no hinting so the look does not depend on the device).
QFont font(const ReportFont& font, double dotsPerInch);
} // namespace ReportLayout

class ReportPainter {
public:
    ReportPainter();
    ~ReportPainter();

    // Paints one page. The painter's origin is the paper's top-left corner and its device has
    // dotsPerInch device units per inch. The painter's state is restored afterwards.
    void paintPage(QPainter& painter, const PreparedPage& page, double dotsPerInch);

    // Paints every page in order on a paged device (QPdfWriter, or a QPrinter; the preview's
    // printer too), giving each page its own paper size and no margins: items are placed from
    // the paper's corner, also on a printer that keeps its printable margins. onPage is asked
    // before each page (0-based) and may cancel with false. False when the device cannot be
    // painted on or the run was cancelled.
    bool paintReport(const PreparedReport& report, QPagedPaintDevice& device,
                     const std::function<bool(int page)>& onPage = {});
    // The same for pages that may still be on their way: take(i) gives page i, waiting for it,
    // or null after the last page; peek(i) gives page i only if it is there already.
    struct PageSource {
        std::function<const PreparedPage*(std::size_t index)> take;
        std::function<const PreparedPage*(std::size_t index)> peek;
    };
    bool paintPages(const PageSource& pages, QPagedPaintDevice& device,
                    const std::function<bool(int page)>& onPage = {});

    // The first picture asked for so far that could not be loaded; empty when every one
    // was. paintReport and paintPages fail when there is one.
    const QString& unloadedPicture() const { return mUnloadedPicture; }
    // The user's message for it: "The picture "/tmp/x.svg" could not be loaded."
    QString unloadedPictureMessage() const;

    // A picture by path, loaded once while its file stays unchanged; null (and noted as
    // unloaded) when missing or unreadable.
    std::shared_ptr<const ReportPicture> picture(const QString& path);
    // Starts loading the page's pictures on another thread, so that they are ready when the
    // page is painted after the one in hand; picture() waits for them.
    void preloadPictures(const PreparedPage& page);

private:
    void paintItem(QPainter& painter, const ReportItem& item);

    struct CachedPicture {
        QDateTime modified;
        qint64 size = -1;
        std::shared_ptr<const ReportPicture> picture;
        quint64 lastUse = 0;
    };
    void keep(const QString& path, CachedPicture entry);
    void takePreloaded();

    std::map<QString, CachedPicture> mPictures;
    quint64 mUseCounter = 0;
    std::future<std::vector<std::pair<QString, CachedPicture>>> mPreloading;
    QStringList mPreloadingPaths;
    QString mUnloadedPicture;
};
