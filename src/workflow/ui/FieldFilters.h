#pragma once
// The project window's key filters on its edit fields: a refused key never reaches the
// field, and text that arrives whole (paste, drop) obeys the same rule: a number field
// takes it only when it is a number, else "0", which the range check then brings into
// range.

#include "KeyFilters.h"

#include <QObject>

#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
class QWidget;

void installKeyFilter(QLineEdit* edit, KeyFilter filter);

// Calls entered() when the user moves into the field (not when the window or a popup
// gives the focus back); the field owns the watch. Prefer
// FocusEnteredWatch where entered() reaches into the page that owns the field.
void onFocusEntered(QWidget* field, std::function<void()> entered);

// Calls a field's function when the field gains the focus. Held as a member of the page
// that owns the fields, so no call reaches a page half torn down.
class FocusEnteredWatch : public QObject {
public:
    void watch(QWidget* field, std::function<void()> entered);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::pair<const QObject*, std::function<void()>>> mFields;
};
