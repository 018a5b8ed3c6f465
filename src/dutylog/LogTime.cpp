#include "LogTime.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr std::int64_t MsPerSecond = 1000;
constexpr std::int64_t MsPerDay = 86'400'000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Days since 1970-01-01 of a Gregorian date (H. Hinnant's days_from_civil).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

bool leapYear(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned daysInMonth(std::int64_t y, unsigned m) {
    static constexpr std::array<unsigned, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

// Reads the text left to right; every read fails once one has failed.
class Scanner {
public:
    explicit Scanner(std::string_view text) : mText(text) {}

    // Between min and max digits as a number.
    unsigned digits(std::size_t min, std::size_t max) {
        unsigned value = 0;
        std::size_t n = 0;
        while (mOk && n < max && mPos < mText.size() && isDigit(mText[mPos])) {
            value = value * 10 + static_cast<unsigned>(mText[mPos++] - '0');
            ++n;
        }
        mOk = mOk && n >= min;
        return value;
    }
    // The digits after a decimal dot as milliseconds; digits finer than those are dropped.
    unsigned fraction() {
        unsigned ms = 0;
        unsigned scale = 100;
        std::size_t n = 0;
        while (mOk && mPos < mText.size() && isDigit(mText[mPos])) {
            ms += static_cast<unsigned>(mText[mPos++] - '0') * scale;
            scale /= 10;
            ++n;
        }
        mOk = mOk && n > 0;
        return ms;
    }
    void expect(char c) { mOk = mOk && mPos < mText.size() && mText[mPos++] == c; }
    bool next(char c) const { return mOk && mPos < mText.size() && mText[mPos] == c; }
    bool atEnd() const { return mPos >= mText.size(); }
    bool ok() const { return mOk; }
    void skip() { ++mPos; }

private:
    std::string_view mText;
    std::size_t mPos = 0;
    bool mOk = true;
};

struct Clock {
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    unsigned milliseconds = 0;
};

// HH:MM[:SS[.fff]]; the fraction only where the date was ISO.
Clock readClock(Scanner& s, std::size_t hourDigits, bool fraction) {
    Clock c;
    c.hour = s.digits(hourDigits, 2);
    s.expect(':');
    c.minute = s.digits(2, 2);
    if (s.next(':')) {
        s.skip();
        c.second = s.digits(2, 2);
        if (fraction && s.next('.')) {
            s.skip();
            c.milliseconds = s.fraction();
        }
    }
    return c;
}

} // namespace

std::optional<std::int64_t> parseLogTime(std::string_view text) {
    if (text.size() < 8) {
        return std::nullopt;
    }
    Scanner s(text);
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    Clock clock;
    if (text.size() > 4 && text[4] == '-') {
        year = s.digits(4, 4);
        s.expect('-');
        month = s.digits(2, 2);
        s.expect('-');
        day = s.digits(2, 2);
        if (s.next('T') || s.next(' ')) {
            s.skip();
        } else {
            return std::nullopt;
        }
        clock = readClock(s, 2, true);
    } else {
        const unsigned first = s.digits(1, 2);
        const char mark = s.next('/') ? '/' : '.';
        s.expect(mark);
        const unsigned second = s.digits(1, 2);
        s.expect(mark);
        year = s.digits(4, 4);
        s.expect(' ');
        clock = readClock(s, 1, false);
        month = mark == '/' ? first : second;
        day = mark == '/' ? second : first;
    }
    if (!s.ok() || !s.atEnd() || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month) || clock.hour > 23 || clock.minute > 59 ||
        clock.second > 59) {
        return std::nullopt;
    }
    return daysFromCivil(year, month, day) * MsPerDay +
           ((static_cast<std::int64_t>(clock.hour) * 60 + clock.minute) * 60 + clock.second) *
               MsPerSecond +
           clock.milliseconds;
}

std::optional<std::int64_t> LogTimeReader::read(std::string_view text) {
    // "YYYY-MM-DDTHH:MM" or "YYYY-MM-DD HH:MM:SS"; any other form is read in full.
    const std::size_t size = text.size();
    const char* t = text.data();
    if ((size != 16 && size != 19) || t[4] != '-' || t[7] != '-' ||
        (t[10] != 'T' && t[10] != ' ') || t[13] != ':' || (size == 19 && t[16] != ':')) {
        return parseLogTime(text);
    }
    // Two digits as a number; 100 when either is no digit, which no range below admits.
    const auto two = [t](std::size_t i) {
        const unsigned high = static_cast<unsigned char>(t[i] - '0');
        const unsigned low = static_cast<unsigned char>(t[i + 1] - '0');
        return high < 10 && low < 10 ? high * 10 + low : 100;
    };
    std::uint64_t head = 0;
    std::uint16_t tail = 0;
    std::memcpy(&head, t, sizeof head);
    std::memcpy(&tail, t + sizeof head, sizeof tail);
    if (!mHasDate || head != mDateHead || tail != mDateTail) {
        const unsigned century = two(0);
        const unsigned yearOf = two(2);
        const unsigned month = two(5);
        const unsigned day = two(8);
        if (century > 99 || yearOf > 99 || month < 1 || month > 12 || day < 1) {
            return std::nullopt;
        }
        const std::int64_t year = century * 100 + yearOf;
        if (day > daysInMonth(year, month)) {
            return std::nullopt;
        }
        mDateHead = head;
        mDateTail = tail;
        mHasDate = true;
        mDayMs = daysFromCivil(year, month, day) * MsPerDay;
    }
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    if (size == 19 && std::endian::native == std::endian::little) {
        // "HH:MM:SS" as one word: every digit byte is 0x30..0x39 (adding 6 keeps the high
        // nibble at 3), then each pair is its first digit times ten plus its second.
        constexpr std::uint64_t Digits = 0xFFFF00FFFF00FFFF;
        constexpr std::uint64_t Zeros = 0x3030303030303030;
        std::uint64_t clock = 0;
        std::memcpy(&clock, t + 11, sizeof clock);
        if ((clock & 0xF0F0F0F0F0F0F0F0 & Digits) != (Zeros & Digits) ||
            ((clock + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0 & Digits) != (Zeros & Digits)) {
            return std::nullopt;
        }
        const std::uint64_t values = clock - Zeros;
        const std::uint64_t pairs = values * 10 + (values >> 8);
        hour = static_cast<unsigned>(pairs & 0xFF);
        minute = static_cast<unsigned>(pairs >> 24 & 0xFF);
        second = static_cast<unsigned>(pairs >> 48 & 0xFF);
    } else {
        hour = two(11);
        minute = two(14);
        second = size == 19 ? two(17) : 0;
    }
    if (hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return mDayMs + ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * MsPerSecond;
}

QString formatLogTime(std::int64_t milliseconds) {
    std::int64_t days = milliseconds / MsPerDay;
    std::int64_t rest = milliseconds % MsPerDay;
    if (rest < 0) {
        rest += MsPerDay;
        --days;
    }
    const Civil date = civilFromDays(days);
    const std::int64_t seconds = rest / MsPerSecond;
    QString text = QStringLiteral("%1-%2-%3T%4:%5:%6")
                       .arg(date.year, 4, 10, QLatin1Char('0'))
                       .arg(date.month, 2, 10, QLatin1Char('0'))
                       .arg(date.day, 2, 10, QLatin1Char('0'))
                       .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                       .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                       .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (const std::int64_t ms = rest % MsPerSecond; ms != 0) {
        text += QStringLiteral(".%1").arg(ms, 3, 10, QLatin1Char('0'));
    }
    return text;
}
