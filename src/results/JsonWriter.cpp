#include "JsonWriter.h"

#include <QtGlobal>

#include <algorithm>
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

// Room for the longest number written: a sign, 17 digits, a point and at most five zeros, or
// an exponent such as "e-308", with some to spare.
constexpr std::size_t kLongestNumber = 48;

// The shortest digits that read back as the number, laid out as QByteArray::number(number, 'g',
// QLocale::FloatingPointShortest) lays them out (decimal or exponent form, whichever is shorter,
// a two-digit exponent at least), at a fraction of its cost. Writes at o; returns the end.
char* writeShortest(char* o, double number) {
    std::array<char, 32> sci; // NOLINT: what is read of it, to_chars wrote
    const char* const sciEnd =
        std::to_chars(sci.data(), sci.data() + sci.size(), number, std::chars_format::scientific)
            .ptr;
    // "-d.ddde-XX": split into sign, digits and the decimal point's position.
    const char* p = sci.data();
    const bool negative = *p == '-';
    if (negative) {
        ++p;
    }
    std::array<char, 20> digits; // NOLINT: filled before it is read
    int digitCount = 0;
    while (*p != 'e') {
        if (*p != '.') {
            digits[static_cast<std::size_t>(digitCount++)] = *p;
        }
        ++p;
    }
    ++p; // past 'e'
    const bool negativeExponent = *p == '-';
    int exponent = 0;
    for (++p; p != sciEnd; ++p) {
        exponent = exponent * 10 + (*p - '0');
    }
    const int decpt = (negativeExponent ? -exponent : exponent) + 1; // 0.digits x 10^decpt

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
        return o;
    }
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
    return std::to_chars(o, o + 4, magnitude).ptr;
}

} // namespace

JsonWriter::JsonWriter(Sink sink) : mSink(std::move(sink)) {
    mText.resize(mSink ? kPieceSize + 1024 : kPieceSize);
}

void JsonWriter::passOn(std::size_t atLeast) {
    if (mSink && mUsed >= atLeast) {
        mSink(std::string_view(mText.data(), mUsed));
        mUsed = 0;
    }
}

// The storage is kept at its full size, the text being its first mUsed bytes, so writing a
// piece is a check of the room left and a copy.
char* JsonWriter::grow(std::size_t most) {
    if (mText.size() - mUsed < most) {
        mText.resize(std::max(2 * mText.size(), mUsed + most));
    }
    return mText.data() + mUsed;
}

void JsonWriter::shrinkTo(const char* end) {
    mUsed = static_cast<std::size_t>(end - mText.data());
}

void JsonWriter::put(std::string_view text) {
    char* const o = grow(text.size());
    std::memcpy(o, text.data(), text.size());
    shrinkTo(o + text.size());
}

void JsonWriter::indent() {
    const std::size_t blanks = 4 * mLevels.size();
    char* const o = grow(blanks);
    std::memset(o, ' ', blanks);
    shrinkTo(o + blanks);
}

// Puts the separator and indent before an array element or an object's key, at o, which has
// elementRoom() left; returns the end.
char* JsonWriter::elementStart(char* o) {
    if (mLevels.empty()) {
        return o;
    }
    Level& level = mLevels.back();
    if (!level.empty) {
        *o++ = ',';
        *o++ = '\n';
    }
    level.empty = false;
    const std::size_t blanks = 4 * mLevels.size();
    std::memset(o, ' ', blanks);
    return o + blanks;
}

std::size_t JsonWriter::elementRoom() const {
    return 2 + 4 * mLevels.size();
}

void JsonWriter::beginElement() {
    shrinkTo(elementStart(grow(elementRoom())));
}

void JsonWriter::beginContainer(char open) {
    if (!mAfterKey) {
        beginElement();
    }
    mAfterKey = false;
    const std::array<char, 2> text{open, '\n'};
    put(std::string_view(text.data(), text.size()));
    mLevels.push_back({});
}

void JsonWriter::endContainer(char close) {
    Q_ASSERT(!mLevels.empty() && !mAfterKey);
    if (!mLevels.back().empty) {
        put("\n");
    }
    mLevels.pop_back();
    indent();
    put(std::string_view(&close, 1));
    if (mLevels.empty()) {
        put("\n");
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
    // The program's own names: plain ASCII, nothing to escape.
    const std::size_t length = std::strlen(name);
    char* o = elementStart(grow(elementRoom() + length + 4));
    *o++ = '"';
    std::memcpy(o, name, length);
    o += length;
    *o++ = '"';
    *o++ = ':';
    *o++ = ' ';
    shrinkTo(o);
    mAfterKey = true;
}

void JsonWriter::value(double number) {
    char* o = grow(elementRoom() + kLongestNumber);
    if (!mAfterKey) {
        o = elementStart(o);
    }
    mAfterKey = false;
    if (!std::isfinite(number)) {
        std::memcpy(o, "null", 4);
        o += 4;
    } else if (std::trunc(number) == number && std::abs(number) <= kLargestExactWhole) {
        o = std::to_chars(o, o + kLongestNumber, static_cast<std::int64_t>(number)).ptr;
    } else {
        o = writeShortest(o, number);
    }
    shrinkTo(o);
}

void JsonWriter::value(const QString& text) {
    if (!mAfterKey) {
        beginElement();
    }
    mAfterKey = false;
    mEscaped.clear();
    mEscaped += '"';
    appendEscaped(mEscaped, text);
    mEscaped += '"';
    put(mEscaped);
}
