/*
 * The company-logo dialog: PictureFilter builds a file-dialog filter from the image formats Qt can
 * read here, the constructor lays out a picture label above Select/Ok/Cancel buttons, and
 * ShowModal drives one editing session. ShowModal calls prepare to clear the flags, remember the
 * incoming name and load that file, then runs the dialog. selectFile changes mFileName and reloads
 * through the picker function, which tests can replace. accept records whether a picture is
 * loaded, and reject restores the remembered name, so the caller's name changes only after Ok with
 * a picture shown.
 */
#include "CLogo.h"

#include "RegularFile.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMimeDatabase>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The largest logo the report has room for.
constexpr int kPictureWidth = 250;
constexpr int kPictureHeight = 100;

// The default picker, used unless SetFilePicker replaces it; it gives an empty string when the
// user cancels.
QString pickWithDialog(QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Select graphics file"), QString(),
                                        filter);
}

} // namespace

// Asked each time: the image plugins are found once the application object exists.
QString TCLg::PictureFilter() {
    const QMimeDatabase mimeTypes;
    QStringList all;
    QStringList kinds;
    // Each MIME type gives one filter entry listing its suffixes, so a type whose formats are
    // "jpg" and "jpeg" gives "*.jpg *.jpeg"; types with no format are skipped.
    for (const QByteArray& mimeName : QImageReader::supportedMimeTypes()) {
        QStringList patterns;
        for (const QByteArray& format : QImageReader::imageFormatsForMimeType(mimeName)) {
            patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
        }
        if (patterns.isEmpty()) {
            continue;
        }
        patterns.removeDuplicates();
        all << patterns;
        const QMimeType type = mimeTypes.mimeTypeForName(QString::fromLatin1(mimeName));
        // The database's readable comment is the caption when there is one; otherwise the raw MIME
        // name is used.
        const QString name = type.isValid() && !type.comment().isEmpty()
                                 ? type.comment()
                                 : QString::fromLatin1(mimeName);
        kinds << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    // One suffix can belong to several MIME types, so the "All" entry is deduplicated and sorted;
    // entries are joined with ";;" as QFileDialog expects.
    all.removeDuplicates();
    all.sort();
    kinds.sort(Qt::CaseInsensitive);
    kinds.prepend(QStringLiteral("All (") + all.join(QLatin1Char(' ')) + QLatin1Char(')'));
    return kinds.join(QStringLiteral(";;"));
}

TCLg::TCLg(QWidget* parent) : QDialog(parent), mPickFile(pickWithDialog) {
    setObjectName(QStringLiteral("CLg"));
    setWindowTitle(QStringLiteral("Company Logo"));

    mPicture = new QLabel;
    mPicture->setObjectName(QStringLiteral("LG1"));
    mPicture->setAlignment(Qt::AlignCenter);
    // Height 0 until a picture loads: loadPicture sets it to kPictureHeight or back to 0, and the
    // layout's fixed size constraint makes the window follow.
    mPicture->setFixedSize(kPictureWidth, 0);

    auto* note = new QLabel(QStringLiteral("Maximum size 250 x 100 pixels"));
    note->setAlignment(Qt::AlignCenter);

    const auto makeButton = [](const char* name, const char* text, const char* hint) {
        auto* button = new QPushButton(QString::fromLatin1(text));
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(QString::fromLatin1(hint));
        // Not auto-default, so a focused button does not become the dialog's default for Enter.
        button->setAutoDefault(false);
        return button;
    };
    QPushButton* select = makeButton("btnSelectFile", "&Select File", "Select graphics file");
    QPushButton* ok = makeButton("btnLogoOk", "&Ok", "Accept");
    QPushButton* cancel = makeButton("btnLogoCancel", "&Cancel", "Press here to cancel");
    connect(select, &QPushButton::clicked, this, &TCLg::selectFile);
    connect(ok, &QPushButton::clicked, this, &TCLg::accept);
    connect(cancel, &QPushButton::clicked, this, &TCLg::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(select);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPicture, 0, Qt::AlignHCenter);
    layout->addWidget(note);
    layout->addStretch(1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TCLg::ShowModal(QString& fileName) {
    // prepare runs before exec, so every showing starts with cleared flags and the caller's file,
    // whatever an earlier showing left.
    prepare(fileName);
    exec();
    if (mAccepted) {
        fileName = mFileName;
    }
    return mAccepted;
}

void TCLg::prepare(const QString& fileName) {
    mAccepted = false;
    mLoaded = false;
    setObjectName(QStringLiteral("CLg"));
    setWindowTitle(QStringLiteral("Company Logo"));
    mFileName = fileName;
    mRememberedName = fileName;
    mLoaded = loadPicture(fileName);
}

void TCLg::selectFile() {
    // With no picker set a click does nothing; an empty choice keeps the current file and picture.
    const QString chosen = mPickFile ? mPickFile(this, PictureFilter()) : QString();
    if (chosen.isEmpty()) {
        return;
    }
    mFileName = chosen;
    mLoaded = loadPicture(chosen);
}

bool TCLg::loadPicture(const QString& fileName) {
    QPixmap picture;
    // A file is read only when the name is not empty and openRegularFile succeeds; otherwise
    // picture stays null and the area is cleared below.
    if (QFile file(fileName); !fileName.isEmpty() && openRegularFile(file)) {
        // Read from the file just opened; the name's extension picks the reader first, as
        // for a file opened by name.
        QImageReader reader(&file, QFileInfo(fileName).suffix().toLower().toLatin1());
        picture = QPixmap::fromImage(reader.read());
    }
    if (picture.isNull()) {
        mPicture->clear();
        mPicture->setFixedHeight(0);
        return false;
    }
    // Scaled down to the report's room, keeping the logo's proportions.
    mPicture->setPixmap(picture.width() > kPictureWidth || picture.height() > kPictureHeight
                            ? picture.scaled(kPictureWidth, kPictureHeight, Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation)
                            : picture);
    mPicture->setFixedHeight(kPictureHeight);
    return true;
}

void TCLg::accept() {
    // Ok with no picture loaded still closes the dialog but reports not accepted, so ShowModal
    // leaves the caller's name alone.
    mAccepted = mLoaded;
    QDialog::accept();
}

void TCLg::reject() {
    // Brings back the name given to prepare, even after Select File loaded another one.
    mFileName = mRememberedName;
    QDialog::reject();
}
