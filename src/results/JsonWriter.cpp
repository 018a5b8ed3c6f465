#include "JsonWriter.h"

#include <QtGlobal>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Whole numbers a double holds exactly; QJsonValue keeps them as integers.
constexpr double kLargestExactWhole = 9007199254740992.0; // 2^53

char hexDigit(unsigned value) {
    return static_cast<char>(value < 10 ? '0' + value : 'a' + value - 10);
}

void appendUnicodeEscape(std::string& out, char16_t u) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += hexDigit((u >> shift) & 0xF);
    }
}

// UTF-8, with the short escapes of JSON; a surrogate without its partner cannot be UTF-8
// and is written as \uXXXX.
void appendEscaped(std::string& out, const QString& text) {
    const auto* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = p + text.size();
    while (p != end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            switch (u) {
            case u'"':
                out += "\\\"";
                break;
            case u'\\':
                out += "\\\\";
                break;
            case u'\b':
                out += "\\b";
                break;
            case u'\f':
                out += "\\f";
                break;
            case u'\n':
                out += "\\n";
                break;
            case u'\r':
                out += "\\r";
                break;
            case u'\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20) {
                    appendUnicodeEscape(out, u);
                } else {
                    out += static_cast<char>(u);
                }
            }
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else if (!QChar::isSurrogate(u)) {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
            const char32_t c = QChar::surrogateToUcs4(u, *p++);
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            appendUnicodeEscape(out, u);
        }
    }
}

// Pieces of this size go to the sink: the text is never held whole.
constexpr std::size_t kPieceSize = 64 * 1024;

// The shortest digits that read back as the number, laid out as QByteArray::number(number, 'g',
// QLocale::FloatingPointShortest) lays them out (decimal or exponent form, whichever is shorter,
// a two-digit exponent at least), at a fraction of its cost.
void appendShortest(std::string& out, double number) {
    std::array<char, 32> sci{};
    const char* const sciEnd =
        std::to_chars(sci.data(), sci.data() + sci.size(), number, std::chars_format::scientific)
            .ptr;
    // "-d.ddde-XX": split into sign, digits and the decimal point's position.
    const char* p = sci.data();
    const bool negative = *p == '-';
    if (negative) {
        ++p;
    }
    std::array<char, 20> digits{};
    int digitCount = 0;
    while (p != sciEnd && *p != 'e') {
        if (*p != '.') {
            digits[static_cast<std::size_t>(digitCount++)] = *p;
        }
        ++p;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), sciEnd, exponent);
    const int decpt = exponent + 1; // the number is 0.digits x 10^decpt

    // The exponent form adds "e", its sign and two digits; the decimal form drops the point
    // when nothing follows it.
    int bias = 4;
    if (digitCount <= decpt && digitCount > 1) {
        ++bias;
    } else if (digitCount == 1 && decpt <= 0) {
        --bias;
    }
    const bool useDecimal = decpt <= 0            ? 1 - decpt <= bias
                            : decpt <= digitCount ? 0 <= bias
                                                  : decpt <= digitCount + bias;
    std::array<char, 40> text{};
    char* o = text.data();
    if (negative) {
        *o++ = '-';
    }
    const auto copy = [&o](const char* from, int count) {
        std::memcpy(o, from, static_cast<std::size_t>(count));
        o += count;
    };
    const auto zeros = [&o](int count) {
        std::memset(o, '0', static_cast<std::size_t>(count));
        o += count;
    };
    if (useDecimal) {
        if (decpt <= 0) {
            *o++ = '0';
            *o++ = '.';
            zeros(-decpt);
            copy(digits.data(), digitCount);
        } else if (decpt >= digitCount) {
            copy(digits.data(), digitCount);
            zeros(decpt - digitCount);
        } else {
            copy(digits.data(), decpt);
            *o++ = '.';
            copy(digits.data() + decpt, digitCount - decpt);
        }
    } else {
        *o++ = digits[0];
        if (digitCount > 1) {
            *o++ = '.';
            copy(digits.data() + 1, digitCount - 1);
        }
        const int x = decpt - 1;
        *o++ = 'e';
        *o++ = x < 0 ? '-' : '+';
        const int magnitude = x < 0 ? -x : x;
        if (magnitude < 10) {
            *o++ = '0';
        }
        o = std::to_chars(o, text.data() + text.size(), magnitude).ptr;
    }
    out.append(text.data(), o);
}

} // namespace

JsonWriter::JsonWriter(Sink sink) : mSink(std::move(sink)) {
    mText.reserve(mSink ? kPieceSize + 1024 : kPieceSize);
}

void JsonWriter::passOn(std::size_t atLeast) {
    if (mSink && mText.size() >= atLeast) {
        mSink(mText);
        mText.clear();
    }
}

void JsonWriter::indent() {
    mText.append(4 * mLevels.size(), ' ');
}

// Puts the separator and indent before an array element or an object's key.
void JsonWriter::beginElement() {
    if (mLevels.empty()) {
        return;
    }
    Level& level = mLevels.back();
    if (!level.empty) {
        mText += ",\n";
    }
    level.empty = false;
    indent();
}

void JsonWriter::beginContainer(char open) {
    if (!mAfterKey) {
        beginElement();
    }
    mAfterKey = false;
    mText += open;
    mText += '\n';
    mLevels.push_back({});
}

void JsonWriter::endContainer(char close) {
    Q_ASSERT(!mLevels.empty() && !mAfterKey);
    if (!mLevels.back().empty) {
        mText += '\n';
    }
    mLevels.pop_back();
    indent();
    mText += close;
    if (mLevels.empty()) {
        mText += '\n';
        passOn(1);
    } else {
        passOn(kPieceSize);
    }
}

void JsonWriter::beginObject() {
    beginContainer('{');
}

void JsonWriter::endObject() {
    endContainer('}');
}

void JsonWriter::beginArray() {
    beginContainer('[');
}

void JsonWriter::endArray() {
    endContainer(']');
}

void JsonWriter::key(const char* name) {
    Q_ASSERT(!mLevels.empty() && !mAfterKey);
    Level& level = mLevels.back();
    Q_ASSERT(level.lastKey == nullptr || std::strcmp(level.lastKey, name) < 0);
    level.lastKey = name;
    beginElement();
    mText += '"';
    mText += name; // the program's own names: plain ASCII, nothing to escape
    mText += "\": ";
    mAfterKey = true;
}

void JsonWriter::value(double number) {
    if (!mAfterKey) {
        beginElement();
    }
    mAfterKey = false;
    if (!std::isfinite(number)) {
        mText += "null";
    } else if (std::trunc(number) == number && std::abs(number) <= kLargestExactWhole) {
        std::array<char, 24> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                       static_cast<std::int64_t>(number))
                             .ptr;
        mText.append(digits.data(), end);
    } else {
        appendShortest(mText, number);
    }
}

void JsonWriter::value(const QString& text) {
    if (!mAfterKey) {
        beginElement();
    }
    mAfterKey = false;
    mText += '"';
    appendEscaped(mText, text);
    mText += '"';
}
