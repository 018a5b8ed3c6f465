#pragma once
// Control utilities shared by every window: key filters of edit fields and moving between
// the visible pages of a page control. Every operation does nothing when a control passed
// to it is missing.

#include <QChar>
#include <QObject>
#include <QString>

#include <functional>

class QTabWidget;
class QWidget;

// --- Key filters over one typed character ---

// A typed character in set is swallowed (becomes the null character).
void RejectKey(QChar& key, const QString& set);
// A typed character not in set is swallowed.
void AcceptOnlyKey(QChar& key, const QString& set);

// The characters of a plain decimal number field: the digits, the decimal separator taken at
// start-up and the current locale's decimal point (they differ when the user's locale changes
// while the program runs).
QString DecimalKeys();

// Refuses a typed printable character the predicate does not accept, on the widgets it is
// installed on. Keys that type nothing printable (backspace, Delete, arrows, Tab, Return)
// and the editing shortcuts (paste, cut, copy, undo, redo, select all, whatever text the
// platform gives them) are left alone, so editing and navigation keep working.
class TypedKeyFilter : public QObject {
    Q_OBJECT
public:
    TypedKeyFilter(std::function<bool(QChar)> accepts, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(QChar)> mAccepts;
};

// Installs a TypedKeyFilter of AcceptOnlyKey on the field and, on a line edit, limitAddedCharacters
// with the same set, so pasted and dropped text obeys the filter too; the field owns both.
void acceptOnlyKeys(QWidget* field, std::function<QString()> allowedKeys);
// acceptOnlyKeys with DecimalKeys.
void AcceptOnlyDecimalKeys(QWidget* field);

// --- Pages (tabs that may be hidden) ---

// Goes to the nearest earlier page whose tab is visible; nothing when there is none.
void PreviousVisiblePage(QTabWidget* pages);
// Goes to the nearest later page whose tab is visible; nothing when there is none.
void NextVisiblePage(QTabWidget* pages);
// Makes page index the active page when it exists and its tab is visible.
bool ShowPage(QTabWidget* pages, int index);
