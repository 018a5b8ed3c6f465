#pragma once
// Report pages as images: one picture of a page on white, written as BMP or JPG (Qt), GIF
// (giflib, a 256-colour palette) or as the pages of one TIF file (libtiff).

#include "ReportDocument.h"

#include <QImage>

#include <memory>

class QIODevice;
class ReportPainter;

namespace ReportImages {

// The resolution of every exported page image.
inline constexpr double dotsPerInch = 150;

// The page painted on white at the resolution; its size is the paper's at that resolution.
QImage pageImage(ReportPainter& painter, const PreparedPage& page, double resolution = dotsPerInch);

// The image by Qt's writer for "BMP" or "JPG" (JPG at quality 90). False when it fails.
bool writeQtImage(const QImage& image, const char* format, QIODevice& device);

// One GIF image of the page, quantised to a palette of at most 256 colours.
bool writeGif(const QImage& image, QIODevice& device);

// A multi-page TIF file: RGB pages with lossless compression, each marked as a page of the
// document with its resolution. The device must be open for reading and writing and seekable.
class TiffWriter {
public:
    TiffWriter(QIODevice& device, int pageCount);
    ~TiffWriter();
    TiffWriter(const TiffWriter&) = delete;
    TiffWriter& operator=(const TiffWriter&) = delete;

    bool isOpen() const;
    bool addPage(const QImage& image, double resolution = dotsPerInch);
    // Writes what is left; false when any page or the file failed.
    bool finish();

private:
    struct State;
    std::unique_ptr<State> mState;
};

} // namespace ReportImages
