#pragma once
// Which characters the project window's inputs take, typed or pasted. The filters protect
// the numbers from letters and the project file from its own syntax characters ("=", "[",
// "]" in a name would break the file), so a paste obeys the same rule as typing.

#include <QChar>
#include <QString>

enum class KeyFilter {
    Number,    // numeric parameter fields: digits, "-", the user's separators, backspace
    Text,      // names and customer texts: everything but "=", "[" and "]"
    List,      // drop-down lists: everything but backspace
    Digits,    // area code and zip: digits and backspace
    Telephone, // telephone and fax: digits, "-" and backspace
    Label,     // flow-point labels: everything but "," and ";", which part the file's lists
};

inline constexpr QChar Backspace{0x08};

// The printable characters a keep-only filter (Number, Digits, Telephone) keeps, for the
// control utilities' acceptOnlyKeys; empty for the filters that drop a few keys.
QString keptKeys(KeyFilter filter);
// The characters a dropping filter (Text, List) drops; empty for the others.
QString droppedKeys(KeyFilter filter);

// True when the key reaches the control.
bool keyAccepted(KeyFilter filter, QChar key);

// What a paste puts into the control: a number field takes the text only when it is a
// number under the user's separators, else "0" (the range check then brings it into range);
// the other filters drop the characters they refuse.
QString pastedText(KeyFilter filter, const QString& text);
