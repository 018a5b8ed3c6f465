#include "StylePictures.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

QImage imageOf(const QIcon& icon, int size, QIcon::State state) {
    return icon.pixmap(QSize(size, size), QIcon::Normal, state).toImage();
}

// Without a desktop icon theme (the tests' platform has none) the style shows its own
// pictures: the ones taken directly must be exactly those, at every size and state painted.
TEST(StylePictures, AreTheStylesOwnPicturesAtEachSizeAndState) {
    QStyle& style = *QApplication::style();
    ASSERT_TRUE(QIcon::themeName().isEmpty() || !QIcon::hasThemeIcon("text-x-generic"));
    const struct {
        StylePicture picture;
        QStyle::StandardPixmap standard;
    } cases[] = {
        {StylePicture::File, QStyle::SP_FileIcon},
        {StylePicture::OpenFile, QStyle::SP_DialogOpenButton},
        {StylePicture::DetailedView, QStyle::SP_FileDialogDetailedView},
        {StylePicture::HardDrive, QStyle::SP_DriveHDIcon},
        {StylePicture::Folder, QStyle::SP_DirIcon},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.picture));
        const QIcon taken = stylePicture(c.picture, style);
        const QIcon standard = style.standardIcon(c.standard);
        ASSERT_FALSE(taken.isNull());
        for (const int size : {16, 32}) {
            for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                const QImage image = imageOf(taken, size, state);
                EXPECT_FALSE(image.isNull()) << size;
                EXPECT_EQ(image, imageOf(standard, size, state)) << size << " " << state;
            }
        }
    }
    // A folder opens: its two states differ.
    const QIcon folder = stylePicture(StylePicture::Folder, style);
    EXPECT_NE(imageOf(folder, 16, QIcon::Off), imageOf(folder, 16, QIcon::On));
}

} // namespace
