/*
 * Draws prepared pages with QPainter in a fixed layout space of 1200 units per inch, scaled to
 * each device, and loads the pictures that pages show. ReportPicture holds a file's bytes with
 * either an SVG renderer or a decoded image. ReportPainter keeps up to 16 of them by path, valid
 * while the file's modification time and size match, and loads the next page's pictures on a
 * worker thread while the current page is painted. paintPages sets each page's paper, begins the
 * painter once and paints page by page. The first picture path that fails to load is remembered
 * and makes the run report failure.
 */
#include "ReportPainter.h"

#include "RegularFile.h"
#include "ReportChart.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

// Every page is laid out in units of this resolution and scaled to the device, so text breaks
// the same way everywhere. It is the PDF writer's own resolution, where nothing is scaled.
constexpr double layoutDpi = 1200;
constexpr double mmPerInch = 25.4;
// Pictures kept loaded at once; a long report has its own chart files for every system.
constexpr std::size_t pictureCacheSize = 16;

// 25.4 mm gives 1200 units; 1 mm is about 47.24.
double units(double mm) {
    return mm / mmPerInch * layoutDpi;
}

QRectF unitsRect(const QRectF& mm) {
    return {units(mm.x()), units(mm.y()), units(mm.width()), units(mm.height())};
}

// A gzipped .svgz is recognised only by its suffix, since its compressed bytes show no "<svg".
// Otherwise the first 512 trimmed bytes must start with "<svg", or with an XML prolog that
// contains "<svg".
bool looksLikeSvg(const QString& path, const QByteArray& bytes) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg") || suffix == QLatin1String("svgz"))
        return true;
    const QByteArray head = bytes.left(512).trimmed();
    return head.startsWith("<svg") || (head.startsWith("<?xml") && head.contains("<svg"));
}

// Square caps and mitre joins give frames closed, sharp corners.
QPen strokePen(const ReportItem& item) {
    QPen pen(item.penColor, units(ReportLayout::strokeWidthMm(item)));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Portrait with zero margins, so width and height come from sizeMm unchanged.
QPageLayout paperLayout(const PreparedPage& page) {
    return QPageLayout(QPageSize(page.sizeMm, QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Gives the device the page's paper when it differs from the paper it has (a printer refuses
// changes while it prints, so nothing is asked when the paper stays the same).
void setPaper(QPagedPaintDevice& device, const PreparedPage& page) {
    const QPageLayout wanted = paperLayout(page);
    const QPageLayout current = device.pageLayout();
    if (current.pageSize().isEquivalentTo(wanted.pageSize()) &&
        current.margins(QPageLayout::Millimeter).isNull())
        return;
    // When the device rejects the whole layout, only the size is set.
    if (!device.setPageLayout(wanted))
        device.setPageSize(wanted.pageSize());
}

} // namespace

ReportPicture::ReportPicture() = default;
ReportPicture::~ReportPicture() = default;

// Returns null for an empty path, an unopenable file, an invalid SVG, an SVG with an empty natural
// size, or an undecodable image. An SVG renderer loaded on a worker thread is moved to the drawing
// thread so that it is used from there. A raster format is detected from the bytes through a
// QBuffer.
std::shared_ptr<const ReportPicture> ReportPicture::load(const QString& path, QThread* user) {
    if (path.isEmpty())
        return nullptr;
    QFile file(path);
    if (!openRegularFile(file))
        return nullptr;
    std::shared_ptr<ReportPicture> picture(new ReportPicture);
    picture->mBytes = file.readAll();
    if (looksLikeSvg(path, picture->mBytes)) {
        picture->mSvg = std::make_unique<QSvgRenderer>(picture->mBytes);
        if (!picture->mSvg->isValid() || picture->naturalSize().isEmpty())
            return nullptr;
        picture->mFormat = "svg";
        if (user != nullptr)
            picture->mSvg->moveToThread(user);
        return picture;
    }
    QBuffer buffer(&picture->mBytes);
    QImageReader reader(&buffer);
    picture->mFormat = reader.format();
    picture->mImage = reader.read();
    if (picture->mImage.isNull())
        return nullptr;
    return picture;
}

// Reads the first 512 bytes for the gzip check (bytes 1f 8b) and the SVG check. For a raster file
// it reads the rest and asks QImageReader, as load() does.
QByteArray ReportPicture::formatOf(const QString& path, bool* gzipped) {
    QFile file(path);
    if (path.isEmpty() || !openRegularFile(file))
        return {};
    const QByteArray head = file.read(512);
    if (gzipped != nullptr)
        *gzipped = head.startsWith("\x1f\x8b");
    if (looksLikeSvg(path, head))
        return "svg";
    // A raster picture as load() reads it: from its bytes, whatever its name says.
    QByteArray bytes = head + file.readAll();
    QBuffer buffer(&bytes);
    return QImageReader(&buffer).format();
}

QSizeF ReportPicture::naturalSize() const {
    if (mSvg) {
        const QRectF box = mSvg->viewBoxF();
        // Uses the view box, or the renderer's default size when the view box is empty.
        return box.isEmpty() ? QSizeF(mSvg->defaultSize()) : box.size();
    }
    return QSizeF(mImage.size());
}

void ReportPicture::draw(QPainter& painter, const QRectF& target) const {
    if (!mSvg) {
        painter.drawImage(target, mImage);
        return;
    }
    mSvg->render(&painter, target);
}

QImage paintedImage(const QSize& pixels, Qt::GlobalColor background,
                    const std::function<void(QPainter&, const QRectF&)>& paint) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

QImage ReportPicture::toImage(const QSize& pixels) const {
    return paintedImage(pixels, Qt::transparent,
                        [this](QPainter& painter, const QRectF& target) { draw(painter, target); });
}

// A line or frame with no positive width becomes a 0.1 mm hairline. For a shape or memo, negative
// widths become 0, meaning no outline. A picture is never outlined, and values outside the enum
// also give 0.
double ReportLayout::strokeWidthMm(const ReportItem& item) {
    switch (item.kind) {
    case ReportItemKind::Line:
    case ReportItemKind::Frame:
        return item.penWidthMm > 0 ? item.penWidthMm : hairlineMm;
    case ReportItemKind::Shape:
    case ReportItemKind::Memo:
        return std::max(item.penWidthMm, 0.0);
    case ReportItemKind::Picture:
        return 0;
    }
    return 0;
}

// Natural 400×300 into a 100×100 box at (10,20): fitted 100×75, centred at y = 20 + 12.5, giving
// (10, 32.5, 100, 75). An empty size or box gives a null rectangle.
QRectF ReportLayout::fittedRect(const QSizeF& natural, const QRectF& box) {
    if (natural.isEmpty() || box.isEmpty())
        return {};
    const QSizeF fitted = natural.scaled(box.size(), Qt::KeepAspectRatio);
    return {box.x() + (box.width() - fitted.width()) / 2,
            box.y() + (box.height() - fitted.height()) / 2, fitted.width(), fitted.height()};
}

QFont ReportLayout::font(const ReportFont& reportFont, double dotsPerInch) {
    QFont font;
    // The named family first, then sans families found on Debian and on Windows.
    font.setFamilies({reportFont.family, QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif, QFont::PreferOutline);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Pixel size is points × dpi / 72, at least 1: 10 pt at 1200 dpi gives 166.67, rounded to 167.
    font.setPixelSize(std::max(1, int(std::lround(reportFont.pointSize * dotsPerInch / 72))));
    font.setBold(reportFont.bold);
    font.setItalic(reportFont.italic);
    font.setUnderline(reportFont.underline);
    return font;
}

ReportPainter::ReportPainter() = default;

// Waits for any load in progress, so the worker is done before the cache goes away.
ReportPainter::~ReportPainter() {
    takePreloaded();
}

// Least recently used eviction: only a new path arriving at 16 entries removes the entry with the
// smallest lastUse. Every kept entry gets a fresh use stamp.
void ReportPainter::keep(const QString& path, CachedPicture entry) {
    if (!mPictures.contains(path) && mPictures.size() >= pictureCacheSize) {
        const auto oldest =
            std::min_element(mPictures.begin(), mPictures.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            });
        mPictures.erase(oldest);
    }
    entry.lastUse = ++mUseCounter;
    mPictures[path] = std::move(entry);
}

// get() blocks until the worker is done and leaves the future invalid, so a second call returns at
// once.
void ReportPainter::takePreloaded() {
    if (!mPreloading.valid())
        return;
    mPreloadingPaths.clear();
    for (auto& [path, entry] : mPreloading.get())
        keep(path, std::move(entry));
}

void ReportPainter::preloadPictures(const PreparedPage& page) {
    // Files any earlier preload first, so at most one worker runs. Only visible pictures that are
    // not cached yet are collected, each once. Staleness of cached files is checked later in
    // picture().
    takePreloaded();
    QStringList paths;
    for (const ReportItem& item : page.items) {
        if (item.visible && item.kind == ReportItemKind::Picture && !item.picturePath.isEmpty() &&
            !mPictures.contains(item.picturePath) && !paths.contains(item.picturePath))
            paths << item.picturePath;
    }
    if (paths.isEmpty())
        return;
    // The cache is only touched on this thread.
    mPreloadingPaths = paths;
    QThread* const owner = QThread::currentThread();
    // The worker touches only its captured copies of paths and owner. A missing file is skipped,
    // so picture() notes it; a load that fails is kept as an entry with a null picture.
    mPreloading = std::async(std::launch::async, [paths, owner] {
        std::vector<std::pair<QString, CachedPicture>> loaded;
        for (const QString& path : paths) {
            const QFileInfo info(path);
            if (!info.exists())
                continue;
            CachedPicture entry;
            entry.modified = info.lastModified();
            entry.size = info.size();
            entry.picture = ReportPicture::load(path, owner);
            loaded.emplace_back(path, std::move(entry));
        }
        return loaded;
    });
}

std::shared_ptr<const ReportPicture> ReportPainter::picture(const QString& path) {
    if (path.isEmpty())
        return nullptr;
    // A path still loading on the worker is waited for before the cache is looked up.
    if (mPreloadingPaths.contains(path))
        takePreloaded();
    // Only the first failing path is recorded.
    const auto unloaded = [this, &path] {
        if (mUnloadedPicture.isEmpty())
            mUnloadedPicture = path;
        return nullptr;
    };
    const QFileInfo info(path);
    if (!info.exists()) {
        // A vanished file drops its cache entry.
        mPictures.erase(path);
        return unloaded();
    }
    const auto found = mPictures.find(path);
    // A hit needs an unchanged modification time and size. A cached failure counts as unloaded
    // without a retry while the file stays the same.
    if (found != mPictures.end() && found->second.modified == info.lastModified() &&
        found->second.size == info.size()) {
        found->second.lastUse = ++mUseCounter;
        if (!found->second.picture)
            return unloaded();
        return found->second.picture;
    }
    CachedPicture entry;
    entry.modified = info.lastModified();
    entry.size = info.size();
    // Loaded on this thread, so no thread is handed to load(). A failed load is cached too.
    entry.picture = ReportPicture::load(path);
    auto picture = entry.picture;
    keep(path, std::move(entry));
    if (!picture)
        return unloaded();
    return picture;
}

void ReportPainter::paintPage(QPainter& painter, const PreparedPage& page, double dotsPerInch) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // At 150 dpi the scale is 0.125, so a 1200-unit inch becomes 150 pixels.
    const double scale = dotsPerInch / layoutDpi;
    painter.scale(scale, scale);
    for (const ReportItem& item : page.items) {
        if (item.visible)
            paintItem(painter, item);
    }
    painter.restore();
}

void ReportPainter::paintItem(QPainter& painter, const ReportItem& item) {
    const QRectF box = unitsRect(item.rectMm);
    const double stroke = ReportLayout::strokeWidthMm(item);
    // Each item gets its own save/restore, so its clip, pen and brush never reach the next item.
    painter.save();
    switch (item.kind) {
    case ReportItemKind::Memo: {
        // A fully transparent fill is skipped. The text is inset by 0.5 mm (about 23.6 units), and
        // the border is drawn after the text so that it lies on top.
        if (item.fillColor.alpha() > 0)
            painter.fillRect(box, item.fillColor);
        const double padding = units(ReportLayout::memoPaddingMm);
        const QRectF textBox = box.adjusted(padding, padding, -padding, -padding);
        painter.setFont(ReportLayout::font(item.font, layoutDpi));
        painter.setPen(item.textColor);
        // Text longer than its box runs over rather than losing letters, as in the HTML and
        // RTF outputs.
        const int flags =
            int(item.alignment) | Qt::TextDontClip | (item.wordWrap ? Qt::TextWordWrap : 0);
        painter.drawText(textBox, flags, item.text);
        if (stroke > 0) {
            painter.setPen(strokePen(item));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
        }
        break;
    }
    case ReportItemKind::Picture: {
        if (item.chart) {
            // IntersectClip keeps any outer clip and stops the picture from drawing outside its
            // box. A chart is drawn from its description, before any file is looked up.
            painter.setClipRect(box, Qt::IntersectClip);
            item.chart->draw(painter, ReportLayout::fittedRect(item.chart->naturalSize(), box));
            break;
        }
        const auto picture = this->picture(item.picturePath);
        // A missing picture draws nothing; picture() has already noted it.
        if (!picture)
            break;
        painter.setClipRect(box, Qt::IntersectClip);
        picture->draw(painter, ReportLayout::fittedRect(picture->naturalSize(), box));
        break;
    }
    case ReportItemKind::Line: {
        QPen pen = strokePen(item);
        // Flat caps end the line exactly at its box's corners, from top-left to bottom-right.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(box.topLeft(), box.bottomRight());
        break;
    }
    case ReportItemKind::Frame:
        painter.setPen(strokePen(item));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        break;
    case ReportItemKind::Shape:
        // A shape is filled with fillColor and outlined only when its stroke width is positive.
        if (stroke > 0)
            painter.setPen(strokePen(item));
        else
            painter.setPen(Qt::NoPen);
        painter.setBrush(item.fillColor);
        painter.drawRect(box);
        break;
    }
    painter.restore();
}

bool ReportPainter::paintReport(const PreparedReport& report, QPagedPaintDevice& device,
                                const std::function<bool(int page)>& onPage) {
    // Every page is already there, so take and peek are the same lookup.
    const auto page = [&report](std::size_t index) {
        return index < report.pages.size() ? &report.pages[index] : nullptr;
    };
    return paintPages({page, page}, device, onPage);
}

bool ReportPainter::paintPages(const PageSource& pages, QPagedPaintDevice& device,
                               const std::function<bool(int page)>& onPage) {
    const PreparedPage* first = pages.take(0);
    // No first page: false before anything is begun.
    if (first == nullptr)
        return false;
    // The first page's paper must be set before begin; later pages set theirs before newPage.
    setPaper(device, *first);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double dotsPerInch = device.logicalDpiX();
    // Each page's pictures load while the page before is painted.
    preloadPictures(*first);
    std::size_t index = 0;
    for (const PreparedPage* page = first; page != nullptr; page = pages.take(++index)) {
        // Asked with the 0-based index before each page; false ends the painter and the run.
        if (onPage && !onPage(int(index))) {
            painter.end();
            return false;
        }
        if (index > 0) {
            setPaper(device, *page);
            if (!device.newPage()) {
                painter.end();
                return false;
            }
        }
        // Peeking never waits, so the next page's pictures load only if that page is ready.
        if (const PreparedPage* next = pages.peek(index + 1))
            preloadPictures(*next);
        painter.save();
        // A printer that keeps its printable margins puts the painter's origin inside them.
        const QPageLayout layout = device.pageLayout();
        if (layout.mode() != QPageLayout::FullPageMode)
            painter.translate(-layout.paintRectPixels(int(dotsPerInch)).topLeft());
        paintPage(painter, *page, dotsPerInch);
        painter.restore();
    }
    // False whenever mUnloadedPicture holds a path, including one noted by any earlier call on
    // this painter.
    return painter.end() && mUnloadedPicture.isEmpty();
}

QString ReportPainter::unloadedPictureMessage() const {
    if (mUnloadedPicture.isEmpty())
        return {};
    return QStringLiteral("The picture \"") + QDir::toNativeSeparators(mUnloadedPicture) +
           QStringLiteral("\" could not be loaded.");
}
