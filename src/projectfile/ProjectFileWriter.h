#pragma once
// Writes the open project to a project file.

#include "ProjectFileSettings.h"
#include "ProjectReadBuffer.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>
#include <vector>

class QSaveFile;
class TQfnEnergyProjectAnalysis;

struct ProjectWriteSource {
    const TQfnEnergyProjectAnalysis& project;
    int systemCount = 0;
    const ProjectFileSettings& settings;
    // The project window's values as shown: customer, utility values, demand unit,
    // incentive and project mode.
    const ProjectReadBuffer& window;
    // Systems in the order of the systems tree; used by a multi-system project.
    std::vector<int> order;
    QDate date{}; // the file's stamp, from the caller's clock
};

// The whole file as text, CR LF line ends included.
QString ProjectFileText(const ProjectWriteSource& source);

// Writes the file in one piece: a failure leaves an existing file as it was and reports
// "File Error." through ReportFileError.
bool WriteProjectFile(const QString& path, const ProjectWriteSource& source);

// Replaces the file at path with bytes atomically. beforeCommit runs on the open file
// just before it replaces the old one (tests use it to make the commit fail).
bool SaveProjectFileBytes(const QString& path, const QByteArray& bytes,
                          const std::function<void(QSaveFile&)>& beforeCommit = {});
