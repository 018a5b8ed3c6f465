#include "KeyFilters.h"

#include "QfnShared.h"

#include <cmath>

namespace {

bool isDigit(QChar key) {
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

bool isFileSyntax(QChar key) {
    return key == QLatin1Char('=') || key == QLatin1Char('[') || key == QLatin1Char(']');
}

} // namespace

bool keyAccepted(KeyFilter filter, QChar key) {
    switch (filter) {
    case KeyFilter::Number:
        return key == Backspace || key == QLatin1Char('-') || isDigit(key) ||
               decimalSeparator().contains(key) || thousandSeparator().contains(key);
    case KeyFilter::Text:
        return !isFileSyntax(key);
    case KeyFilter::List:
        return key != Backspace;
    case KeyFilter::Digits:
        return key == Backspace || isDigit(key);
    case KeyFilter::Telephone:
        return key == Backspace || key == QLatin1Char('-') || isDigit(key);
    }
    return false;
}

QString pastedText(KeyFilter filter, const QString& text) {
    if (filter == KeyFilter::Number) {
        const double value = ParseReal(text, 0, std::nan(""));
        return std::isnan(value) ? QStringLiteral("0") : text.trimmed();
    }
    QString kept;
    for (const QChar c : text) {
        if (c != Backspace && keyAccepted(filter, c)) {
            kept += c;
        }
    }
    return kept;
}
