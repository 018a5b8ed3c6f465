#include "FieldFilters.h"

#include "QfnUiHelper.h"

#include <QLineEdit>

#include <algorithm>

void installKeyFilter(QLineEdit* edit, KeyFilter filter) {
    if (edit == nullptr) {
        return;
    }
    const auto accepts = [filter](QChar c) { return keyAccepted(filter, c); };
    edit->installEventFilter(new TypedKeyFilter(accepts, edit));
    // Typed keys were filtered already: a refused character here came in whole.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, filter](const QString& text) {
        if (!std::all_of(text.cbegin(), text.cend(),
                         [filter](QChar c) { return keyAccepted(filter, c); })) {
            edit->setText(pastedText(filter, text));
        }
    });
}
