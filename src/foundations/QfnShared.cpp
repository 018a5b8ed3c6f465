/*
 * Number and text helpers share one lazily built ProgramValues, which holds the separators, the
 * folder overrides and the file-error sink. Separators are taken from the system locale on first
 * use and replaced by CheckSeparators or setNumberLocale, which changes every later format and
 * parse. Formatting writes C-locale digits and then swaps in the separators. Parsing reads a plain
 * fixed-notation number directly with from_chars. Any other text is first rewritten to fixed
 * notation and then read by QString's own converters. The splitting helpers consume the text they
 * are given in place.
 */
#include "QfnShared.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

// The decimal point of the fixed notation of files and settings.
constexpr QLatin1String kDot(".");

struct Separators {
    QString decimal;
    QString thousand;
};

// A decimal separator that is missing or equal to the thousand separator would make
// every number ambiguous, so the program then falls back to the notation of files.
Separators checkedSeparators(const QString& decimal, const QString& thousand) {
    // Example: a locale with "," as both decimal and group separator gets "." and "," instead.
    if (decimal.isEmpty() || decimal == thousand) {
        return {kDot, QStringLiteral(",")};
    }
    return {decimal, thousand};
}

// Empty folder strings mean "use the default"; the separators come from the system locale when the
// values are first built.
struct ProgramValues {
    Separators separators =
        checkedSeparators(QLocale::system().decimalPoint(), QLocale::system().groupSeparator());
    QString tempFolder;
    QString programFolder;
    FileErrorSink fileErrorSink;
};

// Built on first call, so the system locale is read only when a helper first needs it.
ProgramValues& programValues() {
    static ProgramValues values;
    return values;
}

QString withoutTrailingSeparator(QString folder) {
    // Repeated separators all go, so "C:/tmp//" becomes "C:/tmp".
    while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) {
        folder.chop(1);
    }
    return folder;
}

// Blanks go from the ends of text, but not from an end that starts the separator, so
// that a blank separator survives trimming.
void trimKeepingSeparator(QString& text, const QString& separator) {
    const bool keepFront = !separator.isEmpty() && text.startsWith(separator);
    const bool keepBack = !separator.isEmpty() && text.endsWith(separator);
    qsizetype first = 0;
    qsizetype end = text.size();
    // Example: with separator " " and text " a,b", the leading blank is kept, so TakeItem then
    // finds an empty first item.
    while (!keepFront && first < end && text.at(first).isSpace()) {
        ++first;
    }
    while (!keepBack && end > first && text.at(end - 1).isSpace()) {
        --end;
    }
    text = text.mid(first, end - first);
}

// Writes x with the given separators; the digits always come from the C locale so that
// only the separators differ between the user's and the fixed notation.
QString formatWithSeparators(double x, int decimals, const QString& decimal,
                             const QString& thousand) {
    // QString::number always uses the C locale, so the digits and "." are fixed here; negative
    // decimals count as 0.
    QString text = QString::number(x, 'f', std::max(decimals, 0));
    if (!std::isfinite(x)) {
        return text;
    }
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) {
        text.remove(0, 1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString result = point < 0 ? text : text.left(point);
    if (!thousand.isEmpty()) {
        // Groups are inserted from the right every three digits: "1234567" gets a separator at
        // index 4, then at index 1, giving "1,234,567".
        for (qsizetype i = result.size() - 3; i > 0; i -= 3) {
            result.insert(i, thousand);
        }
    }
    if (point >= 0) {
        result += decimal + text.mid(point + 1);
    }
    // A small negative value rounded to zero would otherwise read "-0.00".
    const bool nonZero = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= QLatin1Char('1') && c <= QLatin1Char('9');
    });
    // Example: -0.004 with 2 decimals formats as "-0.00"; it has no digit 1..9, so the result is
    // "0.00".
    if (negative && nonZero) {
        result.prepend(QLatin1Char('-'));
    }
    return result;
}

// The text in fixed notation, or nothing when it uses a decimal point other than the
// user's.
std::optional<QString> fixedNotationText(const QString& text, int flags) {
    // Fixed-notation text is passed on unchanged; its thousand separators are not removed.
    if ((flags & kFixedNotation) != 0) {
        return text;
    }
    const QString& decimal = programValues().separators.decimal;
    const QString withoutGroups = RemoveThousandSeparators(text);
    // With "," as decimal, a "." left after removing groups means another notation, so "1.5" is
    // refused rather than misread. Example: with "." for thousands, "1.234,5" becomes "1234,5" and
    // then "1234.5".
    if (decimal != kDot && withoutGroups.contains(kDot)) {
        return std::nullopt;
    }
    return QString(withoutGroups).replace(decimal, kDot);
}

// A plain number of the fixed notation ("-12", "0.705"): an optional minus, digits and at
// most one decimal point between digits. Files and settings hold little else, so these
// are read without the general parser; everything else goes to it.
constexpr qsizetype kPlainNumberLength = 40;
// Examples: "-12" and "0.705" pass; ".5", "5.", "-" and "1e5" do not. wholeOnly refuses any point.
// The length cap matches the buffer in parsePlainNumber.
bool isPlainNumber(QStringView text, bool wholeOnly) {
    if (text.isEmpty() || text.size() > kPlainNumberLength) {
        return false;
    }
    qsizetype i = text.front() == QLatin1Char('-') ? 1 : 0;
    bool digitBefore = false;
    bool point = false;
    bool digitAfter = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (point ? digitAfter : digitBefore) = true;
        } else if (c == QLatin1Char('.') && !point && !wholeOnly && digitBefore) {
            point = true;
        } else {
            return false;
        }
    }
    return digitBefore && point == digitAfter;
}

template <class T> std::optional<T> parsePlainNumber(QStringView text) {
    // isPlainNumber has already limited the text to at most 40 ASCII characters, so the copy fits
    // and narrowing keeps every character.
    std::array<char, kPlainNumberLength> ascii{};
    std::transform(text.begin(), text.end(), ascii.begin(),
                   [](QChar c) { return static_cast<char>(c.unicode()); });
    const char* const end = ascii.data() + text.size();
    T value{};
    const auto [rest, error] = std::from_chars(ascii.data(), end, value);
    // The whole text must be consumed. For integers an out-of-range value makes from_chars report
    // an error, which gives nothing.
    if (error != std::errc() || rest != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseDouble(const QString& text, int flags) {
    // Correctly rounded, as the general parser is.
    if ((flags & kFixedNotation) != 0 && isPlainNumber(text, false)) {
        return parsePlainNumber<double>(text);
    }
    const auto fixed = fixedNotationText(text, flags);
    if (!fixed) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = fixed->toDouble(&ok);
    // toDouble accepts "inf" and "nan", which no user or file means as a number.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> parseInteger(const QString& text, int flags) {
    if ((flags & kFixedNotation) != 0 && isPlainNumber(text, true)) {
        return parsePlainNumber<std::int64_t>(text);
    }
    const auto fixed = fixedNotationText(text, flags);
    if (!fixed) {
        return std::nullopt;
    }
    bool ok = false;
    // toLongLong sets ok to false for values beyond 64 bits as well as for non-numbers.
    const qlonglong value = fixed->toLongLong(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

std::int64_t magnitude(int value) {
    // Negating in 64 bits lets INT_MIN become 2147483648 without overflow.
    return value < 0 ? -static_cast<std::int64_t>(value) : value;
}

int clampToInt(std::int64_t value) {
    // Brings the 64-bit result back into int range: 2147483648 becomes INT_MAX.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

// --- Text ---

void AppendWithSeparator(QString& text, const QString& item, const QString& separator) {
    if (!text.isEmpty()) {
        text += separator;
    }
    text += item;
}

void SplitLeft(QString& text, int count, QString& head) {
    head.clear();
    if (text.isEmpty() || count < 1) {
        return;
    }
    // A count longer than text moves the whole text into head and leaves text empty.
    head = text.left(count);
    text.remove(0, count);
}

bool TakeItem(const QString& separator, QString& text, QString& item, bool trim) {
    item.clear();
    if (trim) {
        trimKeepingSeparator(text, separator);
    }
    // An empty separator would match everywhere and never shorten the text.
    const qsizetype position =
        separator.isEmpty() ? -1 : text.indexOf(separator, 0, Qt::CaseSensitive);
    if (position < 0) {
        return false;
    }
    const QString head = text.left(position);
    // The separator is removed with the item, so the next call starts at the following item.
    text.remove(0, position + separator.size());
    if (trim) {
        trimKeepingSeparator(text, separator);
    }
    // Example: "a , b" with separator "," and trim gives item "a" and leaves text "b".
    item = trim ? head.trimmed() : head;
    return true;
}

bool SplitText(const QString& separator, QString& text, TQfnStringArray& items, int flags) {
    items.clear();
    const bool skipEmpty = (flags & kSplitSkipEmpty) != 0;
    const auto append = [&](const QString& item) {
        if (!(skipEmpty && item.isEmpty())) {
            items.append(item);
        }
    };
    QString item;
    // Stops when text is empty or holds no further separator. Example: "a,b,,c" with "," gives
    // "a", "b" and "" and leaves "c" in text; kSplitSkipEmpty drops the "", and kSplitKeepRest
    // then appends "c".
    while (!text.isEmpty() && TakeItem(separator, text, item, (flags & kSplitTrim) != 0)) {
        append(item);
    }
    if ((flags & kSplitKeepRest) != 0) {
        append(text);
    }
    return !items.isEmpty();
}

QString RemoveExtension(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype folderEnd =
        std::max({fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')),
                  fileName.lastIndexOf(QLatin1Char(':'))});
    // A dot before the last "/", "\" or drive colon belongs to a folder name, so "dir.v2/file" is
    // unchanged while "a/b.txt" becomes "a/b".
    if (dot < 0 || dot < folderEnd) {
        return fileName;
    }
    return fileName.left(dot);
}

std::uint16_t BoolToWord(bool b) {
    return b ? 1 : 0;
}

bool WordToBool(std::uint16_t w) {
    return w != 0;
}

// --- Whole numbers ---

// 64-bit arithmetic: |INT_MIN| and rounding up near INT_MAX do not fit an int.
int RoundUpToStep(int value, std::uint8_t step, int limit) {
    // The sign is dropped. Example: value -7 with step 5 gives 7, rounded up to 10, then capped at
    // |limit|.
    std::int64_t v = magnitude(value);
    if (step != 0 && v % step != 0) {
        v += step - v % step;
    }
    return clampToInt(std::min(v, magnitude(limit)));
}

int RoundDownToStep(int value, std::uint8_t step, int limit) {
    std::int64_t v = magnitude(value);
    if (step != 0) {
        // Example: 17 with step 5 becomes 15; with limit 20 it is then raised to 20.
        v -= v % step;
    }
    return clampToInt(std::max(v, magnitude(limit)));
}

// --- Numbers to text ---

QString FormatNumber(int width, int decimals, int flags, double x) {
    // The separators are read on every call, so a later CheckSeparators changes the output of
    // later calls.
    const Separators& user = programValues().separators;
    const QString text = (flags & kFixedNotation) != 0
                             ? formatWithSeparators(x, decimals, kDot, QString())
                             : formatWithSeparators(x, decimals, user.decimal, user.thousand);
    // rightJustified pads but never truncates, so text wider than width comes out whole.
    return text.rightJustified(std::max(width, 0), QLatin1Char(' '));
}

QString FormatNumber(int width, int decimals, int flags, float x) {
    return FormatNumber(width, decimals, flags, static_cast<double>(x));
}

QString formatNumberWith(double x, int decimals, const QString& decimal, const QString& thousand) {
    return formatWithSeparators(x, decimals, decimal, thousand);
}

QString FormatInteger(std::int32_t value, int width, int flags) {
    // Every int32 value is exact in a double, so with 0 decimals the digits are unchanged.
    return FormatNumber(width, 0, flags, static_cast<double>(value));
}

QString FormatInteger(std::uint16_t value, int width, int flags) {
    return FormatInteger(static_cast<std::int32_t>(value), width, flags);
}

QString FormatInteger(std::uint8_t value, int width, int flags) {
    return FormatInteger(static_cast<std::int32_t>(value), width, flags);
}

// --- Text to numbers ---

double ParseReal(const QString& text, int flags, double defaultValue) {
    return parseDouble(text, flags).value_or(defaultValue);
}

float ParseSingle(const QString& text, int flags, float defaultValue) {
    const auto value = parseDouble(text, flags);
    // Values beyond the float range give the default instead of becoming infinity.
    if (!value || std::abs(*value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return defaultValue;
    }
    return static_cast<float>(*value);
}

std::int32_t ParseInteger(const QString& text, std::int32_t defaultValue, int flags) {
    const auto value = parseInteger(text, flags);
    // Example: "3000000000" parses as a 64-bit value but exceeds int32, so the default is
    // returned.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return defaultValue;
    }
    return static_cast<std::int32_t>(*value);
}

std::int64_t ParseInteger64(const QString& text, std::int32_t defaultValue, int flags) {
    return parseInteger(text, flags).value_or(defaultValue);
}

std::int32_t ParseWordDefault(const QString& text, std::uint16_t defaultValue, int flags) {
    // Only the default is 16 bits wide: "70000" returns 70000.
    return ParseInteger(text, defaultValue, flags);
}

QString RemoveThousandSeparators(const QString& text) {
    const QString& thousand = programValues().separators.thousand;
    // Every occurrence is removed wherever it stands, not only between digit groups.
    return thousand.isEmpty() ? text : QString(text).remove(thousand);
}

QString DotDecimalText(const QString& text) {
    // Example under "," decimal and "." thousands: "1.234,5" becomes "1234.5".
    return RemoveThousandSeparators(text).replace(programValues().separators.decimal, kDot);
}

// --- Program-wide values ---

void CheckSeparators() {
    const QLocale system = QLocale::system();
    CheckSeparators(system.decimalPoint(), system.groupSeparator());
}

void CheckSeparators(const QString& decimal, const QString& thousand) {
    programValues().separators = checkedSeparators(decimal, thousand);
}

void setNumberLocale(const QLocale& locale) {
    CheckSeparators(locale.decimalPoint(), locale.groupSeparator());
}

QString decimalSeparator() {
    return programValues().separators.decimal;
}

QString thousandSeparator() {
    return programValues().separators.thousand;
}

QString TempFolder() {
    const QString& folder = programValues().tempFolder;
    // The system folder is asked for again on each call while no override is set.
    return folder.isEmpty() ? withoutTrailingSeparator(QDir::tempPath()) : folder;
}

QString ProgramFolder() {
    const QString& folder = programValues().programFolder;
    if (!folder.isEmpty()) {
        return folder;
    }
    // applicationDirPath warns and answers nothing before the application object exists.
    return QCoreApplication::instance() != nullptr
               ? withoutTrailingSeparator(QCoreApplication::applicationDirPath())
               : QString();
}

void setTempFolder(const QString& folder) {
    programValues().tempFolder = withoutTrailingSeparator(folder);
}

void setProgramFolder(const QString& folder) {
    programValues().programFolder = withoutTrailingSeparator(folder);
}

// --- Files ---

QString BuildFileFilter(const QString& description, const TQfnStringArray& extensions) {
    QString patterns;
    for (const QString& extension : extensions) {
        // Empty extensions are skipped: {"txt", "", "csv"} gives "*.txt *.csv".
        if (!extension.isEmpty()) {
            AppendWithSeparator(patterns, QStringLiteral("*.") + extension, QStringLiteral(" "));
        }
    }
    if (patterns.isEmpty()) {
        return {};
    }
    QString filter = description;
    if (!filter.isEmpty()) {
        filter += QLatin1Char(' ');
    }
    // Example: description "Text" with {"txt", "csv"} gives "Text (*.txt *.csv)".
    return filter + QLatin1Char('(') + patterns + QLatin1Char(')');
}

void setFileErrorSink(FileErrorSink sink) {
    programValues().fileErrorSink = std::move(sink);
}

bool ReportFileError(int ioResult) {
    // A result of 0 means the operation succeeded, so nothing is reported.
    if (ioResult == 0) {
        return false;
    }
    const QString text = QStringLiteral("File Error.");
    // An empty std::function tests false, so the stderr line is written only when no sink is
    // installed.
    if (const FileErrorSink& sink = programValues().fileErrorSink) {
        sink(text);
    } else {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    }
    return true;
}
