#include "ReportPainter.h"

#include "RegularFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QThread>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Every page is laid out in units of this resolution and scaled to the device, so text breaks
// the same way everywhere. It is the PDF writer's own resolution, where nothing is scaled.
constexpr double layoutDpi = 1200;
constexpr double mmPerInch = 25.4;
// Pictures kept loaded at once; a long report has its own chart files for every system.
constexpr std::size_t pictureCacheSize = 16;
// SVG texts are laid out at this many times their size, so small sizes keep exact metrics.
constexpr double svgTextScale = 64;

double units(double mm) {
    return mm / mmPerInch * layoutDpi;
}

QRectF unitsRect(const QRectF& mm) {
    return {units(mm.x()), units(mm.y()), units(mm.width()), units(mm.height())};
}

bool looksLikeSvg(const QString& path, const QByteArray& bytes) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg") || suffix == QLatin1String("svgz"))
        return true;
    const QByteArray head = bytes.left(512).trimmed();
    return head.startsWith("<svg") || (head.startsWith("<?xml") && head.contains("<svg"));
}

QPen strokePen(const ReportItem& item) {
    QPen pen(item.penColor, units(ReportLayout::strokeWidthMm(item)));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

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
    if (!device.setPageLayout(wanted))
        device.setPageSize(wanted.pageSize());
}

} // namespace

struct ReportPicture::SvgText {
    QTransform transform; // from the view box's units
    QPointF baseline;
    QString text;
    QFont font;
    QColor colour;
    Qt::Alignment anchor = Qt::AlignLeft;
};

namespace {

// Text attributes as SVG passes them down from group to child.
struct SvgTextStyle {
    QTransform transform;
    QString family = QStringLiteral("Sans Serif");
    double size = 16;
    int weight = 400;
    bool italic = false;
    QString fill = QStringLiteral("black");
    double fillOpacity = 1;
    QString anchor = QStringLiteral("start");
};

std::optional<QTransform> svgTransform(const QString& value) {
    // Pictures load on more than one thread.
    static thread_local const QRegularExpression part(
        QStringLiteral("\\s*(matrix|translate|scale)\\s*\\(([^)]*)\\)\\s*,?"));
    static thread_local const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    QTransform result;
    qsizetype at = 0;
    while (at < value.size()) {
        const auto match = part.match(value, at, QRegularExpression::NormalMatch,
                                      QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            return value.mid(at).trimmed().isEmpty() ? std::optional(result) : std::nullopt;
        QList<double> numbers;
        for (const QString& number : match.captured(2).split(separators, Qt::SkipEmptyParts)) {
            bool ok = false;
            numbers << number.toDouble(&ok);
            if (!ok)
                return std::nullopt;
        }
        const QString kind = match.captured(1);
        QTransform step;
        if (kind == QLatin1String("matrix") && numbers.size() == 6)
            step =
                QTransform(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]);
        else if (kind == QLatin1String("translate") && !numbers.isEmpty())
            step = QTransform::fromTranslate(numbers[0], numbers.value(1));
        else if (kind == QLatin1String("scale") && !numbers.isEmpty())
            step = QTransform::fromScale(numbers[0], numbers.value(1, numbers[0]));
        else
            return std::nullopt;
        result = step * result;
        at = match.capturedEnd();
    }
    return result;
}

// Reads the style attributes of an element into style; false for what this reader does not
// follow (clipping, masks, opacity, filters), so the SVG renderer draws the document whole.
bool applySvgStyle(const QXmlStreamAttributes& attributes, SvgTextStyle& style) {
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QStringView name = attribute.qualifiedName();
        const QString value = attribute.value().toString().trimmed();
        if (name == u"transform") {
            const auto transform = svgTransform(value);
            if (!transform)
                return false;
            style.transform = *transform * style.transform;
        } else if (name == u"font-family") {
            style.family = value;
        } else if (name == u"font-size") {
            bool ok = false;
            style.size = QString(value).remove(QStringLiteral("px")).toDouble(&ok);
            if (!ok)
                return false;
        } else if (name == u"font-weight") {
            style.weight = value == QLatin1String("bold")     ? 700
                           : value == QLatin1String("normal") ? 400
                                                              : value.toInt();
        } else if (name == u"font-style") {
            style.italic = value != QLatin1String("normal");
        } else if (name == u"fill") {
            style.fill = value;
        } else if (name == u"fill-opacity") {
            style.fillOpacity = value.toDouble();
        } else if (name == u"text-anchor") {
            style.anchor = value;
        } else if (name == u"clip-path" || name == u"mask" || name == u"opacity" ||
                   name == u"filter" || name == u"style" || name == u"display" ||
                   name == u"visibility") {
            return false;
        }
    }
    return true;
}

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The document with its text elements cut out; std::nullopt unless it holds exactly count of
// them, each without child elements.
std::optional<QByteArray> withoutTextElements(const QByteArray& svg, std::size_t count) {
    QByteArray rest;
    rest.reserve(svg.size());
    std::size_t cut = 0;
    qsizetype copied = 0;
    qsizetype at = svg.indexOf('<');
    const QByteArrayView view(svg);
    while (at >= 0) {
        const QByteArrayView tail = view.sliced(at);
        if (tail.startsWith("<!--") || tail.startsWith("<![CDATA[")) {
            const qsizetype close = svg.indexOf(tail.startsWith("<!--") ? "-->" : "]]>", at);
            if (close < 0)
                return std::nullopt;
            at = svg.indexOf('<', close);
            continue;
        }
        if (tail.size() > 5 && tail.startsWith("<text") &&
            (isXmlSpace(tail[5]) || tail[5] == '>' || tail[5] == '/')) {
            const qsizetype startEnd = svg.indexOf('>', at);
            if (startEnd < 0)
                return std::nullopt;
            qsizetype end = startEnd + 1;
            if (svg[startEnd - 1] != '/') {
                // The reader has made sure a text holds no element, so its end tag is next.
                const qsizetype close = svg.indexOf("</text", startEnd);
                const qsizetype next = svg.indexOf('<', startEnd);
                if (close < 0 || next != close)
                    return std::nullopt;
                end = svg.indexOf('>', close);
                if (end < 0)
                    return std::nullopt;
                ++end;
            }
            rest.append(view.sliced(copied, at - copied));
            copied = end;
            ++cut;
            at = svg.indexOf('<', end);
            continue;
        }
        at = svg.indexOf('<', at + 1);
    }
    if (cut != count)
        return std::nullopt;
    rest.append(view.sliced(copied));
    return rest;
}

// The document without its text elements, and the texts; std::nullopt when it holds text this
// reader does not follow (then the SVG renderer draws the document as it is).
std::optional<QByteArray> splitSvgTexts(const QByteArray& svg,
                                        std::vector<ReportPicture::SvgText>& texts) {
    QXmlStreamReader reader(svg);
    std::vector<SvgTextStyle> styles{SvgTextStyle{}};
    std::vector<QString> open; // the reader's own views last one token only
    std::vector<ReportPicture::SvgText> found;
    std::size_t textElements = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            SvgTextStyle style = styles.back();
            const bool understood = applySvgStyle(reader.attributes(), style);
            if (reader.name() == u"text") {
                ++textElements;
                const bool inGroups = std::all_of(open.begin(), open.end(), [](const QString& tag) {
                    return tag == u"svg" || tag == u"g";
                });
                if (!understood || !inGroups)
                    return std::nullopt;
                const auto attributes = reader.attributes();
                const bool preserve = attributes.value(QStringLiteral("xml:space")) == u"preserve";
                QString text;
                while (!reader.atEnd()) {
                    reader.readNext();
                    if (reader.isStartElement())
                        return std::nullopt; // tspan, textPath ...
                    if (reader.isEndElement())
                        break;
                    if (reader.isCharacters())
                        text += reader.text();
                }
                QColor colour(style.fill);
                if (style.fill == QLatin1String("none") || text.trimmed().isEmpty())
                    continue;
                if (!colour.isValid())
                    return std::nullopt;
                colour.setAlphaF(float(std::clamp(style.fillOpacity, 0.0, 1.0)));
                ReportFont reportFont;
                reportFont.family = style.family.split(u',').first().remove(u'\'').remove(u'"');
                QFont font = ReportLayout::font(reportFont, 72);
                font.setPixelSize(std::max(1, int(std::lround(style.size * svgTextScale))));
                font.setWeight(QFont::Weight(std::clamp(style.weight, 100, 900)));
                font.setItalic(style.italic);
                const Qt::Alignment anchor = style.anchor == QLatin1String("middle")
                                                 ? Qt::AlignHCenter
                                             : style.anchor == QLatin1String("end") ? Qt::AlignRight
                                                                                    : Qt::AlignLeft;
                found.push_back({style.transform,
                                 QPointF(attributes.value(QStringLiteral("x")).toDouble(),
                                         attributes.value(QStringLiteral("y")).toDouble()),
                                 preserve ? text : text.simplified(), font, colour, anchor});
                continue;
            }
            if (!understood && reader.name() == u"g")
                return std::nullopt;
            styles.push_back(style);
            open.push_back(reader.name().toString());
        } else if (reader.isEndElement()) {
            styles.pop_back();
            open.pop_back();
        }
    }
    if (reader.hasError())
        return std::nullopt;
    // Cut out of the bytes rather than written anew: the document is parsed once more by the
    // renderer, and writing it costs as much as reading it.
    auto rest = withoutTextElements(svg, textElements);
    if (rest)
        texts = std::move(found);
    return rest;
}

} // namespace

ReportPicture::ReportPicture() = default;
ReportPicture::~ReportPicture() = default;

std::shared_ptr<const ReportPicture> ReportPicture::load(const QString& path, QThread* user) {
    if (path.isEmpty())
        return nullptr;
    QFile file(path);
    if (!openRegularFile(file))
        return nullptr;
    std::shared_ptr<ReportPicture> picture(new ReportPicture);
    picture->mBytes = file.readAll();
    if (looksLikeSvg(path, picture->mBytes)) {
        const auto withoutTexts = splitSvgTexts(picture->mBytes, picture->mTexts);
        picture->mSvg = std::make_unique<QSvgRenderer>(withoutTexts.value_or(picture->mBytes));
        if (!picture->mSvg->isValid() || picture->naturalSize().isEmpty())
            return nullptr;
        picture->mViewBox = picture->mSvg->viewBoxF();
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
    if (mTexts.empty() || mViewBox.isEmpty())
        return;
    // The view box mapped onto the target as the renderer maps it.
    const QTransform view = QTransform::fromTranslate(-mViewBox.x(), -mViewBox.y()) *
                            QTransform::fromScale(target.width() / mViewBox.width(),
                                                  target.height() / mViewBox.height()) *
                            QTransform::fromTranslate(target.x(), target.y());
    for (const SvgText& text : mTexts) {
        painter.save();
        painter.setTransform(QTransform::fromScale(1 / svgTextScale, 1 / svgTextScale) *
                                 text.transform * view,
                             true);
        painter.setFont(text.font);
        painter.setPen(text.colour);
        QPointF at = text.baseline * svgTextScale;
        if (text.anchor != Qt::AlignLeft) {
            const double width = QFontMetricsF(text.font).horizontalAdvance(text.text);
            at.rx() -= text.anchor == Qt::AlignRight ? width : width / 2;
        }
        painter.drawText(at, text.text);
        painter.restore();
    }
}

QImage ReportPicture::toImage(const QSize& pixels) const {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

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
    font.setPixelSize(std::max(1, int(std::lround(reportFont.pointSize * dotsPerInch / 72))));
    font.setBold(reportFont.bold);
    font.setItalic(reportFont.italic);
    font.setUnderline(reportFont.underline);
    return font;
}

ReportPainter::ReportPainter() = default;

ReportPainter::~ReportPainter() {
    takePreloaded();
}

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

void ReportPainter::takePreloaded() {
    if (!mPreloading.valid())
        return;
    mPreloadingPaths.clear();
    for (auto& [path, entry] : mPreloading.get())
        keep(path, std::move(entry));
}

void ReportPainter::preloadPictures(const PreparedPage& page) {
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
    if (mPreloadingPaths.contains(path))
        takePreloaded();
    const auto unloaded = [this, &path] {
        if (mUnloadedPicture.isEmpty())
            mUnloadedPicture = path;
        return nullptr;
    };
    const QFileInfo info(path);
    if (!info.exists()) {
        mPictures.erase(path);
        return unloaded();
    }
    const auto found = mPictures.find(path);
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
    painter.save();
    switch (item.kind) {
    case ReportItemKind::Memo: {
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
        const auto picture = this->picture(item.picturePath);
        if (!picture)
            break;
        painter.setClipRect(box, Qt::IntersectClip);
        picture->draw(painter, ReportLayout::fittedRect(picture->naturalSize(), box));
        break;
    }
    case ReportItemKind::Line: {
        QPen pen = strokePen(item);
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
    const auto page = [&report](std::size_t index) {
        return index < report.pages.size() ? &report.pages[index] : nullptr;
    };
    return paintPages({page, page}, device, onPage);
}

bool ReportPainter::paintPages(const PageSource& pages, QPagedPaintDevice& device,
                               const std::function<bool(int page)>& onPage) {
    const PreparedPage* first = pages.take(0);
    if (first == nullptr)
        return false;
    setPaper(device, *first);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double dotsPerInch = device.logicalDpiX();
    // Each page's pictures load while the page before is painted.
    preloadPictures(*first);
    std::size_t index = 0;
    for (const PreparedPage* page = first; page != nullptr; page = pages.take(++index)) {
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
    return painter.end() && mUnloadedPicture.isEmpty();
}

QString ReportPainter::unloadedPictureMessage() const {
    if (mUnloadedPicture.isEmpty())
        return {};
    return QStringLiteral("The picture \"") + QDir::toNativeSeparators(mUnloadedPicture) +
           QStringLiteral("\" could not be loaded.");
}
