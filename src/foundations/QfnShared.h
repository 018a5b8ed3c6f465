#pragma once
// Text and number helpers of the whole program: cutting and joining text, numbers to
// text and back under the user's separators or in the fixed notation of files and
// settings, file-dialog filters and the file-error message.
// None of them raises an error: conversions fall back to their default.

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

using TQfnStringArray = QStringList;

// Flags of the number functions.
inline constexpr int kFixedNotation = 0x1; // "." decimal point, no thousand separators

// Flags of SplitText.
inline constexpr int kSplitKeepRest = 0x1;  // what follows the last separator becomes the last item
inline constexpr int kSplitSkipEmpty = 0x2; // empty items are left out
inline constexpr int kSplitTrim = 0x4;      // items are trimmed

// --- Text ---

void AppendWithSeparator(QString& text, const QString& item, const QString& separator);
// Moves the first count characters of text into head; a count below 1 or an empty
// text leaves text unchanged and head empty.
void SplitLeft(QString& text, int count, QString& head);
// Cuts the item before the first separator off text. With trim, blanks around the item
// and around the remaining text go, except blanks that are themselves the separator.
// False (item empty) when text holds no separator.
bool TakeItem(const QString& separator, QString& text, QString& item, bool trim);
// Splits text into items with the kSplit* flags. text is consumed: it ends as the part
// after the last separator found, also when kSplitKeepRest copied that part into items.
// False, with items empty, when no item was produced.
bool SplitText(const QString& separator, QString& text, TQfnStringArray& items, int flags);
QString RemoveExtension(const QString& fileName);
std::uint16_t BoolToWord(bool b);
bool WordToBool(std::uint16_t w);

// --- Whole numbers ---

// |value| rounded up to a multiple of step (step 0 leaves it), capped at |limit|.
int RoundUpToStep(int value, std::uint8_t step, int limit);
// |value| rounded down to a multiple of step (step 0 leaves it), raised to |limit|.
int RoundDownToStep(int value, std::uint8_t step, int limit);

// --- Numbers to text ---

// x with the given decimals, right-aligned in width characters (0: no padding). With
// kFixedNotation "." and no grouping; otherwise the user's decimal and thousand
// separators. Never fails: infinity and NaN come out as "inf", "-inf" and "nan".
QString FormatNumber(int width, int decimals, int flags, double x);
QString FormatNumber(int width, int decimals, int flags, float x);
// x with the given decimals and the given separators instead of the user's, for texts that
// carry their own (a display context).
QString formatNumberWith(double x, int decimals, const QString& decimal, const QString& thousand);
QString FormatInteger(std::int32_t value, int width, int flags);
QString FormatInteger(std::uint16_t value, int width, int flags);
QString FormatInteger(std::uint8_t value, int width, int flags);

// --- Text to numbers ---
// Blanks around the number are accepted. With kFixedNotation the text must be a number
// with "." as decimal point (exponent allowed); otherwise the user's thousand separators
// are dropped and the user's decimal separator is the only decimal point accepted.
// Anything else, and values that do not fit the result, give the default.

double ParseReal(const QString& text, int flags, double defaultValue);
float ParseSingle(const QString& text, int flags, float defaultValue);
std::int32_t ParseInteger(const QString& text, std::int32_t defaultValue, int flags);
std::int64_t ParseInteger64(const QString& text, std::int32_t defaultValue, int flags);
// The default is 16 bits wide; a parsed value is returned in full.
std::int32_t ParseWordDefault(const QString& text, std::uint16_t defaultValue, int flags);

QString RemoveThousandSeparators(const QString& text);
// The user's number text in the notation of the settings store: no thousand
// separators, "." as decimal point.
QString DotDecimalText(const QString& text);

// --- Program-wide values ---

// Takes the separators of the system locale. When they cannot tell a decimal point from
// a thousand separator (equal, or no decimal separator), uses "." and "," instead.
void CheckSeparators();
void CheckSeparators(const QString& decimal, const QString& thousand);
// Takes the separators of locale, by the same rule; lets tests pick a locale.
void setNumberLocale(const QLocale& locale);
QString decimalSeparator();
QString thousandSeparator();

// Folders without a trailing separator. TempFolder is the operating system's unless
// set; ProgramFolder is the folder of the program file (empty before the application
// object exists) unless set. Setting an empty folder returns to the default.
QString TempFolder();
QString ProgramFolder();
void setTempFolder(const QString& folder);
void setProgramFolder(const QString& folder);

// --- Files ---

// One file-dialog filter as Qt's dialogs take it, "description (*.a *.b)" for the non-empty
// extensions; empty when there are none. Several filters are joined by ";;".
QString BuildFileFilter(const QString& description, const TQfnStringArray& extensions);

// Receives the warning text of ReportFileError; a window installs one that shows it in a
// message box. Without one the text goes to stderr.
using FileErrorSink = std::function<void(const QString& text)>;
void setFileErrorSink(FileErrorSink sink);
// For a non-zero input/output result sends "File Error." to the sink and returns true;
// 0 returns false without a message.
bool ReportFileError(int ioResult);
