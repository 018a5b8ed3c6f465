/*
 * Builds the about dialog as one column: bold program title, version, an empty edition label, the
 * web-address link and an OK button that accepts the dialog. Each widget gets an object name so it
 * can be found by name. Activating the link calls the supplied callback rather than opening the
 * address itself.
 */
#include "Help.h"

#include "ProgramNames.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TAboutBox::TAboutBox(const QString& version, const QString& webAddress,
                     std::function<void()> openWebPage, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About ") + ProgramTitle);
    auto* layout = new QVBoxLayout(this);
    auto* product = new QLabel(QStringLiteral("<b>%1</b>").arg(ProgramTitle), this);
    product->setObjectName(QStringLiteral("ProductName"));
    auto* versionLabel = new QLabel(QStringLiteral("Version ") + version, this);
    versionLabel->setObjectName(QStringLiteral("Version"));
    auto* edition = new QLabel(QString(), this);
    edition->setObjectName(QStringLiteral("Edition"));
    // The label shows rich text, so the address is HTML-escaped; the href value is never read,
    // since the handler ignores its argument.
    auto* link =
        new QLabel(QStringLiteral("<a href=\"web\">%1</a>").arg(webAddress.toHtmlEscaped()), this);
    link->setObjectName(QStringLiteral("Link"));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link goes through the program's launcher, never straight to the shell.
    connect(link, &QLabel::linkActivated, this, [openWebPage](const QString&) {
        // With an empty callback, clicking the link does nothing.
        if (openWebPage) {
            openWebPage();
        }
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    for (QWidget* w : {static_cast<QWidget*>(product), static_cast<QWidget*>(versionLabel),
                       static_cast<QWidget*>(edition), static_cast<QWidget*>(link),
                       static_cast<QWidget*>(buttons)}) {
        layout->addWidget(w);
    }
    setMinimumWidth(340);
}
