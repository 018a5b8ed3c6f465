#pragma once
// A settings store in a temporary file, so no test touches the user's own settings.

#include "TReg.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

struct TempStore {
    QTemporaryDir dir;
    QString fileName = dir.filePath(QStringLiteral("settings.ini"));
    TReg reg{fileName, QSettings::IniFormat};

    // What the store holds under SETUP/section/name, bypassing TReg.
    QVariant raw(const QString& section, const QString& name) const {
        const QSettings s(fileName, QSettings::IniFormat);
        return s.value(QStringLiteral("SETUP/") + section + QLatin1Char('/') + name);
    }
    void setRaw(const QString& section, const QString& name, const QVariant& value) const {
        QSettings s(fileName, QSettings::IniFormat);
        s.setValue(QStringLiteral("SETUP/") + section + QLatin1Char('/') + name, value);
    }
};

} // namespace testsupport
