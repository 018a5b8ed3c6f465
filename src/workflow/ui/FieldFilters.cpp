#include "FieldFilters.h"

#include <QEvent>
#include <QFocusEvent>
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
        auto* watch = new FocusEnteredWatch;
        watch->setParent(field);
        watch->watch(field, std::move(entered));
    }
}

void FocusEnteredWatch::watch(QWidget* field, std::function<void()> entered) {
    if (field != nullptr) {
        mFields.emplace_back(field, std::move(entered));
        field->installEventFilter(this);
    }
}

bool FocusEnteredWatch::eventFilter(QObject* watched, QEvent* event) {
    // The window coming back to the front or a closed popup hands the focus back: the
    // field was never left, so the value noted on its real entry stays.
    const auto reason = event->type() == QEvent::FocusIn
                            ? static_cast<QFocusEvent*>(event)->reason()
                            : Qt::OtherFocusReason;
    if (event->type() == QEvent::FocusIn && reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::PopupFocusReason) {
        for (const auto& [field, entered] : mFields) {
            if (field == watched) {
                entered();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
