#pragma once
// A page of Program Setup. It builds its controls, binds them to the setup fields of
// UserPreferences, shows the fields and collects them back; the window owns the pages and
// the order in which they are shown, collected and reset.

#include "UserPreferences.h"

#include <QWidget>

#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class SetupPage : public QWidget {
    Q_OBJECT
public:
    explicit SetupPage(UserPreferences& preferences, QWidget* parent = nullptr);

    virtual void showFields(const SetupFields& fields);
    virtual void collectFields(SetupFields& fields) const;
    // The page's "&Reset" on the model; nothing for a page without one.
    virtual void reset() {}

    // Headings that turn red with the "Active Project Settings" caption.
    const std::vector<QLabel*>& headings() const { return mHeadings; }

signals:
    // The page's "&Reset" was clicked: the window takes every page's edits in, calls
    // reset() and shows the fields again, so edits on other pages survive.
    void resetRequested();

protected:
    UserPreferences& preferences() const { return mPreferences; }

    // Controls bound to a member of the fields.
    QCheckBox* addFlag(const char* name, const char* caption, bool PreferenceValues::*member);
    QLineEdit* addText(const char* name, QString PreferenceValues::*member);
    // The edit field of parameter n, named as the parameter table names it; it takes the
    // keys of a number unless told otherwise.
    enum class Keys { Number, Any };
    QLineEdit* addNumberField(int n, Keys keys = Keys::Number);
    QLabel* addHeading(const char* name, const char* caption);
    QPushButton* addResetButton(const char* name, const char* hint);

    static QLineEdit* makeNumberEdit(const QString& name, Keys keys = Keys::Number);
    static QFrame* makePanel(const char* name);
    static QLabel* makePageHeading(const QString& caption);
    static QLabel* makeLabel(const QString& caption, Qt::Alignment alignment = Qt::AlignLeft);
    static QRadioButton* makeRadio(QButtonGroup* group, const char* name, const QString& caption,
                                   int code);
    // No radio checked gives the fallback.
    static int checkedCode(const QButtonGroup* group, int fallback);
    static void checkCode(QButtonGroup* group, int code);
    // Row height of the curve columns, so the flow labels line up with the fields.
    static int rowHeight();

private:
    UserPreferences& mPreferences;
    std::vector<std::pair<QCheckBox*, bool PreferenceValues::*>> mFlags;
    std::vector<std::pair<QLineEdit*, QString PreferenceValues::*>> mTexts;
    std::vector<std::pair<int, QLineEdit*>> mNumberFields;
    std::vector<QLabel*> mHeadings;
};
