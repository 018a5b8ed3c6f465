#include "QfnDesktopLinks.h"

#include "QfnProgramNames.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

TQfnDesktopLinks::TQfnDesktopLinks(QString programFolder, QString webAddress)
    : mProgramFolder(std::move(programFolder)), mWebAddress(std::move(webAddress)),
      mLauncher([](const QString& program, const QStringList& arguments) {
          return QProcess::startDetached(program, arguments);
      }),
      mFinder([](const QString& name) { return QStandardPaths::findExecutable(name); }) {}

const QStringList& TQfnDesktopLinks::CalculatorPrograms() {
    static const QStringList programs{
        QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
        QStringLiteral("mate-calc"),        QStringLiteral("galculator"),
        QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
    return programs;
}

QString TQfnDesktopLinks::HelpPagePath(const QString& topic) const {
    return QDir(mProgramFolder)
        .filePath(ProgramKeyName + QLatin1Char('/') + topic + QStringLiteral(".htm"));
}

// The desktop's opener takes the target as one argument.
bool TQfnDesktopLinks::open(const QString& target) const {
#if defined(Q_OS_WIN)
    return mLauncher(QStringLiteral("explorer.exe"), {target});
#elif defined(Q_OS_MACOS)
    return mLauncher(QStringLiteral("open"), {target});
#else
    const QString opener = mFinder(QStringLiteral("xdg-open"));
    return !opener.isEmpty() && mLauncher(opener, {target});
#endif
}

bool TQfnDesktopLinks::GetHelp(const QString& topic) const {
    const QString page = HelpPagePath(topic);
    if (!QFileInfo(page).isFile()) {
        return false;
    }
    return open(QUrl::fromLocalFile(page).toString());
}

bool TQfnDesktopLinks::OpenWebAddress() const {
    const QUrl url(mWebAddress, QUrl::StrictMode);
    // Only a web address is handed on, never a local program or file.
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        return false;
    }
    return open(url.toString());
}

bool TQfnDesktopLinks::StartCalculator() const {
    for (const QString& name : CalculatorPrograms()) {
        const QString path = mFinder(name);
        if (!path.isEmpty()) {
            return mLauncher(path, {});
        }
    }
    return false;
}
