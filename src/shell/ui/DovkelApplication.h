#pragma once
// The application object: routes exceptions that escape an event handler to the
// program-wide error handler instead of letting them unwind through Qt.

#include <QApplication>

class DovkelApplication : public QApplication {
public:
    DovkelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The names the application object goes by. No display name: the desktop would append it
// to every window and message title; the desktop entry names the program instead.
void setProgramIdentity();
