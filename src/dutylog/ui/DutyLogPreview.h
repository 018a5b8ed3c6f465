#pragma once
// The preview of an analysed log: the time share of each of the ten rows as bars, over a
// shaded histogram of the raw flows, so the user sees how the readings were binned.

#include "DutyLog.h"

#include <QWidget>

#include <optional>

class DutyLogPreview : public QWidget {
    Q_OBJECT
public:
    explicit DutyLogPreview(QWidget* parent = nullptr);

    // Nothing to show: an empty frame with a hint.
    void clear(const QString& hint);
    void showAnalysis(const DutyLogAnalysis& analysis);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<DutyLogAnalysis> mAnalysis;
    QString mHint;
};
