#include "MessageBoxService.h"

#include "ProgramNames.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <array>
#include <utility>

namespace {

struct KindLook {
    QMessageBox::Icon icon;
    QString title;
};

KindLook lookOf(MessageService::Kind kind) {
    using Kind = MessageService::Kind;
    switch (kind) {
    case Kind::Error:
        return {QMessageBox::Critical, "Error"};
    case Kind::Warning:
        return {QMessageBox::Warning, "Warning"};
    case Kind::Information:
        return {QMessageBox::Information, "Information"};
    case Kind::Confirmation:
        return {QMessageBox::Question, "Confirm"};
    case Kind::Plain:
        break;
    }
    return {QMessageBox::NoIcon, ProgramTitle};
}

using Button = MessageService::Button;
constexpr std::array<std::pair<Button, QMessageBox::StandardButton>, 5> kButtons = {{
    {Button::Ok, QMessageBox::Ok},
    {Button::Yes, QMessageBox::Yes},
    {Button::No, QMessageBox::No},
    {Button::Cancel, QMessageBox::Cancel},
    {Button::Abort, QMessageBox::Abort},
}};

} // namespace

int MessageBoxService::Show(Kind kind, const QString& text, int buttons) {
    const KindLook look = lookOf(kind);
    QMessageBox box(look.icon, look.title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Messages carry file, project and system names as typed ("Fan <b>1</b>", "A & B"):
    // never read them as markup.
    box.setTextFormat(Qt::PlainText);
    for (const auto& [ours, standard] : kButtons) {
        if ((buttons & ours) != 0) {
            box.addButton(standard);
        }
    }
    if (box.buttons().isEmpty()) {
        box.addButton(QMessageBox::Ok);
    }
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const auto& [ours, standard] : kButtons) {
        if (standard == pressed) {
            return ours;
        }
    }
    return Button::Cancel;
}

void MessageBoxService::Beep() {
    QApplication::beep();
}
