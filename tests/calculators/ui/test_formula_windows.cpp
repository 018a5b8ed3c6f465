#include "CalculatorTestSupport.h"
#include "FakeMessages.h"
#include "Formulas.h"
#include "Formulas2.h"

#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::FakeMessages;

const QString kWarningText =
    QStringLiteral("Synchronous Speed must to be greater or equal to Full Load RPM!");

class FormulaWindow : public ::testing::Test {
protected:
    template <typename Window> std::unique_ptr<Window> open() {
        auto window = std::make_unique<Window>(messages);
        window->show();
        messages.clear();
        return window;
    }

    static QLineEdit* field(QWidget* w, const char* name) {
        auto* edit = w->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }
    static QString result(QWidget* w, const char* name) {
        auto* label = w->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QString();
    }
    static QComboBox* list(QWidget* w, const char* name) {
        auto* combo = w->findChild<QComboBox*>(QString::fromLatin1(name));
        EXPECT_NE(combo, nullptr) << name;
        return combo;
    }
    static void click(QWidget* w, const QString& name) {
        auto* button = w->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void leave(QLineEdit* edit, Qt::FocusReason reason = Qt::TabFocusReason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(edit, &out);
    }
    static QTabWidget* pages(QWidget* w) { return w->findChild<QTabWidget*>("pages"); }

    calctest::ScopedSeparators separators;
    FakeMessages messages;
};

TEST_F(FormulaWindow, KeyFilterKeepsDigitsBackspaceAndDecimalSeparators) {
    struct Case {
        QString decimal;
        QString thousand;
        QLocale::Language locale;
        QString typed;
        QString expected;
    };
    const std::vector<Case> cases = {
        {".", ",", QLocale::English, "1a2.5-x, e", "12.5"},
        // The program's comma and the current locale's point are both decimal separators.
        {",", ".", QLocale::English, "1,5.2;", "1,5.2"},
        // Both are commas: a point is refused.
        {",", ".", QLocale::German, "1.5,2+", "15,2"},
    };
    auto window = open<TFm>();
    QLineEdit* edit = field(window.get(), "F1");
    for (const Case& c : cases) {
        const calctest::ScopedSeparators caseSeparators(c.decimal, c.thousand, QLocale(c.locale));
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.expected) << c.typed.toStdString();
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), c.expected.chopped(1))
            << "backspace after " << c.typed.toStdString();
    }
}

TEST_F(FormulaWindow, PastedTextPassesTheKeyFilterToo) {
    enum class Route { Shortcut, Menu };
    struct Case {
        const char* field;
        bool replaceShown; // the paste replaces the text the window shows
        QString pasted;
        Route route;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"F1", false, "-12", Route::Shortcut, ""},
        {"F1", false, "12abc", Route::Menu, ""},
        {"F1", false, "12.5", Route::Shortcut, "12.5"},
        // The shown thousands separator does not let a minus sign in.
        {"SPEED1", true, "-5", Route::Shortcut, "1,750.00"},
        {"SPEED1", true, "1500", Route::Menu, "1500"},
    };
    for (const Case& c : cases) {
        auto window = open<TFm>();
        QLineEdit* edit = field(window.get(), c.field);
        if (c.replaceShown) {
            edit->selectAll();
        } else {
            edit->clear();
        }
        QGuiApplication::clipboard()->setText(c.pasted);
        if (c.route == Route::Shortcut) {
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            edit->paste();
        }
        EXPECT_EQ(edit->text(), c.expected) << c.field << " " << c.pasted.toStdString();
    }
}

TEST_F(FormulaWindow, ShownTextWithSeparatorsStillComputesOnReturn) {
    // The window's own texts hold thousands separators, which cannot be typed; such a text,
    // as shown or edited, is still a finished entry for Return.
    auto window = open<TFm>();
    QLineEdit* power = field(window.get(), "HP1");
    QLineEdit* speed = field(window.get(), "SPEED2");
    ASSERT_EQ(speed->text(), "1,750.00");
    power->setText("20");
    QTest::keyClick(speed, Qt::Key_Return);
    // 20 HP x 5252 / 1750 RPM
    EXPECT_EQ(result(window.get(), "TRQ1CALC"), "60.02  LbFt");

    power->setText("40");
    QTest::keyClick(speed, Qt::Key_End);
    QTest::keyClick(speed, Qt::Key_Backspace);
    QTest::keyClick(speed, Qt::Key_Return);
    EXPECT_EQ(result(window.get(), "TRQ1CALC"), "120.05  LbFt");
    EXPECT_EQ(speed->text(), "1,750.00");
}

TEST_F(FormulaWindow, EnteredValuesAreCorrectedWhenTheBlockComputes) {
    enum class Trigger { Leave, Calculate, Return };
    struct Case {
        const char* field;
        QString typed;
        Trigger trigger;
        QString shown;
        const char* resultName;
        QString resultText;
        int beeps;
    };
    const std::vector<Case> cases = {
        {"FANEFF1", "75", Trigger::Leave, "1.00", "FANHP", "1.52  HP", 1},
        {"PUMPEFF1", "0.05", Trigger::Calculate, "0.10", "PUMPHP", "25.25  HP", 1},
        {"EFF5", "85", Trigger::Leave, "1.00", "ACC", "156.89  A.", 1},
        {"PF5", "0", Trigger::Return, "0.10", "ACC", "1,476.64  A.", 1},
        {"SPEED2", "0", Trigger::Leave, "1.00", "TRQ1CALC", "525,200.00  LbFt", 1},
        {"POLES", "5", Trigger::Leave, "6", "SPD", "1,200.00  RPM", 0},
        {"POLES", "99", Trigger::Calculate, "98", "SPD", "73.47  RPM", 0},
        {"POLES", "1", Trigger::Leave, "2", "SPD", "3,600.00  RPM", 0},
        {"F1", "10000", Trigger::Leave, "10,000.00", "FANHP", "15.95  HP", 0},
    };
    for (const Case& c : cases) {
        auto window = open<TFm>();
        QLineEdit* edit = field(window.get(), c.field);
        edit->setText(c.typed);
        switch (c.trigger) {
        case Trigger::Leave:
            leave(edit);
            break;
        case Trigger::Calculate:
            click(window.get(), QStringLiteral("btnCalculate_") + c.resultName);
            break;
        case Trigger::Return:
            QTest::keyClick(edit, Qt::Key_Return);
            break;
        }
        EXPECT_EQ(edit->text(), c.shown) << c.field << " " << c.typed.toStdString();
        EXPECT_EQ(result(window.get(), c.resultName), c.resultText) << c.field;
        EXPECT_EQ(messages.beeps, c.beeps) << c.field << " " << c.typed.toStdString();
    }
}

TEST_F(FormulaWindow, FocusLostToAnotherWindowDoesNotCompute) {
    // A message box taking the focus must not count as leaving the field, or a failing
    // slip would warn again and again.
    auto window = open<TFm>();
    QLineEdit* edit = field(window.get(), "FANEFF1");
    edit->setText("75");
    leave(edit, Qt::ActiveWindowFocusReason);
    leave(edit, Qt::PopupFocusReason);
    EXPECT_EQ(edit->text(), "75");
    EXPECT_EQ(messages.beeps, 0);
}

TEST_F(FormulaWindow, SlipBelowFullLoadWarnsAndShowsError) {
    auto window = open<TFm>();
    field(window.get(), "FULLSPEED")->setText("1850");
    leave(field(window.get(), "FULLSPEED"));
    EXPECT_EQ(messages.texts(), QStringList{kWarningText});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageService::Kind::Warning);
    EXPECT_EQ(messages.shown[0].buttons, MessageService::Ok);
    EXPECT_EQ(result(window.get(), "SLIP"), "Error!");
    // The entered speeds stay as they are.
    EXPECT_EQ(field(window.get(), "FULLSPEED")->text(), "1,850.00");

    messages.clear();
    field(window.get(), "FULLSPEED")->setText("1750");
    click(window.get(), "btnCalculate_SLIP");
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(result(window.get(), "SLIP"), "2.78 %");
}

TEST_F(FormulaWindow, OhmsLawErrorsAndEachFieldKeepsItsOwnValue) {
    auto window = open<TFm>();
    field(window.get(), "RES1")->setText("0");
    click(window.get(), "btnCalculate_O2");
    EXPECT_EQ(result(window.get(), "O2"), "Error");

    field(window.get(), "RES2")->setText("3.3");
    click(window.get(), "btnCalculate_O3");
    EXPECT_EQ(result(window.get(), "O3"), "33.00  Volt(s)");
    EXPECT_EQ(field(window.get(), "RES2")->text(), "3.30");
    EXPECT_EQ(field(window.get(), "RES1")->text(), "0.00");
}

TEST_F(FormulaWindow, ListChangesComputeAndSelectTheInputs) {
    auto window = open<TFm>();
    list(window.get(), "PRESSURE1")->setCurrentIndex(2); // in. wg.
    EXPECT_EQ(result(window.get(), "FANHP"), "8.28  HP");

    field(window.get(), "CURR5")->setText("100");
    list(window.get(), "SELAC")->setCurrentIndex(5); // Volt-Amperes
    EXPECT_EQ(result(window.get(), "ACC"), "79.67  KVA");
    struct Enabled {
        const char* field;
        bool enabled;
    };
    for (const Enabled& e : {Enabled{"VOLT5", true}, Enabled{"CURR5", true}, Enabled{"HP5", false},
                             Enabled{"PF5", false}, Enabled{"EFF5", false}}) {
        EXPECT_EQ(field(window.get(), e.field)->isEnabled(), e.enabled) << e.field;
    }

    list(window.get(), "SELAC")->setCurrentIndex(1); // Efficiency
    EXPECT_EQ(result(window.get(), "ACC"), "1.57");  // a plain number
    EXPECT_TRUE(field(window.get(), "HP5")->isEnabled());
    EXPECT_FALSE(field(window.get(), "EFF5")->isEnabled());

    field(window.get(), "VOLT5")->setText("0");
    click(window.get(), "btnCalculate_ACC");
    EXPECT_EQ(result(window.get(), "ACC"), "Error");
}

TEST_F(FormulaWindow, ReshowKeepsValuesAndSelectionsOnTheFirstPage) {
    auto window = open<TFm>();
    field(window.get(), "F1")->setText("2000");
    list(window.get(), "PRESSURE1")->setCurrentIndex(1); // PSI
    list(window.get(), "SELAC")->setCurrentIndex(3);     // Horse Power
    pages(window.get())->setCurrentIndex(3);
    window->hide();
    window->show();
    EXPECT_EQ(pages(window.get())->currentIndex(), 0);
    EXPECT_EQ(field(window.get(), "F1")->text(), "2,000.00");
    EXPECT_EQ(list(window.get(), "PRESSURE1")->currentIndex(), 1);
    EXPECT_EQ(result(window.get(), "FANHP"), "459.66  HP");
    EXPECT_FALSE(field(window.get(), "HP5")->isEnabled());
    EXPECT_EQ(result(window.get(), "ACC"), "108.93  HP");
}

TEST_F(FormulaWindow, ButtonsMoveBetweenPagesAndAskForHelp) {
    auto window = open<TFm>();
    QTabWidget* tabs = pages(window.get());
    click(window.get(), "btnGoBack");
    EXPECT_EQ(tabs->currentIndex(), 0);
    for (int i = 0; i < 6; ++i) {
        click(window.get(), "btnNextPage");
    }
    EXPECT_EQ(tabs->currentIndex(), 4);
    click(window.get(), "btnGoBack");
    EXPECT_EQ(tabs->currentIndex(), 3);

    QSignalSpy help(window.get(), &TFormulaForm::helpRequested);
    click(window.get(), "btnHelp");
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.at(0).at(0).toString(), "FORMULAS");

    click(window.get(), "btnClose");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FormulaWindow, WindowsDifferInTitleUnitsAndStartValues) {
    struct Expected {
        const char* name;
        QString english;
        QString metric;
    };
    const std::vector<Expected> fields = {
        {"SPEED1", "1,750.00", "1,500.00"},
        {"SPEED2", "1,750.00", "1,500.00"},
        {"FREQ", "60.00", "50.00"},
        {"POLES", "4", "4"},
        {"SYNCSPEED", "1,800.00", "1,500.00"},
        {"FULLSPEED", "1,750.00", "1,458.00"},
        {"VOLT5", "460.00", "400.00"},
        {"HP5", "100.00", "90.00"},
        {"RES2", "2.40", "2.40"},
    };
    auto english = open<TFm>();
    auto metric = open<TFm2>();
    EXPECT_EQ(english->windowTitle(), "Useful Formulas (English Units)");
    EXPECT_EQ(metric->windowTitle(), "Useful Formulas (Metric Units)");
    EXPECT_EQ(pages(english.get())->tabText(0), "Horse Power");
    EXPECT_EQ(pages(metric.get())->tabText(0), "Power (kW)");
    for (const Expected& e : fields) {
        EXPECT_EQ(field(english.get(), e.name)->text(), e.english) << e.name;
        EXPECT_EQ(field(metric.get(), e.name)->text(), e.metric) << e.name;
    }
    EXPECT_EQ(list(metric.get(), "PRESSURE2")->itemText(3), "mBar");
    EXPECT_EQ(result(metric.get(), "SLIP"), "2.80 %");
    EXPECT_EQ(result(metric.get(), "SPD"), "1,500.00  RPM");

    field(metric.get(), "HP1")->setText("10");
    leave(field(metric.get(), "HP1"));
    EXPECT_EQ(result(metric.get(), "TRQ1CALC"), "63.66  Nm");
}

TEST_F(FormulaWindow, EveryNamedControlExistsInBothWindows) {
    auto english = open<TFm>();
    auto metric = open<TFm2>();
    for (QWidget* w : {static_cast<QWidget*>(english.get()), static_cast<QWidget*>(metric.get())}) {
        for (const FormulaBlockInfo& block : formulaBlocks()) {
            for (const FormulaFieldInfo& f : block.fields) {
                field(w, f.objectName);
            }
            EXPECT_FALSE(result(w, block.resultName).isEmpty()) << block.resultName;
            EXPECT_NE(w->findChild<QPushButton*>(QStringLiteral("btnCalculate_") +
                                                 QString::fromLatin1(block.resultName)),
                      nullptr);
        }
        for (const char* name : {"PRESSURE1", "PRESSURE2", "SELAC"}) {
            list(w, name);
        }
    }
}

} // namespace
