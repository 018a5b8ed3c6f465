#include "ProjectFileEncoding.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Characters of the bytes 0x80..0x9F. The five bytes Windows leaves undefined map to
// the C1 control of the same value, so every byte survives a decode and encode.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<char> windows1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(static_cast<std::uint8_t>(c));
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) {
            return static_cast<char>(static_cast<std::uint8_t>(0x80 + i));
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> EncodeWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const auto byte = windows1252Byte(c.unicode());
        if (!byte) {
            return std::nullopt;
        }
        bytes.append(*byte);
    }
    return bytes;
}

QString DecodeWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const auto byte = static_cast<std::uint8_t>(b);
        *out++ = byte >= 0x80 && byte <= 0x9F ? QChar(kHighControls[byte - 0x80])
                                              : QChar(static_cast<char16_t>(byte));
    }
    return text;
}

QByteArray EncodeProjectFileText(const QString& text) {
    // Windows-1252 bytes that happen to form valid UTF-8 ("Ã©" is C3 A9) would be read
    // back as UTF-8 and change the text; UTF-8 itself reads back unchanged.
    if (auto bytes = EncodeWindows1252(text); bytes && DecodeProjectFileText(*bytes) == text) {
        return *bytes;
    }
    return text.toUtf8();
}

QString DecodeProjectFileText(const QByteArray& bytes) {
    const bool hasHighByte =
        std::any_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) != 0; });
    if (!hasHighByte) {
        return QString::fromLatin1(bytes); // ASCII reads the same in every encoding
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        return text;
    }
    return DecodeWindows1252(bytes);
}
