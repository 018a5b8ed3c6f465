#pragma once
// The names the program goes by: its title in windows and messages, the extension of its
// project files, and the maker and program names under which its settings, help pages
// and recovery files are kept.

#include <QString>

inline const QString ProgramTitle = QStringLiteral("Dovrel Kelvora");
// Without the leading dot.
inline const QString ProjectFileExtension = QStringLiteral("DovrelEProj");
inline const QString MakerName = QStringLiteral("Dovrel");
inline const QString ProgramKeyName = QStringLiteral("DOVKEL_32");
