#include "UiFields.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A page that watches its field, as the setup and calculator windows do.
class Page : public QWidget {
public:
    explicit Page(int& calls) : field(new QLineEdit(this)) {
        new QVBoxLayout(this);
        layout()->addWidget(field);
        watch.watch(field, [&calls] { ++calls; });
    }
    QLineEdit* field;
    FocusWatch watch{FocusWatch::On::Left};
};

TEST(FocusWatchTest, OnlyFocusMovedWithinTheWindowCounts) {
    for (const auto on : {FocusWatch::On::Left, FocusWatch::On::Entered}) {
        QLineEdit field;
        int calls = 0;
        FocusWatch watch(on);
        watch.watch(&field, [&calls] { ++calls; });
        const auto move = [&field](QEvent::Type type, Qt::FocusReason reason) {
            QFocusEvent event(type, reason);
            QCoreApplication::sendEvent(&field, &event);
        };
        const QEvent::Type watched =
            on == FocusWatch::On::Left ? QEvent::FocusOut : QEvent::FocusIn;
        const QEvent::Type other = on == FocusWatch::On::Left ? QEvent::FocusIn : QEvent::FocusOut;
        move(watched, Qt::TabFocusReason);
        move(watched, Qt::MouseFocusReason);
        move(other, Qt::TabFocusReason);
        EXPECT_EQ(calls, 2);
        // Another window or a popup (a message box, a combo box's list) took the focus or
        // handed it back.
        move(watched, Qt::ActiveWindowFocusReason);
        move(watched, Qt::PopupFocusReason);
        EXPECT_EQ(calls, 2);
    }
}

TEST(FocusWatchTest, APageTakenDownWithTheFocusInItsFieldIsNotCalled) {
    // Qt moves the focus away from a field it destroys; by then the page's own members
    // are gone, so the watch must not call into it.
    int calls = 0;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit;
    layout->addWidget(other);
    auto page = std::make_unique<Page>(calls);
    layout->addWidget(page.get());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    page->field->setFocus();
    ASSERT_TRUE(page->field->hasFocus());
    page.reset();
    EXPECT_EQ(calls, 0);
}

} // namespace
