#pragma once
// Text encoding of project files. Files are Windows-1252 as older versions wrote them;
// a project whose texts do not fit that code page is written as UTF-8 instead, so no
// character a user typed is ever replaced.

#include <QByteArray>
#include <QString>

#include <optional>

// The text in Windows-1252, or nothing when a character has no byte there.
std::optional<QByteArray> EncodeWindows1252(const QString& text);
QString DecodeWindows1252(const QByteArray& bytes);

// Windows-1252 when every character fits and the bytes read back as the same text,
// UTF-8 otherwise.
QByteArray EncodeProjectFileText(const QString& text);
// UTF-8 when the bytes are valid UTF-8 and hold a non-ASCII byte, else Windows-1252.
QString DecodeProjectFileText(const QByteArray& bytes);
