#pragma once
// The company-logo window: shows the logo picture of the report and lets the user pick
// another file. The caller passes the current file name in and gets the new one back only
// when the user accepted a loaded picture.

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;

class TCLg : public QDialog {
    Q_OBJECT
public:
    // Asks for a picture file with a Qt file filter; empty when the user cancelled. Tests
    // put their own in, so no file dialog ever opens under test.
    using FilePicker = std::function<QString(QWidget* parent, const QString& filter)>;

    // The picture files offered: every kind Qt's image readers open here, which are the
    // kinds the report draws; "All (...)" first.
    static QString PictureFilter();

    explicit TCLg(QWidget* parent = nullptr);

    void SetFilePicker(FilePicker picker) { mPickFile = std::move(picker); }

    // Shows the window modally for fileName. True when "&Ok" was pressed with a picture
    // loaded; fileName then holds the file shown. False leaves fileName as it was.
    bool ShowModal(QString& fileName);

    QString FileName() const { return mFileName; }
    bool IsLoaded() const { return mLoaded; }
    bool IsAccepted() const { return mAccepted; }

public slots:
    // "&Ok": accepted only when a picture is loaded.
    void accept() override;
    // "&Cancel" and the close button: the name shown before comes back.
    void reject() override;

private:
    void prepare(const QString& fileName);
    void selectFile();
    // Loads the file into the picture area; a missing file or no picture leaves it empty.
    bool loadPicture(const QString& fileName);

    FilePicker mPickFile;
    QLabel* mPicture = nullptr;
    QString mFileName;
    QString mRememberedName;
    bool mLoaded = false;
    bool mAccepted = false;
};
