#pragma once
// The message-box implementation of the message service that windows are given.

#include "MessageService.h"

class MessageBoxService : public MessageService {
public:
    // A modal box over the active window, titled by its kind; the Escape key and the
    // window's close button answer Cancel.
    int Show(Kind kind, const QString& text, int buttons) override;
    void Beep() override;
};
