#include "FieldFilters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

// Typed characters only: editing keys, shortcuts and navigation pass untouched.
class TypedKeyFilter : public QObject {
public:
    TypedKeyFilter(KeyFilter filter, QObject* parent) : QObject(parent), mFilter(filter) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            const bool typed = text.size() == 1 && text.at(0).isPrint() &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
            if (typed && !keyAccepted(mFilter, text.at(0))) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    KeyFilter mFilter;
};

class FocusEnteredFilter : public QObject {
public:
    FocusEnteredFilter(std::function<void()> entered, QObject* parent)
        : QObject(parent), mEntered(std::move(entered)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            mEntered();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> mEntered;
};

bool allAccepted(KeyFilter filter, const QString& text) {
    return std::all_of(text.cbegin(), text.cend(),
                       [filter](QChar c) { return keyAccepted(filter, c); });
}

} // namespace

void installKeyFilter(QLineEdit* edit, KeyFilter filter) {
    if (edit == nullptr) {
        return;
    }
    edit->installEventFilter(new TypedKeyFilter(filter, edit));
    // Typed keys were filtered already: a refused character here came in whole.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, filter](const QString& text) {
        if (!allAccepted(filter, text)) {
            edit->setText(pastedText(filter, text));
        }
    });
}

void onFocusEntered(QWidget* field, std::function<void()> entered) {
    if (field != nullptr) {
        field->installEventFilter(new FocusEnteredFilter(std::move(entered), field));
    }
}
