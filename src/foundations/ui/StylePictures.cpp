#include "StylePictures.h"

#include <QFile>
#include <QStyle>

#include <array>

namespace {

struct PictureFiles {
    StylePicture picture;
    QStyle::StandardPixmap standard; // when the style's images are not there
    const char* closed;              // the picture, or a closed folder
    const char* open;                // an open folder, or none
    int largest;                     // the largest size the style offers
};

constexpr std::array<PictureFiles, 5> kPictures{{
    {StylePicture::File, QStyle::SP_FileIcon, "file", nullptr, 128},
    {StylePicture::OpenFile, QStyle::SP_DialogOpenButton, "standardbutton-open", nullptr, 128},
    {StylePicture::DetailedView, QStyle::SP_FileDialogDetailedView, "viewdetailed", nullptr, 128},
    {StylePicture::HardDrive, QStyle::SP_DriveHDIcon, "harddrive", nullptr, 16},
    {StylePicture::Folder, QStyle::SP_DirIcon, "dirclosed", "diropen", 128},
}};

QString imagePath(const char* name, int size) {
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
        .arg(QLatin1String(name))
        .arg(size);
}

} // namespace

QIcon stylePicture(StylePicture picture, const QStyle& style) {
    for (const PictureFiles& files : kPictures) {
        if (files.picture != picture) {
            continue;
        }
        QIcon icon;
        for (const int size : {16, 32, 128}) {
            if (size > files.largest) {
                break;
            }
            // Given with its size, a file is only read when that size is painted.
            if (const QString closed = imagePath(files.closed, size); QFile::exists(closed)) {
                icon.addFile(closed, QSize(size, size), QIcon::Normal, QIcon::Off);
            }
            if (files.open != nullptr) {
                if (const QString open = imagePath(files.open, size); QFile::exists(open)) {
                    icon.addFile(open, QSize(size, size), QIcon::Normal, QIcon::On);
                }
            }
        }
        return icon.isNull() ? style.standardIcon(files.standard) : icon;
    }
    return {};
}
