#pragma once
// The row of buttons under a window's pages: "&Go Back" and "&Next Page" step through the
// pages whose tabs are shown, beside the window's own buttons, labels and stretches, in
// the order they are added.

#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QTabWidget;

class ButtonBar : public QWidget {
    Q_OBJECT
public:
    explicit ButtonBar(QWidget* parent = nullptr);

    // A button that leaves Return to the window's fields (never the default button).
    QPushButton* addButton(const char* objectName, const QString& text);
    // "&Go Back" (btnGoBack) and "&Next Page" (btnNextPage) over the pages.
    void addPageButtons(QTabWidget* pages);
    void addWidget(QWidget* widget);
    void addStretch();

private:
    QHBoxLayout* mRow;
};
