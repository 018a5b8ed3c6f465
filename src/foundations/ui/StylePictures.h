#pragma once
// The style's own pictures for the main window's toolbar and the systems tree, taken
// without the desktop's icon theme. QStyle::standardIcon searches the theme first, and
// reading the theme's index alone costs the start-up more than building the main window;
// these are the pictures the style falls back to when the theme has none. Each is read
// when it is first painted, at the size painted.

#include <QIcon>

class QStyle;

enum class StylePicture { File, OpenFile, DetailedView, HardDrive, Folder };

QIcon stylePicture(StylePicture picture, const QStyle& style);
