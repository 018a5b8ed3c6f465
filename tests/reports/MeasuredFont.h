#pragma once
// The ink counted under a text and the room it takes depend on the font: tests that measure
// texts draw them in DejaVu Sans from the build's packages (fonts-dejavu-core), loaded from
// its files, so that they measure the same on every machine whatever its other fonts.

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace reporttest {

inline const QString MeasuredFamily = QStringLiteral("DejaVu Sans");

// Loads the family once; fails, saying what to install, when its files are missing.
inline ::testing::AssertionResult measuredFontLoaded() {
    static const bool loaded = [] {
        bool all = true;
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                 "DejaVuSans-BoldOblique.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(
                QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(file));
            all = all && id >= 0 &&
                  QFontDatabase::applicationFontFamilies(id).contains(MeasuredFamily);
        }
        return all && QFontInfo(QFont(MeasuredFamily)).family() == MeasuredFamily;
    }();
    if (loaded) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "DejaVu Sans is missing: install fonts-dejavu-core (scripts/install-deps)";
}

} // namespace reporttest
