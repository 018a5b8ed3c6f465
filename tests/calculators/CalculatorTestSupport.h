#pragma once
// Shared by the calculator tests: English separators for the duration of a test and a
// message service that records instead of blocking.

#include "QfnMessageService.h"
#include "QfnShared.h"
#include "ScopedSeparators.h"

#include <QLocale>
#include <QStringList>

#include <vector>

namespace calctest {

using ::ScopedSeparators;

// Records every message and answers OK, so no test blocks on a message box.
class RecordingMessages : public TQfnMessageService {
public:
    int Show(Kind kind, const QString& text, int buttons) override {
        kinds.push_back(kind);
        texts << text;
        buttonSets.push_back(buttons);
        return Ok;
    }
    void Beep() override { ++beeps; }

    void clear() {
        kinds.clear();
        texts.clear();
        buttonSets.clear();
        beeps = 0;
    }

    std::vector<Kind> kinds;
    QStringList texts;
    std::vector<int> buttonSets;
    int beeps = 0;
};

} // namespace calctest
