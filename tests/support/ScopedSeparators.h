#pragma once
// The number separators and Qt's default locale (dates, the decimal point some fields
// accept) are process-wide and, left alone, are the machine's. A test that formats or
// parses numbers sets both for its duration and leaves them as it found them, so it gives
// the same result under any LANG.

#include "QfnShared.h"

#include <QLocale>
#include <QString>

class ScopedSeparators {
public:
    // The given separators, with the default locale of a US English machine unless told.
    ScopedSeparators(const QString& decimal, const QString& thousand,
                     const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates))
        : mDecimal(decimalSeparator()), mThousand(thousandSeparator()) {
        QLocale::setDefault(locale);
        CheckSeparators(decimal, thousand);
    }
    // The separators and default locale of a locale, e.g. "de_DE".
    explicit ScopedSeparators(const char* localeName)
        : mDecimal(decimalSeparator()), mThousand(thousandSeparator()) {
        const QLocale locale(QString::fromLatin1(localeName));
        QLocale::setDefault(locale);
        setNumberLocale(locale);
    }
    // English separators.
    ScopedSeparators() : ScopedSeparators(QStringLiteral("."), QStringLiteral(",")) {}
    ~ScopedSeparators() {
        CheckSeparators(mDecimal, mThousand);
        QLocale::setDefault(mLocale);
    }
    ScopedSeparators(const ScopedSeparators&) = delete;
    ScopedSeparators& operator=(const ScopedSeparators&) = delete;

private:
    QLocale mLocale; // the default before, taken first
    QString mDecimal;
    QString mThousand;
};
