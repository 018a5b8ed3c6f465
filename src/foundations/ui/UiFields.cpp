#include "UiFields.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

// Judges only the user's edits. QLineEdit clears its modified flag and its undo history
// whenever the program sets the text, so a text validated with the flag off is the
// program's (or the user has undone every edit back to it) and is always acceptable.
class UserEditValidator : public QValidator {
public:
    explicit UserEditValidator(QLineEdit* edit) : QValidator(edit), mEdit(edit) {
        mBefore = edit->text();
        // Validation runs before textChanged, so mBefore is the text the edit started from.
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { mBefore = text; });
    }

    State validate(QString& input, int& pos) const override {
        return mEdit->isModified() ? validateEdit(input, pos, mBefore) : Acceptable;
    }

protected:
    virtual State validateEdit(QString& input, int& pos, const QString& before) const = 0;

private:
    QLineEdit* mEdit;
    QString mBefore;
};

class LengthValidator : public UserEditValidator {
public:
    LengthValidator(QLineEdit* edit, int maxLength)
        : UserEditValidator(edit), mMaxLength(maxLength) {}

protected:
    State validateEdit(QString& input, int& pos, const QString& before) const override {
        const qsizetype allowed = std::max<qsizetype>(mMaxLength, before.size());
        if (input.size() <= allowed) {
            return Acceptable;
        }
        // The inserted text ends at the cursor; its head is kept, as Qt's maxLength does.
        const qsizetype excess = input.size() - allowed;
        if (pos < excess) {
            return Invalid;
        }
        QString fitted = input;
        fitted.remove(pos - excess, excess);
        if (fitted == before) {
            return Invalid; // nothing of it fits: refused without a trace
        }
        input = fitted;
        pos -= static_cast<int>(excess);
        return Acceptable;
    }

private:
    int mMaxLength;
};

class CharacterValidator : public UserEditValidator {
public:
    CharacterValidator(QLineEdit* edit, std::function<QString()> allowed)
        : UserEditValidator(edit), mAllowed(std::move(allowed)) {}

protected:
    // A character outside the set may stay where it was, not come in anew.
    State validateEdit(QString& input, int&, const QString& before) const override {
        const QString allowed = mAllowed();
        for (const QChar c : input) {
            if (!allowed.contains(c) && input.count(c) > before.count(c)) {
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    std::function<QString()> mAllowed;
};

// A memo has no validator: a user's edit that grows the text past the limit is trimmed
// right after it, in the same undo step. The program's texts arrive with the undo history
// switched off (setPlainText), which tells them from the user's edits.
class MemoLengthLimit : public QObject {
public:
    MemoLengthLimit(QPlainTextEdit* memo, int maxLength)
        : QObject(memo), mMemo(memo), mMaxLength(maxLength), mLength(memo->toPlainText().size()) {
        connect(memo, &QPlainTextEdit::textChanged, this, &MemoLengthLimit::check);
    }

private:
    void check() {
        QTextDocument* document = mMemo->document();
        const qsizetype length = mMemo->toPlainText().size();
        const qsizetype allowed = std::max<qsizetype>(mMaxLength, mLength);
        if (length <= allowed || !document->isUndoAvailable()) {
            mLength = length;
            return;
        }
        // Drop the tail of what was inserted, which ends at the cursor, as Qt's maxLength
        // does for a line edit.
        const int end = mMemo->textCursor().position();
        const int start = std::max(0, end - static_cast<int>(length - allowed));
        QTextCursor cursor(document);
        cursor.joinPreviousEditBlock();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.endEditBlock();
        // The removal has called check() again, which took the new length.
    }

    QPlainTextEdit* mMemo;
    int mMaxLength;
    qsizetype mLength;
};

} // namespace

void limitTyping(QLineEdit* edit, int maxLength) {
    if (edit != nullptr) {
        edit->setValidator(new LengthValidator(edit, maxLength));
    }
}

void limitTyping(QPlainTextEdit* memo, int maxLength) {
    if (memo != nullptr) {
        new MemoLengthLimit(memo, maxLength);
    }
}

void limitAddedCharacters(QLineEdit* edit, std::function<QString()> allowed) {
    if (edit != nullptr) {
        edit->setValidator(new CharacterValidator(edit, std::move(allowed)));
    }
}

void FocusWatch::watch(QWidget* field, std::function<void()> call) {
    if (field != nullptr) {
        mFields.emplace_back(field, std::move(call));
        field->installEventFilter(this);
    }
}

bool FocusWatch::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = mOn == On::Entered ? QEvent::FocusIn : QEvent::FocusOut;
    if (event->type() == type) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (const auto& [field, call] : mFields) {
                if (field == watched) {
                    call();
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
