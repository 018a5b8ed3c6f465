#pragma once
// Every message the program gives the user goes through this service: windows get the
// message-box implementation, tests a fake that answers without blocking.

#include <QString>

class MessageService {
public:
    // Plain: a message with no symbol.
    enum class Kind { Error, Warning, Information, Confirmation, Plain };
    // Buttons offered and the one pressed.
    enum Button : int { Ok = 0x1, Yes = 0x2, No = 0x4, Cancel = 0x8, Abort = 0x10 };

    virtual ~MessageService() = default;
    // Shows text modally and returns the button pressed (Cancel when the box was closed).
    virtual int Show(Kind kind, const QString& text, int buttons) = 0;
    // The system alert sound (a value was clamped, a key refused).
    virtual void Beep() = 0;
};
