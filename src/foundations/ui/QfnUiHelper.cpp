#include "QfnUiHelper.h"

#include "QfnShared.h"
#include "UiFields.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QWidget>

#include <array>
#include <utility>

namespace {

// Shortcuts that type nothing themselves, though some platforms (and Qt Test) give them the
// letter of their key as text; what a paste brings in is checked by limitAddedCharacters.
constexpr std::array kEditingShortcuts{QKeySequence::Paste, QKeySequence::Cut,
                                       QKeySequence::Copy,  QKeySequence::Undo,
                                       QKeySequence::Redo,  QKeySequence::SelectAll};

bool isPageShown(const QTabWidget* pages, int index) {
    return index >= 0 && index < pages->count() && pages->isTabVisible(index);
}

void stepToVisiblePage(QTabWidget* pages, int step) {
    if (pages == nullptr || pages->currentIndex() < 0) {
        return;
    }
    for (int i = pages->currentIndex() + step; i >= 0 && i < pages->count(); i += step) {
        if (ShowPage(pages, i)) {
            return;
        }
    }
}

} // namespace

void RejectKey(QChar& key, const QString& set) {
    if (set.contains(key)) {
        key = QChar();
    }
}

void AcceptOnlyKey(QChar& key, const QString& set) {
    if (!set.contains(key)) {
        key = QChar();
    }
}

QString DecimalKeys() {
    return QStringLiteral("0123456789") + decimalSeparator() + QLocale().decimalPoint();
}

TypedKeyFilter::TypedKeyFilter(std::function<bool(QChar)> accepts, QObject* parent)
    : QObject(parent), mAccepts(std::move(accepts)) {}

bool TypedKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    for (const QKeySequence::StandardKey shortcut : kEditingShortcuts) {
        if (keyEvent->matches(shortcut)) {
            return QObject::eventFilter(watched, event);
        }
    }
    const QString typed = keyEvent->text();
    for (const QChar c : typed) {
        if (c.isPrint() && !mAccepts(c)) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void acceptOnlyKeys(QWidget* field, std::function<QString()> allowedKeys) {
    if (field == nullptr) {
        return;
    }
    const auto accepts = [allowedKeys](QChar c) {
        AcceptOnlyKey(c, allowedKeys());
        return !c.isNull();
    };
    field->installEventFilter(new TypedKeyFilter(accepts, field));
    limitAddedCharacters(qobject_cast<QLineEdit*>(field), std::move(allowedKeys));
}

void AcceptOnlyDecimalKeys(QWidget* field) {
    acceptOnlyKeys(field, DecimalKeys);
}

void PreviousVisiblePage(QTabWidget* pages) {
    stepToVisiblePage(pages, -1);
}

void NextVisiblePage(QTabWidget* pages) {
    stepToVisiblePage(pages, +1);
}

bool ShowPage(QTabWidget* pages, int index) {
    if (pages == nullptr || !isPageShown(pages, index)) {
        return false;
    }
    pages->setCurrentIndex(index);
    return true;
}
