/*
 * Decides what the input filters let through: keep-only filters accept their listed characters and
 * backspace, and the others accept everything but a few characters. A paste runs the same test on
 * each character, except that a number field judges the whole text at once.
 */
#include "KeyFilters.h"

#include "QfnShared.h"

#include <cmath>

namespace {

const QString kDigits = QStringLiteral("0123456789");

bool keepsOnly(KeyFilter filter) {
    return filter == KeyFilter::Number || filter == KeyFilter::Digits ||
           filter == KeyFilter::Telephone;
}

} // namespace

QString keptKeys(KeyFilter filter) {
    switch (filter) {
    case KeyFilter::Number:
        return kDigits + QLatin1Char('-') + decimalSeparator() + thousandSeparator();
    case KeyFilter::Digits:
        return kDigits;
    case KeyFilter::Telephone:
        return kDigits + QLatin1Char('-');
    case KeyFilter::Text:
    case KeyFilter::List:
    case KeyFilter::Label:
        break;
    }
    return {};
}

QString droppedKeys(KeyFilter filter) {
    switch (filter) {
    case KeyFilter::Text:
        return QStringLiteral("=[]");
    case KeyFilter::List:
        return QString(Backspace);
    case KeyFilter::Label:
        return QStringLiteral(",;");
    default:
        return {};
    }
}

bool keyAccepted(KeyFilter filter, QChar key) {
    if (keepsOnly(filter)) {
        return key == Backspace || keptKeys(filter).contains(key);
    }
    return !droppedKeys(filter).contains(key);
}

QString pastedText(KeyFilter filter, const QString& text) {
    if (filter == KeyFilter::Number) {
        const double value = ParseReal(text, 0, std::nan(""));
        // A NaN result marks a text that is not a number; otherwise the text is kept as pasted,
        // only trimmed.
        return std::isnan(value) ? QStringLiteral("0") : text.trimmed();
    }
    QString kept;
    for (const QChar c : text) {
        // Backspace is removed here because keep-only filters accept it as a key, so a telephone
        // paste of "(555) 123-4567" gives "555123-4567".
        if (c != Backspace && keyAccepted(filter, c)) {
            kept += c;
        }
    }
    return kept;
}
