#pragma once
// Help pages, the web link and the calculator: everything the program hands to other
// programs. Each is started with an argument list and never through a shell, so no
// file name or address can run a command.

#include <QString>
#include <QStringList>

#include <functional>

class DesktopLinks {
public:
    // Starts program with arguments, detached; false when it could not be started.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;
    // Full path of an installed program, or "" (defaults to QStandardPaths).
    using ProgramFinder = std::function<QString(const QString& name)>;

    DesktopLinks(QString programFolder, QString webAddress);
    void SetLauncher(Launcher launcher) { mLauncher = std::move(launcher); }
    void SetProgramFinder(ProgramFinder finder) { mFinder = std::move(finder); }

    // The page of a help topic: <program folder>/DOVKEL_32/<topic>.htm.
    QString HelpPagePath(const QString& topic) const;
    // Opens the topic in the desktop's browser; a missing page or viewer shows nothing.
    bool GetHelp(const QString& topic) const;
    bool OpenWebAddress() const;
    // Starts the first of the usual desktop calculators that is installed.
    bool StartCalculator() const;
    QString WebAddress() const { return mWebAddress; }

    static const QStringList& CalculatorPrograms();

private:
    bool open(const QString& target) const;

    QString mProgramFolder;
    QString mWebAddress;
    Launcher mLauncher;
    ProgramFinder mFinder;
};
