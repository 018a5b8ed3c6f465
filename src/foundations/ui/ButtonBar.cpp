#include "ButtonBar.h"

#include "QfnUiHelper.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

ButtonBar::ButtonBar(QWidget* parent) : QWidget(parent), mRow(new QHBoxLayout(this)) {
    mRow->setContentsMargins(0, 0, 0, 0);
}

QPushButton* ButtonBar::addButton(const char* objectName, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    mRow->addWidget(button);
    return button;
}

void ButtonBar::addPageButtons(QTabWidget* tabs) {
    const QPointer<QTabWidget> pages(tabs);
    connect(addButton("btnGoBack", QStringLiteral("&Go Back")), &QPushButton::clicked, this,
            [pages] { PreviousVisiblePage(pages); });
    connect(addButton("btnNextPage", QStringLiteral("&Next Page")), &QPushButton::clicked, this,
            [pages] { NextVisiblePage(pages); });
}

void ButtonBar::addWidget(QWidget* widget) {
    mRow->addWidget(widget);
}

void ButtonBar::addStretch() {
    mRow->addStretch(1);
}
