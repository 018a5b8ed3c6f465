/*
 * Checks that MessageBoxService shows a message exactly as typed, with no markup read from it.
 * shownText queues a timer that runs once the box's modal loop is running, reads the visible text
 * from Qt's message label, and closes the box with Escape so that Show returns.
 */
#include "MessageBoxService.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// What the open message box shows, read while it waits for an answer; the box is then
// answered with Escape.
QString shownText(const QString& text) {
    QString shown;
    bool seen = false;
    // Show blocks in the box's own event loop, and this zero-delay timer runs inside that loop
    // while the box is open.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without an open box, seen stays false and the caller's check fails.
        if (box == nullptr) {
            return;
        }
        seen = true;
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label != nullptr) {
            // A label reading markup shows the text without its tags.
            QTextDocument doc;
            // The text is read the way the label would show it: as plain text when set so, and
            // parsed as HTML when rich or when automatic detection takes it for markup.
            if (label->textFormat() == Qt::PlainText) {
                doc.setPlainText(label->text());
            } else if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) {
                doc.setHtml(label->text());
            } else {
                doc.setPlainText(label->text());
            }
            shown = doc.toPlainText();
        }
        // Escape closes the box, ending the modal loop so Show returns.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    MessageBoxService service;
    service.Show(MessageService::Kind::Error, text, MessageService::Button::Ok);
    EXPECT_TRUE(seen);
    return shown;
}

// Tags, a bare ampersand and an escaped entity must each appear exactly as typed, so the service
// must show the text as plain text.
TEST(MessageBoxServiceTest, NamesAreShownAsTyped) {
    const QString cases[] = {
        QStringLiteral("Unable to open \"<b>Plant</b> 1.DovrelEProj\""),
        QStringLiteral("Smith & Sons <Plant>"),
        QStringLiteral("<i>Fan</i> &amp; Pump"),
    };
    for (const QString& text : cases) {
        EXPECT_EQ(shownText(text).toStdString(), text.toStdString());
    }
}

} // namespace
