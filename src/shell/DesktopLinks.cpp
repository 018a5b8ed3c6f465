/*
 * Hands help pages, the web address and a calculator to other desktop programs through two
 * replaceable functions: a launcher that starts a program detached with an argument list, and a
 * finder that locates an installed program. Each public call ends in one launcher call, or returns
 * false without one.
 */
#include "DesktopLinks.h"

#include "ProgramNames.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

// The default launcher uses QProcess::startDetached and the default finder searches with
// QStandardPaths::findExecutable; SetLauncher and SetProgramFinder replace them.
DesktopLinks::DesktopLinks(QString programFolder, QString webAddress)
    : mProgramFolder(std::move(programFolder)), mWebAddress(std::move(webAddress)),
      mLauncher([](const QString& program, const QStringList& arguments) {
          return QProcess::startDetached(program, arguments);
      }),
      mFinder([](const QString& name) { return QStandardPaths::findExecutable(name); }) {}

const QStringList& DesktopLinks::CalculatorPrograms() {
    // Built once; StartCalculator tries the programs in this order.
    static const QStringList programs{
        QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
        QStringLiteral("mate-calc"),        QStringLiteral("galculator"),
        QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
    return programs;
}

QString DesktopLinks::HelpPagePath(const QString& topic) const {
    return QDir(mProgramFolder)
        .filePath(ProgramKeyName + QLatin1Char('/') + topic + QStringLiteral(".htm"));
}

// The desktop's opener takes the target as one argument.
bool DesktopLinks::open(const QString& target) const {
#if defined(Q_OS_WIN)
    return mLauncher(QStringLiteral("explorer.exe"), {target});
#elif defined(Q_OS_MACOS)
    return mLauncher(QStringLiteral("open"), {target});
#else
    // Elsewhere xdg-open must be found first; without it nothing is started and the result is
    // false.
    const QString opener = mFinder(QStringLiteral("xdg-open"));
    return !opener.isEmpty() && mLauncher(opener, {target});
#endif
}

bool DesktopLinks::GetHelp(const QString& topic) const {
    const QString page = HelpPagePath(topic);
    // A missing page returns false before any program is started.
    if (!QFileInfo(page).isFile()) {
        return false;
    }
    return open(QUrl::fromLocalFile(page).toString());
}

bool DesktopLinks::OpenWebAddress() const {
    // StrictMode refuses an address with invalid characters instead of fixing it up.
    const QUrl url(mWebAddress, QUrl::StrictMode);
    // Only a web address is handed on, never a local program or file.
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        return false;
    }
    return open(url.toString());
}

bool DesktopLinks::StartCalculator() const {
    for (const QString& name : CalculatorPrograms()) {
        const QString path = mFinder(name);
        if (!path.isEmpty()) {
            // Only the first calculator found is tried; if it fails to start, the next one is not
            // tried.
            return mLauncher(path, {});
        }
    }
    return false;
}
