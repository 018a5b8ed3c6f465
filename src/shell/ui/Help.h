#pragma once
// The about box: program name, version and the web link.

#include <QDialog>

#include <functional>

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox(const QString& version, const QString& webAddress, std::function<void()> openWebPage,
              QWidget* parent = nullptr);
};
