#pragma once
// Shared set-up for the project-file tests: the doubles of ProjectFileFakes.h and a
// ready project to read into.

#include "FeatureSwitches.h"
#include "ProjectFileFakes.h"
#include "ProjectFileReader.h"
#include "QfnShared.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace pftest {

// Everything a read needs, with "File Error." messages collected.
struct ReadFixture {
    explicit ReadFixture(FeatureSwitches s = standardSwitches()) : switches(std::move(s)) {
        EXPECT_TRUE(project.Create());
        EXPECT_TRUE(scratch.Create());
        setFileErrorSink([this](const QString& text) { fileErrors << text; });
    }
    ~ReadFixture() { setFileErrorSink({}); }

    bool read(const QString& path, ReadMode mode = ReadMode::Check) {
        return ReadProjectFile(path, mode, target);
    }
    // Writes text (as Latin-1 bytes) into the temporary folder and reads it.
    bool readText(const QByteArray& bytes, ReadMode mode = ReadMode::Check) {
        const QString path = dir.filePath(QStringLiteral("inline.DovrelEProj"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        return read(path, mode);
    }
    QStringList messages() const { return messagesDouble.errors + messagesDouble.confirmations; }

    FeatureSwitches switches;
    int systemCount = 0;
    TQfnEnergyProjectAnalysis project{systemCount, switches};
    TQfnEnergySystem scratch;
    FakeSettings settings;
    RecordingMessages messagesDouble;
    ProjectReadBuffer buffer;
    ProjectReadTarget target{project,  systemCount,    scratch, settings,
                             switches, messagesDouble, buffer};
    QStringList fileErrors;
    QTemporaryDir dir;
};

// One of the sample project files of tests/data/projects.
inline QString dataFile(const char* name) {
    return QDir(QStringLiteral(DOVKEL_PROJECT_FILES_DIR)).filePath(QString::fromLatin1(name));
}

// The project sections of a current-layout file, without items.
inline QByteArray currentHeader() {
    return "[FILE INFO]\r\n[POWER]\r\nHP\r\n[CURRENCY MODE]\r\n1\r\n[DIMENSION MODE]\r\n0\r\n";
}

} // namespace pftest
