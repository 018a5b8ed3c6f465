/*
 * Turns a prepared page into an RGB32 image on white at a chosen resolution, then writes page
 * images through Qt's image writer, through giflib with a palette taken from the page's most
 * frequent colours, or through libtiff. The libtiff callbacks route all of its I/O to a QIODevice.
 * TiffWriter keeps the open handle, the page count and a failure flag in a private State. Its
 * calls go in order: construct, check isOpen, addPage once per page, then finish. Once a page
 * fails, later pages are refused, and the destructor closes a handle that finish never closed.
 */
#include "ReportImages.h"

#include "ReportPainter.h"

#include <QIODevice>
#include <QImageWriter>
#include <QPainter>

#include <gif_lib.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double mmPerInch = 25.4;
// Inches in one metre (1000 / 25.4, about 39.37), for the dots-per-metre fields of QImage.
constexpr double inchesPerMetre = 1000 / mmPerInch;

// giflib's output callback: UserData is the QIODevice handed to EGifOpen, and the count written
// (or QIODevice's -1) goes back to giflib.
int gifWrite(GifFileType* gif, const GifByteType* data, int length) {
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return int(device->write(reinterpret_cast<const char*>(data), length));
}

// libtiff reads and writes through these, so the file can be any QIODevice (a file written
// under a temporary name in particular).
QIODevice* tiffDevice(thandle_t handle) {
    return static_cast<QIODevice*>(handle);
}

// Returns the bytes read, or -1 when the device fails.
tsize_t tiffRead(thandle_t handle, tdata_t data, tsize_t size) {
    return tsize_t(tiffDevice(handle)->read(static_cast<char*>(data), size));
}

tsize_t tiffWrite(thandle_t handle, tdata_t data, tsize_t size) {
    return tsize_t(tiffDevice(handle)->write(static_cast<const char*>(data), size));
}

// Turns libtiff's SEEK_SET/CUR/END request into an absolute position. For example, offset 8 from
// SEEK_END on a 100-byte device gives 108; a negative position or a refused seek returns
// toff_t(-1).
toff_t tiffSeek(thandle_t handle, toff_t offset, int whence) {
    QIODevice* device = tiffDevice(handle);
    qint64 position = qint64(offset);
    if (whence == SEEK_CUR)
        position += device->pos();
    else if (whence == SEEK_END)
        position += device->size();
    if (position < 0 || !device->seek(position))
        return toff_t(-1);
    return toff_t(position);
}

// Does nothing, because the device belongs to the caller, who closes it.
int tiffClose(thandle_t) {
    return 0;
}

toff_t tiffSize(thandle_t handle) {
    return toff_t(tiffDevice(handle)->size());
}

// Returning 0 tells libtiff the file is not memory-mapped, so it reads through tiffRead instead.
int tiffMap(thandle_t, tdata_t*, toff_t*) {
    return 0;
}

void tiffUnmap(thandle_t, tdata_t, toff_t) {}

// The 256 most used colours of a page, similar shades taken together: a report page is a few
// flat colours (paper, text, fills, chart bars) and their anti-aliased edges, so its own
// colours come through exactly where a fixed colour cube would shift them.
QList<QRgb> pagePalette(const QImage& image) {
    // Keeps the channel sums beside the count, so a palette entry is the mean of the real shades
    // in its bin rather than the bin's corner.
    struct Bin {
        qint64 count = 0;
        qint64 red = 0;
        qint64 green = 0;
        qint64 blue = 0;
    };
    // 32768 bins, 5 bits per channel. Pixel (200, 100, 50) gives 25, 12 and 6, so index
    // (25<<10)|(12<<5)|6 = 25990.
    std::vector<Bin> bins(1 << 15);
    // Converted so that every scan line is QRgb words, whatever the input format.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = line[x];
            Bin& bin = bins[std::size_t(((qRed(pixel) >> 3) << 10) | ((qGreen(pixel) >> 3) << 5) |
                                        (qBlue(pixel) >> 3))];
            ++bin.count;
            bin.red += qRed(pixel);
            bin.green += qGreen(pixel);
            bin.blue += qBlue(pixel);
        }
    }
    std::vector<const Bin*> used;
    for (const Bin& bin : bins) {
        if (bin.count > 0)
            used.push_back(&bin);
    }
    // At most 256 entries. partial_sort orders only that prefix, by pixel count descending; the
    // order among equal counts is unspecified.
    const auto kept = std::min<std::size_t>(used.size(), 256);
    std::partial_sort(used.begin(), used.begin() + std::ptrdiff_t(kept), used.end(),
                      [](const Bin* a, const Bin* b) { return a->count > b->count; });
    QList<QRgb> palette;
    for (std::size_t index = 0; index < kept; ++index) {
        const Bin& bin = *used[index];
        // Integer means: a bin holding (200,100,50) and (207,103,55) gives (203,101,52).
        palette << qRgb(int(bin.red / bin.count), int(bin.green / bin.count),
                        int(bin.blue / bin.count));
    }
    // An image with no pixels still gets a one-entry table to convert with.
    if (palette.isEmpty())
        palette << qRgb(255, 255, 255);
    return palette;
}

} // namespace

namespace ReportImages {

// An A4 page (210 × 297 mm) at 150 dpi gives 1240 × 1754 pixels, with 5906 dots per metre
// recorded. The fill is needed because a new QImage's pixels are uninitialised.
QImage pageImage(ReportPainter& painter, const PreparedPage& page, double resolution) {
    const QSize pixels(int(std::lround(page.sizeMm.width() / mmPerInch * resolution)),
                       int(std::lround(page.sizeMm.height() / mmPerInch * resolution)));
    QImage image(pixels, QImage::Format_RGB32);
    const int dotsPerMetre = int(std::lround(resolution * inchesPerMetre));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter imagePainter(&image);
    painter.paintPage(imagePainter, page, resolution);
    return image;
}

bool writeQtImage(const QImage& image, const char* format, QIODevice& device) {
    QImageWriter writer(&device, format);
    // Quality 90 applies only to JPG in either case; other formats keep the writer's defaults.
    if (qstrcmp(format, "JPG") == 0 || qstrcmp(format, "jpg") == 0)
        writer.setQuality(90);
    return writer.write(image);
}

bool writeGif(const QImage& image, QIODevice& device) {
    // The page's own colours, nearest match for the rest, no dithering: text stays sharp.
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, pagePalette(image),
                                                 Qt::ThresholdDither | Qt::AvoidDither);
    // Rounds the table size up to a power of two, at least 2 (37 colours give 64), since a GIF
    // colour map has a power-of-two size. Unused slots stay black.
    QList<QRgb> colours = indexed.colorTable();
    int colourCount = 2;
    while (colourCount < colours.size())
        colourCount *= 2;
    if (colourCount > 256 || indexed.isNull())
        return false;
    std::vector<GifColorType> palette(std::size_t(colourCount), GifColorType{0, 0, 0});
    for (qsizetype index = 0; index < colours.size(); ++index)
        palette[std::size_t(index)] =
            GifColorType{GifByteType(qRed(colours[index])), GifByteType(qGreen(colours[index])),
                         GifByteType(qBlue(colours[index]))};
    ColorMapObject* map = GifMakeMapObject(colourCount, palette.data());
    if (!map)
        return false;
    int error = 0;
    // On failure nothing owns the map yet, so it is freed here.
    GifFileType* gif = EGifOpen(&device, gifWrite, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return false;
    }
    const int width = indexed.width();
    const int height = indexed.height();
    // The global colour map goes in the screen descriptor (GifBitSize(64) is 6). The image covers
    // the whole screen, is not interlaced and has no local map.
    bool ok = EGifPutScreenDesc(gif, width, height, GifBitSize(colourCount), 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    // Each scan line is copied into a writable buffer of exactly width bytes, because Qt's lines
    // are const and may be padded.
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    for (int y = 0; ok && y < height; ++y) {
        const uchar* line = indexed.constScanLine(y);
        std::copy(line, line + width, row.begin());
        ok = EGifPutLine(gif, row.data(), width) == GIF_OK;
    }
    // The file is closed even after a failure, so giflib frees it; the result needs both the close
    // and every earlier step to succeed.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    return ok;
}

struct TiffWriter::State {
    TIFF* tiff = nullptr;
    int pageCount = 0;
    int pagesWritten = 0;
    bool failed = false;
};

// The name "report" only appears in libtiff's messages. A failed open leaves tiff null, which is
// what isOpen reports.
TiffWriter::TiffWriter(QIODevice& device, int pageCount) : mState(std::make_unique<State>()) {
    mState->pageCount = pageCount;
    mState->tiff = TIFFClientOpen("report", "w", &device, tiffRead, tiffWrite, tiffSeek, tiffClose,
                                  tiffSize, tiffMap, tiffUnmap);
}

TiffWriter::~TiffWriter() {
    if (mState->tiff)
        TIFFClose(mState->tiff);
}

bool TiffWriter::isOpen() const {
    return mState->tiff != nullptr;
}

// RGB888 matches the tags: 3 contiguous 8-bit samples per pixel. LZW is used when the build has
// it, otherwise no compression, and the horizontal predictor is set only with LZW. PAGENUMBER
// records the 0-based index and the total. The scan lines go out top to bottom, and
// TIFFWriteDirectory closes this page so that the next call starts a new one.
bool TiffWriter::addPage(const QImage& image, double resolution) {
    TIFF* tiff = mState->tiff;
    if (!tiff || mState->failed)
        return false;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto width = uint32_t(rgb.width());
    const auto height = uint32_t(rgb.height());
    const uint16_t compression =
        TIFFIsCODECConfigured(COMPRESSION_LZW) ? COMPRESSION_LZW : COMPRESSION_NONE;
    const auto page = uint16_t(mState->pagesWritten);
    const auto pages = uint16_t(mState->pageCount);
    bool ok = TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE) &&
              TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width) &&
              TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height) &&
              TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8)) &&
              TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3)) &&
              TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
              TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression) &&
              TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0)) &&
              TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(resolution)) &&
              TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(resolution)) &&
              TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
              TIFFSetField(tiff, TIFFTAG_PAGENUMBER, page, pages);
    if (ok && compression == COMPRESSION_LZW)
        ok = TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    for (uint32_t y = 0; ok && y < height; ++y) {
        // libtiff takes a non-const buffer but only reads it.
        ok = TIFFWriteScanline(tiff, const_cast<uchar*>(rgb.constScanLine(int(y))), y, 0) == 1;
    }
    ok = ok && TIFFWriteDirectory(tiff);
    // A failure is sticky: every later addPage returns false at the top.
    mState->failed = !ok;
    ++mState->pagesWritten;
    return ok;
}

// Clears the handle so the destructor does not close it again, and a second finish returns false.
// Success needs the flush to work, no page to have failed and at least one page written.
bool TiffWriter::finish() {
    if (!mState->tiff)
        return false;
    const bool flushed = TIFFFlush(mState->tiff) == 1;
    TIFFClose(mState->tiff);
    mState->tiff = nullptr;
    return flushed && !mState->failed && mState->pagesWritten > 0;
}

} // namespace ReportImages
