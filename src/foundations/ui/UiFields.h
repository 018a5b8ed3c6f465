#pragma once
// What edit fields do beyond Qt's own controls: limits that hold for whatever the user
// types, pastes or drops while the texts the program shows stay whole, and a notice when
// the focus leaves a field. A line edit takes either a length limit or a character limit
// (each is its validator). Every operation does nothing when the control is missing.

#include <QObject>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The user cannot make the text longer than maxLength characters; of a paste only what
// fits is inserted. A longer text the program sets is kept whole (Qt's maxLength would cut
// it): the user may shorten it but not lengthen it.
void limitTyping(QLineEdit* edit, int maxLength);
void limitTyping(QPlainTextEdit* memo, int maxLength);

// An edit of the user that would add a character outside the set the provider gives at
// that moment is refused whole, so a paste cannot bring in what the key filter keeps out.
// Characters of a text the program set (a thousands separator) may stay.
void limitAddedCharacters(QLineEdit* edit, std::function<QString()> allowed);

// Calls a field's function when the user moves the focus into the field (Entered) or out
// of it to another control of its window (Left). Focus that comes from or goes to another
// window or a popup (a message box, the list of a combo box) has not moved: the field was
// never left. Hold it as a member of the window or page that owns the fields: it goes with
// that object's own destructor, before Qt takes the fields down and moves the focus one
// last time, so no call reaches a window half torn down.
class FocusWatch : public QObject {
public:
    enum class On { Entered, Left };
    explicit FocusWatch(On on) : mOn(on) {}

    void watch(QWidget* field, std::function<void()> call);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    On mOn;
    std::vector<std::pair<const QObject*, std::function<void()>>> mFields;
};
