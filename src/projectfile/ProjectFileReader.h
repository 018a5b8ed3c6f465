#pragma once
// Reads a project file: check mode validates the whole file and reports its first error;
// load mode stores it into the project, the read buffer and the setup.

#include "ProjectFileSettings.h"
#include "ProjectReadBuffer.h"

#include <QByteArray>
#include <QString>

class TQfnEnergyProjectAnalysis;
class TQfnEnergySystem;
class FeatureSwitches;

enum class ReadMode { Check, Load };

// How the reader speaks to the user: windows show message boxes with one OK button, the
// command line prints. "File Error." goes through ReportFileError instead.
class ProjectFileMessages {
public:
    virtual ~ProjectFileMessages() = default;
    virtual void ShowError(const QString& text) = 0;        // error message
    virtual void ShowConfirmation(const QString& text) = 0; // confirmation-style message
};

// Why a read failed without showing a message of its own.
enum class SilentFailure { None, TooManySystems, UnknownLayout, SystemSettingsRejected };

struct ProjectReadTarget {
    TQfnEnergyProjectAnalysis& project;
    int& systemCount;          // the one the project was made with
    TQfnEnergySystem& scratch; // an editing buffer that collects one item
    ProjectFileSettings& settings;
    const FeatureSwitches& switches;
    ProjectFileMessages& messages;
    ProjectReadBuffer& buffer;
    SilentFailure silentFailure = SilentFailure::None; // set by the read
};

// True when the file was read to its end without error in a recognised layout and, in
// load mode, every system took the project's settings. On failure every message has
// been shown already.
bool ReadProjectFile(const QString& path, ReadMode mode, ProjectReadTarget& target);
// The same read over the bytes of a file already in memory; ReadProjectFile ends in it.
bool ReadProjectFileBytes(const QByteArray& bytes, ReadMode mode, ProjectReadTarget& target);

// The lines of a file's text; CR LF, LF and CR each end a line.
QStringList SplitProjectFileLines(const QString& text);
