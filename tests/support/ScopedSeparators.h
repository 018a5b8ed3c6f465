#pragma once
// The number separators are process-wide; a test sets its own for its duration and
// leaves them as it found them.

#include "QfnShared.h"

#include <QLocale>
#include <QString>

class ScopedSeparators {
public:
    ScopedSeparators(const QString& decimal, const QString& thousand)
        : mDecimal(decimalSeparator()), mThousand(thousandSeparator()) {
        CheckSeparators(decimal, thousand);
    }
    // The separators of a locale, e.g. "de_DE".
    explicit ScopedSeparators(const char* localeName)
        : mDecimal(decimalSeparator()), mThousand(thousandSeparator()) {
        setNumberLocale(QLocale(QString::fromLatin1(localeName)));
    }
    // English separators.
    ScopedSeparators() : ScopedSeparators(QStringLiteral("."), QStringLiteral(",")) {}
    ~ScopedSeparators() { CheckSeparators(mDecimal, mThousand); }
    ScopedSeparators(const ScopedSeparators&) = delete;
    ScopedSeparators& operator=(const ScopedSeparators&) = delete;

private:
    QString mDecimal;
    QString mThousand;
};
