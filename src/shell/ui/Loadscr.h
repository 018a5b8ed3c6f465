#pragma once
// The splash window of the start: frameless, on top, centred, a 513 x 340 picture that
// a click hides.

#include <QWidget>

class TLoading : public QWidget {
    Q_OBJECT
public:
    explicit TLoading(const QString& version);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString mVersion;
};
