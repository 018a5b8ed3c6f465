#pragma once
// The message service of the tests: it records every message and answers without blocking,
// OK to a message with only that button and the queued answers to questions in order.

#include "MessageService.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace testsupport {

struct FakeMessages : MessageService {
    struct Shown {
        Kind kind;
        QString text;
        int buttons;
    };

    int Show(Kind kind, const QString& text, int buttons) override {
        shown.push_back({kind, text, buttons});
        if (buttons == Ok) {
            return Ok;
        }
        // A question nobody expected fails the test rather than picking an answer.
        EXPECT_FALSE(answers.empty()) << "unexpected question: " << text.toStdString();
        if (answers.empty()) {
            return Cancel;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Beep() override { ++beeps; }

    QStringList texts() const {
        QStringList out;
        for (const Shown& s : shown) {
            out << s.text;
        }
        return out;
    }
    void clear() {
        shown.clear();
        answers.clear();
        beeps = 0;
    }
    // Forgets what was shown but keeps the queued answers, for a test that queues them
    // before the step it looks at.
    void clearShown() {
        shown.clear();
        beeps = 0;
    }

    std::vector<Shown> shown;
    std::deque<int> answers;
    int beeps = 0;
};

} // namespace testsupport
