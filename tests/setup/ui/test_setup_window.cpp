/*
 * Tests for the setup window (TMultip, with its pages, fields and Ok/Cancel buttons) and for its
 * logo window (TCLg). Each test builds a Bench, which owns a temporary settings store, a parameter
 * table, a project, the user preferences and the window, and can write raw values into the store
 * first. The window is opened modally, and the test body runs from a zero-delay timer inside that
 * modal loop. The body drives controls by object name and then checks what the store, the
 * preferences and the project hold after Ok or Cancel. Bench members depend on each other in
 * declaration order, and the window is created lazily, so a test can load and edit preferences
 * before the window first reads them.
 */
#include "CLogo.h"
#include "DefaultCurves.h"
#include "FakeMessages.h"
#include "Mult.h"
#include "NamedPipe.h"
#include "QfnShared.h"
#include "ScopedSeparators.h"
#include "TQfnEnergyProjectAnalysis.h"
#include "TempSettingsStore.h"
#include "TestSwitches.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using testsupport::FakeMessages;
using testsupport::quietSwitches;
using testsupport::TempStore;

namespace {

// Everything the window stands on, as at program start: a store, a built table, a created
// project, the preferences and the window.
struct Bench {
    // Members are initialised in declaration order, so the switches built from the off list
    // already exist when project and prefs are built from them. Build must return an empty
    // optional and Create must succeed, or every later check runs on a half-set-up bench. The
    // window is not made here: window() creates it on first use.
    explicit Bench(const std::vector<int>& off = {}) : switches(quietSwitches(off)) {
        EXPECT_FALSE(table.Build().has_value());
        EXPECT_TRUE(project.Create());
    }

    // The program's "Program Setup": whileOpen runs inside the modal loop; a window it
    // leaves open is cancelled so no test can hang.
    bool open(const std::function<void()>& whileOpen) {
        // Returns what the window's modal call returns; the tests expect true after "btnOk" and
        // false after "btnCancel".
        return runModal(whileOpen, [this] { return window().ShowModalOnPreferences(); });
    }
    bool openOnReportLayout(const std::function<void()>& whileOpen) {
        return runModal(whileOpen, [this] { return window().ShowModalOnReportLayout(); });
    }
    // The zero-delay timer only fires once show() has entered its modal event loop, so whileOpen
    // acts on a visible window. If the body leaves the window open, the failure is recorded and
    // reject() ends the loop, so show() returns instead of blocking the test run.
    bool runModal(const std::function<void()>& whileOpen, const std::function<bool()>& show) {
        QTimer::singleShot(0, [this, whileOpen] {
            whileOpen();
            if (window().isVisible()) {
                ADD_FAILURE() << "the window was left open";
                window().reject();
            }
        });
        return show();
    }

    // The window is created once and kept for the bench's lifetime, so a second open() on the same
    // bench shows the same object again; tests rely on this to see what Cancel or Ok left behind.
    TMultip& window() {
        if (!mWindow) {
            mWindow = std::make_unique<TMultip>(prefs, switches, messages);
        }
        return *mWindow;
    }
    // Searches every descendant of the window by object name. A miss is recorded as a test failure
    // but still returns null, which is why the helpers below check the pointer before using it.
    template <typename T> T* find(const char* name) {
        auto* w = window().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* field(const char* name) { return find<QLineEdit>(name); }
    // A missing field reads as an empty string, so the comparison that follows fails instead of
    // dereferencing null.
    QString text(const char* name) {
        auto* edit = field(name);
        return edit ? edit->text() : QString();
    }
    bool checked(const char* name) {
        auto* button = find<QAbstractButton>(name);
        return button && button->isChecked();
    }
    void click(const char* name) {
        if (auto* button = find<QAbstractButton>(name)) {
            button->click();
        }
    }
    // Clearing and then sending real key clicks lets the field's key filter and length limit act
    // as they would on typing; setText, used elsewhere, bypasses both.
    void type(const char* name, const QString& keys) {
        if (auto* edit = field(name)) {
            edit->clear();
            QTest::keyClicks(edit, keys);
        }
    }
    // Sends a synthetic focus-out with a tab reason and does not move the real focus. This is what
    // triggers the fields' on-leave checks, such as clamping, beeping and reformatting, in the
    // tests below.
    void leave(const char* name) {
        if (auto* edit = field(name)) {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(edit, &out);
        }
    }
    // Sets the tab index directly, so TMultip::Page values double as tab indices and the page
    // buttons are bypassed.
    void goToPage(TMultip::Page page) { pages()->setCurrentIndex(page); }
    QTabWidget* pages() { return find<QTabWidget>("PageControl1"); }
    // "<missing>" is returned only when the key was never written, which separates "not saved"
    // from "saved as empty", as in the logo clear test.
    QString stored(const char* section, const char* name) const {
        return store.reg.ReadString(section, name, QStringLiteral("<missing>"));
    }

    // Declared first, so it is constructed before and destroyed after every member that formats or
    // parses numbers.
    const ScopedSeparators separators; // English, whatever a test switches to
    TempStore store;
    FeatureSwitches switches;
    ParameterTable table;
    // Declared before project because project's initialiser uses it; moving it below project would
    // hand project an uninitialised value.
    int systemCount = 1;
    TQfnEnergyProjectAnalysis project{systemCount, switches};
    // Must stay below store, table, project and switches, since all four are passed in here.
    UserPreferences prefs{store.reg, table, project, switches};
    FakeMessages messages;

private:
    // Declared last, so the window is destroyed before the preferences, switches and messages it
    // was constructed from.
    std::unique_ptr<TMultip> mWindow;
};

// Each case starts from a fresh bench, so values written for one case never leak into the next.
TEST(SetupWindow, ShowsTheStoredPreferencesAndTheirDefaults) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> stored; // "SECTION/NAME", text
        std::vector<const char*> checked;
        std::vector<const char*> unchecked;
        std::vector<std::pair<const char*, const char*>> texts;
        const char* preparedBy = "";
    };
    // Case 2 shows that out-of-range codes fall back to the first-start choices: CS 7 still checks
    // Cur002 and CFP -1 checks Cfp01. Case 3 shows that stored codes map to radio names one
    // higher: CS 3 checks Cur004 and CFP 3 checks Cfp04, while DS 1 and PS 1 select Metric and Kw.
    const std::vector<Case> cases = {
        // First start: an empty store.
        {{},
         {"Cur002", "Hp", "English", "Cfp01", "L1", "L2", "L3"},
         {"L4", "Cust1Select", "Cust2Select"},
         {{"CfpLbs1", "0.705"},
          {"CfpLbs2", "0.419"},
          {"CfpLbs3", "0.550"},
          {"CfpLbs", "1.000"},
          {"CustomTitle1", "Custom 1"},
          {"CustomTitle2", "Custom 2"},
          {"CurrCustom", "-"},
          {"VfdE100", "97.0"},
          {"DE90", "0.7683"},
          {"DE10", "0.0033"},
          {"IvE70", "0.4900"},
          {"C2E50", "1.0000"},
          {"WeightLabel", "Lbs"}}},
        // Codes out of range read as the defaults.
        {{{"PROGRAM/CS", "7"}, {"CARBONFP2/CFP", "-1"}}, {"Cur002", "Cfp01"}, {}, {}},
        {{{"PROGRAM/CS", "3"},
          {"PROGRAM/CC", "CHF"},
          {"PROGRAM/DS", "1"},
          {"PROGRAM/PS", "1"},
          {"PROGRAM/L2", "0"},
          {"CARBONFP2/CFP", "3"},
          {"CARBONFP2/CFPDES", "Wind"},
          {"EFF2/CUSTOM1TITLE", "Bypass"},
          {"USER/PREP", "J. Doe"}},
         {"Cur004", "Metric", "Kw", "Cfp04"},
         {"L2"},
         {{"CurrCustom", "CHF"},
          {"CfpDes", "Wind"},
          {"CustomTitle1", "Bypass"},
          {"WeightLabel", "Kg"}},
         "J. Doe"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Bench bench;
        // Keys are "SECTION/NAME", so parts[0] is the section and parts[1] the value name.
        for (const auto& [key, value] : c.stored) {
            const QStringList parts = QString::fromLatin1(key).split(QLatin1Char('/'));
            bench.store.reg.WriteString(parts[0], parts[1], QString::fromLatin1(value));
        }
        bench.open([&] {
            EXPECT_EQ(bench.pages()->currentIndex(), TMultip::PreferencesPage) << i;
            for (const char* name : c.checked) {
                EXPECT_TRUE(bench.checked(name)) << i << " " << name;
            }
            for (const char* name : c.unchecked) {
                EXPECT_FALSE(bench.checked(name)) << i << " " << name;
            }
            for (const auto& [name, expected] : c.texts) {
                // Some expected texts belong to labels such as WeightLabel and others to line
                // edits, so a label is tried first and the field is the fallback.
                const auto* label = bench.window().findChild<QLabel*>(name);
                const QString shown = label ? label->text() : bench.text(name);
                EXPECT_EQ(shown, QString::fromUtf8(expected)) << i << " " << name;
            }
            EXPECT_EQ(bench.find<QPlainTextEdit>("PrBy")->toPlainText(), c.preparedBy) << i;
            // Closing here ends the modal loop before runModal's check would record the window as
            // left open.
            bench.window().reject();
        });
    }
}

// With no project open, Ok writes every control, including untouched ones such as VFDE90, which
// goes out as its shown default "97.0". Edited texts are stored exactly as typed ("95", not
// "95.0"). The radio codes are one less than the button numbers: Cur004 is stored as CS 3 and
// Cfp04 as CFP 3.
TEST(SetupWindow, OkWithoutProjectWritesWhatTheControlsShow) {
    Bench bench;
    EXPECT_TRUE(bench.open([&] {
        bench.click("Cur004");
        bench.type("CurrCustom", "CHF");
        bench.click("Metric");
        bench.click("Kw");
        bench.click("L4");
        bench.click("Cfp04");
        bench.type("CfpDes", "Wind");
        // setText bypasses the key filter, so these values reach Ok unchanged.
        bench.field("CfpLbs")->setText("0.123");
        bench.field("VfdE100")->setText("95");
        bench.field("VfdE10")->setText("80.5");
        bench.field("DE50")->setText("0.3");
        bench.field("CustomTitle2")->setText("Bypass");
        bench.find<QPlainTextEdit>("CompanyInfo")->setPlainText("ACME\nMain Street");
        bench.click("btnOk");
    }));
    const std::vector<std::tuple<const char*, const char*, QString>> expected = {
        {"PROGRAM", "CS", "3"},
        {"PROGRAM", "CC", "CHF"},
        {"PROGRAM", "DS", "1"},
        {"PROGRAM", "PS", "1"},
        {"PROGRAM", "L4", "1"},
        {"CARBONFP2", "CFP", "3"},
        {"CARBONFP2", "CFPDES", "Wind"},
        {"CARBONFP2", "CBFPCONV", "0.123"},
        {"EFF2", "VFDE100", "95"},
        {"EFF2", "VFDE90", "97.0"},
        {"EFF2", "VFDE10", "80.5"},
        {"EFF2", "DE50", "0.3"},
        {"EFF2", "CUSTOM2TITLE", "Bypass"},
        {"USER", "CPINFO", "ACME\nMain Street"},
    };
    for (const auto& [section, name, value] : expected) {
        EXPECT_EQ(bench.stored(section, name), value) << section << "/" << name;
    }
    // Ok updates the live objects as well as the store: the preferences report the typed currency
    // and the project switches to kW.
    EXPECT_EQ(bench.prefs.CurrencySymbol(), "CHF");
    EXPECT_TRUE(bench.project.PowerInKw());

    // Shown again from the store, the weight label now follows the unit system.
    bench.open([&] {
        EXPECT_TRUE(bench.checked("Cur004"));
        EXPECT_TRUE(bench.checked("Metric"));
        EXPECT_EQ(bench.text("DE50"), "0.3000");
        EXPECT_EQ(bench.find<QLabel>("WeightLabel")->text(), "Kg");
        bench.window().reject();
    });
}

// With a project open, Ok still writes plain preferences such as the L flags and "prepared by" to
// the store, but it leaves project settings such as currency, power unit, curves and CO2 factors
// out of the store. It still applies them to the preferences and the project.
TEST(SetupWindow, OkWithProjectOpenWritesOnlyFlagsAndTexts) {
    Bench bench;
    // Preferences are loaded from the store before being marked as the open project's, the same
    // order the other project tests use.
    bench.prefs.LoadAll();
    bench.prefs.SetActiveProjectSettings(true);
    bench.open([&] {
        bench.click("Cur001");
        bench.click("Kw");
        bench.click("L2");
        bench.field("DE50")->setText("0.3");
        bench.field("CfpLbs1")->setText("0.8");
        bench.find<QPlainTextEdit>("PrBy")->setPlainText("J. Doe");
        bench.click("btnOk");
    });
    EXPECT_EQ(bench.stored("PROGRAM", "L2"), "0");
    // L1 was not touched but is written anyway, with its loaded value.
    EXPECT_EQ(bench.stored("PROGRAM", "L1"), "1");
    EXPECT_EQ(bench.stored("USER", "PREP"), "J. Doe");
    for (const auto& [section, name] : {std::pair{"PROGRAM", "CS"},
                                        {"PROGRAM", "PS"},
                                        {"EFF2", "DE50"},
                                        {"CARBONFP2", "CBFPCONV1"}}) {
        EXPECT_EQ(bench.stored(section, name), "<missing>") << section << "/" << name;
    }
    // The open project takes them all the same.
    EXPECT_EQ(bench.prefs.CurrencySymbol(), QString::fromUtf8("€"));
    EXPECT_TRUE(bench.project.PowerInKw());
    EXPECT_DOUBLE_EQ(bench.project.Co2FactorCoal(), 0.8);
    // The DE50 entry of 0.3 reaches the project's control curve at (1, 4, 6), even though the
    // store never saw it.
    EXPECT_DOUBLE_EQ(bench.project.ControlCurve(1, 4, 6), 0.3);
}

// Runs once without and once with an open project. In both cases Cancel returns false and writes
// nothing. The currency, the weight label and the coal factor also keep their defaults.
TEST(SetupWindow, CancelKeepsTheStoreAndTheValuesInForce) {
    for (const bool projectOpen : {false, true}) {
        Bench bench;
        bench.prefs.LoadAll();
        bench.prefs.SetActiveProjectSettings(projectOpen);
        EXPECT_FALSE(bench.open([&] {
            bench.click("Cur003");
            bench.click("Metric");
            bench.click("L4");
            bench.field("CfpLbs1")->setText("0.9");
            bench.find<QPlainTextEdit>("PrBy")->setPlainText("someone");
            bench.click("btnCancel");
        }));
        for (const char* name : {"CS", "DS", "L4"}) {
            // Streaming projectOpen labels which pass of the loop a failure came from.
            EXPECT_EQ(bench.stored("PROGRAM", name), "<missing>") << projectOpen << name;
        }
        EXPECT_EQ(bench.stored("USER", "PREP"), "<missing>") << projectOpen;
        EXPECT_EQ(bench.prefs.CurrencySymbol(), "$") << projectOpen;
        EXPECT_EQ(bench.prefs.WeightLabel(), "Lbs") << projectOpen;
        EXPECT_DOUBLE_EQ(bench.project.Co2FactorCoal(), 0.705) << projectOpen;
        // Leaving the window hands the factor fields to the parameter table.
        EXPECT_DOUBLE_EQ(bench.table.Value(39), 0.9) << projectOpen;

        // With a project open the cancelled project settings are shown again; the
        // preferences that are not project settings come back from the store either way.
        bench.open([&] {
            // Project settings edited before Cancel are shown again only when a project is open.
            // The L4 flag and "prepared by" are reloaded from the store in both modes.
            EXPECT_EQ(bench.checked("Cur003"), projectOpen);
            EXPECT_EQ(bench.checked("Metric"), projectOpen);
            EXPECT_FALSE(bench.checked("L4")) << projectOpen;
            EXPECT_EQ(bench.find<QPlainTextEdit>("PrBy")->toPlainText(), "") << projectOpen;
            bench.window().reject();
        });
    }
}

// The window's projectSettingsChanged signal is counted per case. It is expected only with a
// project open, and only when a project setting really changed: a power unit changed and
// confirmed, or a factor typed and left, which counts even though the window is then cancelled. A
// preference-only change, a field left unchanged and any change without a project emit nothing.
TEST(SetupWindow, ProjectSettingChangesMarkTheOpenProjectModified) {
    struct Case {
        const char* what;
        bool projectOpen;
        std::function<void(Bench&)> edit;
        const char* closeWith;
        int marks;
    };
    const std::vector<Case> cases = {
        {"power unit", true, [](Bench& b) { b.click("Kw"); }, "btnOk", 1},
        {"nothing changed", true, [](Bench&) {}, "btnOk", 0},
        {"preference only", true, [](Bench& b) { b.click("L4"); }, "btnOk", 0},
        {"factor typed and left", true,
         [](Bench& b) {
             b.type("CfpLbs2", "0.5");
             b.leave("CfpLbs2");
         },
         "btnCancel", 1},
        {"factor left untouched", true, [](Bench& b) { b.leave("CfpLbs2"); }, "btnCancel", 0},
        {"no project", false, [](Bench& b) { b.click("Kw"); }, "btnOk", 0},
    };
    for (const Case& c : cases) {
        Bench bench;
        bench.prefs.LoadAll();
        bench.prefs.SetActiveProjectSettings(c.projectOpen);
        // Calling window() here creates the window so the spy can connect before open() shows it;
        // a spy made after opening would miss signals emitted inside the modal loop.
        QSignalSpy marks(&bench.window(), &TMultip::projectSettingsChanged);
        bench.open([&] {
            c.edit(bench);
            bench.click(c.closeWith);
        });
        EXPECT_EQ(marks.count(), c.marks) << c.what;
    }
}

// Factor fields are checked when left: a value above 3 is clamped to "3.000" with one beep, and
// values are shown with three decimals. CfpLbs1 takes any key, so "abc" is not a number and falls
// back to the default without a beep. CfpLbs2 drops letters, so "x0y.5" becomes 0.5, shown as
// "0.500". In CfpLbs3, "1,2" reads as more than 3 and is clamped. Curve fields also drop letters
// and the minus sign, but are not reformatted on leave: "-0a.3," stays "0.3,".
TEST(SetupWindow, NumberFieldsFilterKeysAndFactorFieldsClampWithABeep) {
    struct Case {
        const char* field;
        QString typed;
        QString shown; // after leaving the field
        int beeps;
    };
    const std::vector<Case> cases = {
        {"CfpLbs1", "3.5", "3.000", 1},
        // The coal factor takes any key; a text that is no number falls back to the default.
        {"CfpLbs1", "abc", "0.705", 0},
        {"CfpLbs2", "x0y.5", "0.500", 0},
        {"CfpLbs3", "1,2", "3.000", 1},
        {"CfpLbs", "1.25", "1.250", 0},
        {"CfpLbs", "3", "3.000", 0}, // the most a project file may hold
        {"CfpLbs", "3.01", "3.000", 1},
        // Curve fields filter the same keys and are checked only on "&Ok".
        {"DE50", "-0a.3,", "0.3,", 0},
        {"C1E90", "2", "2", 0},
    };
    Bench bench;
    bench.open([&] {
        for (const Case& c : cases) {
            // Reset before each case so the count belongs to this field alone.
            bench.messages.beeps = 0;
            bench.type(c.field, c.typed);
            bench.leave(c.field);
            EXPECT_EQ(bench.text(c.field), c.shown) << c.field << " " << c.typed.toStdString();
            EXPECT_EQ(bench.messages.beeps, c.beeps) << c.field << " " << c.typed.toStdString();
        }
        // After its clamp the oil field holds "3.000". Deleting one character leaves "3.00" as
        // typed, because only leaving the field reformats it.
        QLineEdit* oil = bench.field("CfpLbs3");
        QTest::keyClick(oil, Qt::Key_End);
        QTest::keyClick(oil, Qt::Key_Backspace);
        EXPECT_EQ(oil->text(), "3.00");
        bench.window().reject();
    });
    // Clamping only beeps and never shows a message box.
    EXPECT_TRUE(bench.messages.texts().isEmpty());
}

// Typing 5 characters past each limit keeps exactly the limit; the two memos stop at 240
// characters after 250 key presses.
TEST(SetupWindow, TextFieldsKeepTheirLengthLimits) {
    Bench bench;
    bench.open([&] {
        const std::vector<std::pair<const char*, int>> limits = {
            {"CurrCustom", 3}, {"CfpDes", 12}, {"CustomTitle1", 25}, {"CustomTitle2", 25}};
        for (const auto& [name, limit] : limits) {
            bench.type(name, QString(limit + 5, QLatin1Char('x')));
            EXPECT_EQ(bench.text(name).size(), limit) << name;
        }
        for (const char* name : {"PrBy", "CompanyInfo"}) {
            auto* memo = bench.find<QPlainTextEdit>(name);
            QTest::keyClicks(memo, QString(250, QLatin1Char('y')));
            EXPECT_EQ(memo->toPlainText().size(), 240) << name;
        }
        // A paste keeps what fits, as typing would, and the text after the cursor stays.
        QLineEdit* title = bench.field("CustomTitle1");
        title->setText(QStringLiteral("Pump"));
        title->setCursorPosition(0);
        QGuiApplication::clipboard()->setText(QString(30, QLatin1Char('z')));
        QTest::keyClick(title, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(title->text(), QString(21, QLatin1Char('z')) + QStringLiteral("Pump"));
        auto* memo = bench.find<QPlainTextEdit>("CompanyInfo");
        memo->setPlainText(QStringLiteral("ACME"));
        memo->moveCursor(QTextCursor::Start);
        QGuiApplication::clipboard()->setText(QString(300, QLatin1Char('z')));
        memo->paste();
        // The memo works the same way: 240 minus the 4 characters of "ACME" leaves room for 236 of
        // the 300 pasted characters.
        EXPECT_EQ(memo->toPlainText(), QString(236, QLatin1Char('z')) + QStringLiteral("ACME"));
        bench.window().reject();
    });
}

// Texts longer than the typing limits, whether loaded from the store or handed over as project
// settings, survive Ok unchanged and do not count as a project change.
TEST(SetupWindow, OkKeepsLongerTextsItWasGiven) {
    // A project file keeps titles of 30 characters and a CO2 description of up to 60; the
    // settings store keeps memos of any length. Only typing is limited.
    const QString title1 = QStringLiteral("Variable pitch blades, stage 1");
    const QString title2 = QStringLiteral("Two-speed motor, low/high fan");
    const QString description = QStringLiteral("Regional grid mix 2024");
    const QString preparedBy = QString(300, QLatin1Char('p'));
    const QString companyInfo = QString(250, QLatin1Char('c'));
    // Confirms that the title really exceeds the 25-character typing limit, so the test cannot
    // pass with a text that fits.
    ASSERT_EQ(title1.size(), 30);

    Bench bench;
    bench.store.reg.WriteString("USER", "PREP", preparedBy);
    bench.store.reg.WriteString("USER", "CPINFO", companyInfo);
    bench.prefs.LoadAll();
    // As the project file reader hands over an opened project's settings.
    SetupFields& fields = bench.prefs.Fields();
    fields.Custom1Title = title1;
    fields.Custom2Title = title2;
    fields.Co2Description = description;
    // Saved before the settings are marked as the project's, so the window opens on these values
    // as loaded.
    bench.prefs.Save();
    bench.prefs.SetActiveProjectSettings(true);

    QSignalSpy marks(&bench.window(), &TMultip::projectSettingsChanged);
    bench.open([&] {
        EXPECT_EQ(bench.text("CustomTitle1"), title1);
        EXPECT_EQ(bench.text("CfpDes"), description);
        EXPECT_EQ(bench.find<QPlainTextEdit>("PrBy")->toPlainText(), preparedBy);
        bench.click("btnOk");
    });
    EXPECT_EQ(marks.count(), 0);
    const PreferenceValues& values = bench.prefs.Values();
    EXPECT_EQ(values.Custom1Title, title1);
    EXPECT_EQ(values.Custom2Title, title2);
    EXPECT_EQ(values.Co2Description, description);
    EXPECT_EQ(values.PreparedBy, preparedBy);
    EXPECT_EQ(bench.stored("USER", "PREP"), preparedBy);
    EXPECT_EQ(bench.stored("USER", "CPINFO"), companyInfo);
}

// A text loaded above its limit (245 for the memo, 28 for the title) cannot grow by typing. After
// one backspace it is still above the limit, so typing "xy" adds nothing: the title goes 28, then
// 28, then 27, then stays 27.
TEST(SetupWindow, TypingShortensButDoesNotLengthenAnOverLongText) {
    Bench bench;
    bench.store.reg.WriteString("USER", "PREP", QString(245, QLatin1Char('p')));
    bench.store.reg.WriteString("EFF2", "CUSTOM1TITLE", QString(28, QLatin1Char('t')));
    bench.prefs.LoadAll();
    bench.open([&] {
        QLineEdit* title = bench.field("CustomTitle1");
        auto* memo = bench.find<QPlainTextEdit>("PrBy");
        // The caret is put at the end of the whole memo text before the keys are sent.
        memo->moveCursor(QTextCursor::End);
        // Both casts give the braced list a single element type, QWidget*.
        for (QWidget* w : {static_cast<QWidget*>(title), static_cast<QWidget*>(memo)}) {
            const auto length = [&] {
                return w == title ? title->text().size() : memo->toPlainText().size();
            };
            const qsizetype loaded = length();
            QTest::keyClick(w, Qt::Key_End);
            QTest::keyClicks(w, "xy");
            EXPECT_EQ(length(), loaded) << w->objectName().toStdString();
            QTest::keyClick(w, Qt::Key_Backspace);
            QTest::keyClicks(w, "xy");
            EXPECT_EQ(length(), loaded - 1) << w->objectName().toStdString();
        }
        bench.window().reject();
    });
}

// Next and Back skip pages hidden by switches and stay put at either end: Next on the report
// layout page and Back on the preferences page leave the index unchanged. Switch 5 hides the
// custom efficiency page, so Next from the efficiency setup page lands on the carbon footprint
// page.
TEST(SetupWindow, PageButtonsSkipThePagesSwitchedOff) {
    struct Case {
        std::vector<int> off;
        TMultip::Page from;
        const char* button;
        TMultip::Page to;
    };
    const std::vector<Case> cases = {
        {{5}, TMultip::EfficiencySetupPage, "btnNextPage", TMultip::CarbonFootprintPage},
        {{5}, TMultip::CarbonFootprintPage, "btnGoBack", TMultip::EfficiencySetupPage},
        // Switch 12 takes 5, 15, 26 and 34 with it; with the drive panel gone as well,
        // neither efficiency page is left.
        {{6, 12}, TMultip::PreferencesPage, "btnNextPage", TMultip::CarbonFootprintPage},
        {{6, 12}, TMultip::CarbonFootprintPage, "btnGoBack", TMultip::PreferencesPage},
        {{}, TMultip::PreferencesPage, "btnNextPage", TMultip::EfficiencySetupPage},
        {{}, TMultip::ReportLayoutPage, "btnNextPage", TMultip::ReportLayoutPage},
        {{}, TMultip::PreferencesPage, "btnGoBack", TMultip::PreferencesPage},
    };
    for (const Case& c : cases) {
        // Each case needs its own bench because the switches are fixed when the bench is built.
        Bench bench(c.off);
        bench.open([&] {
            bench.goToPage(c.from);
            bench.click(c.button);
            EXPECT_EQ(bench.pages()->currentIndex(), c.to) << c.from << " " << c.button;
            bench.window().reject();
        });
    }
}

// The hidden state is checked without opening the window, so it must already be set when the
// window is constructed. isHidden reports an explicit hide, not whether the widget is on screen.
TEST(SetupWindow, FeatureSwitchesHideTheirControls) {
    struct Case {
        std::vector<int> off;
        std::vector<const char*> hidden;
        std::vector<const char*> shown;
        std::vector<int> hiddenPages = {};
    };
    // Hidden whatever the switches: boxes and labels kept for their values only.
    const std::vector<const char*> alwaysHidden = {"L1", "Cust1Select", "Cust2Select", "Co2Label",
                                                   "WeightLabelTons"};
    const std::vector<Case> cases = {
        {{},
         {},
         {"L3", "L50", "lblUseProxyServer", "pnlVfd", "VfdE90", "VfdE10", "btnVfdTypical",
          "pnlInletVane", "pnlOutletDamper", "pnlThrottlingValve", "pnlFlow", "pnlCustLogo"}},
        {{1}, {"L50", "lblUseProxyServer"}, {"L3"}},
        {{27}, {"L3"}, {"L50"}},
        {{6}, {"pnlVfd"}, {"pnlFlow"}},
        {{15, 26}, {"pnlInletVane", "pnlOutletDamper"}, {"pnlThrottlingValve", "pnlFlow"}},
        {{29}, {"pnlThrottlingValve"}, {"pnlInletVane", "pnlFlow"}},
        {{9, 29}, {"pnlInletVane", "pnlOutletDamper", "pnlThrottlingValve", "pnlFlow"}, {"pnlVfd"}},
        {{5}, {}, {"pnlFlow"}, {TMultip::CustomEfficiencyPage}},
        {{6, 12},
         {"pnlVfd", "pnlFlow"},
         {},
         {TMultip::EfficiencySetupPage, TMultip::CustomEfficiencyPage}},
        {{30}, {"pnlCustLogo"}, {}},
    };
    for (const Case& c : cases) {
        Bench bench(c.off);
        for (const char* name : alwaysHidden) {
            EXPECT_TRUE(bench.find<QWidget>(name)->isHidden()) << name;
        }
        for (const char* name : c.hidden) {
            EXPECT_TRUE(bench.find<QWidget>(name)->isHidden()) << name;
        }
        for (const char* name : c.shown) {
            EXPECT_FALSE(bench.find<QWidget>(name)->isHidden()) << name;
        }
        // Every tab is checked: a page must be visible exactly when it is not listed in
        // hiddenPages.
        for (int page = 0; page < bench.pages()->count(); ++page) {
            const bool hidden =
                std::find(c.hiddenPages.begin(), c.hiddenPages.end(), page) != c.hiddenPages.end();
            EXPECT_EQ(bench.pages()->isTabVisible(page), !hidden) << page;
        }
    }
}

// Each reset button restores only the fields of its own page. C1E50 survives the efficiency reset
// and changes only with the custom efficiency reset. The carbon reset restores the factor but
// keeps the chosen Cfp03 radio button.
TEST(SetupWindow, ResetButtonsResetTheirOwnFieldsAndKeepOtherEdits) {
    Bench bench;
    bench.open([&] {
        bench.click("Cur003");
        bench.click("Cfp03");
        bench.field("DE50")->setText("0.3");
        bench.field("VfdE100")->setText("90");
        bench.field("C1E50")->setText("0.5");
        bench.field("CustomTitle1")->setText("Bypass");
        bench.field("CfpLbs1")->setText("1.5");

        bench.goToPage(TMultip::EfficiencySetupPage);
        bench.click("btnEfficiencySetupReset");
        EXPECT_EQ(bench.text("DE50"), "0.1767");
        EXPECT_EQ(bench.text("VfdE100"), "97.0");
        EXPECT_EQ(bench.text("C1E50"), "0.5");

        bench.goToPage(TMultip::CustomEfficiencyPage);
        bench.click("btnCustomEfficiencyReset");
        EXPECT_EQ(bench.text("C1E50"), "1.0000");
        EXPECT_EQ(bench.text("CustomTitle1"), "Custom 1");

        bench.goToPage(TMultip::CarbonFootprintPage);
        bench.click("btnCarbonFootprintReset");
        EXPECT_EQ(bench.text("CfpLbs1"), "0.705");
        EXPECT_TRUE(bench.checked("Cfp03"));

        // Edits on other pages survive every reset.
        EXPECT_TRUE(bench.checked("Cur003"));
        bench.window().reject();
    });
    // Nothing is written before "&Ok".
    EXPECT_EQ(bench.stored("EFF2", "DE50"), "<missing>");
}

// The switches a variant has off, for a bench of that variant.
std::vector<int> switchedOffIn(const FeatureSwitches& variant) {
    std::vector<int> off;
    for (int n = 0; n < FeatureSwitches::SwitchCount; ++n) {
        if (variant.IsSwitchOff(n)) {
            off.push_back(n);
        }
    }
    return off;
}

// The drive's ten points are fields of their own in both variants: typed or filled with
// the typical part-load values, each is kept as shown, and the reset makes them flat again.
TEST(SetupWindow, DriveEfficiencyFieldsKeepEachFlowPoint) {
    const char* const names[] = {"VfdE100", "VfdE90", "VfdE80", "VfdE70", "VfdE60",
                                 "VfdE50",  "VfdE40", "VfdE30", "VfdE20", "VfdE10"};
    for (const auto& [variantName, variant] :
         {std::pair{"standard", FeatureSwitches::StandardVariant()},
          std::pair{"full", FeatureSwitches::FullVariant()}}) {
        Bench bench(switchedOffIn(variant));
        bench.open([&] {
            bench.goToPage(TMultip::EfficiencySetupPage);
            for (const char* name : names) {
                // ASSERT stops this pass at the first hidden field, since the later text, focus
                // and typing checks need the field visible.
                ASSERT_TRUE(bench.field(name)->isVisible()) << variantName << " " << name;
                EXPECT_EQ(bench.text(name), "97.0") << variantName << " " << name;
            }
            // Tab goes down the drive column, then to its button.
            for (std::size_t i = 0; i + 1 < std::size(names); ++i) {
                QWidget* next = bench.field(names[i])->nextInFocusChain();
                // Labels and other widgets that take no focus are skipped, so only tab stops are
                // compared with the next name in the list.
                while (next->focusPolicy() == Qt::NoFocus) {
                    next = next->nextInFocusChain();
                }
                EXPECT_EQ(next->objectName(), names[i + 1]) << variantName;
            }
            bench.click("btnVfdTypical");
            for (int p = 0; p < 10; ++p) {
                // The typical button fills each field with its part-load value at one decimal, the
                // same format used for display.
                EXPECT_EQ(bench.text(names[p]),
                          QString::number(DefaultCurves::TypicalPartLoadDrive[p], 'f', 1))
                    << variantName << " " << names[p];
            }
            bench.type("VfdE50", "93.3");
            bench.click("btnOk");
        });
        // After Ok, the untouched VfdE100, the typed VfdE50 and the filled VfdE10 are all stored
        // as shown.
        EXPECT_EQ(bench.stored("EFF2", "VFDE100"), "97.0") << variantName;
        EXPECT_EQ(bench.stored("EFF2", "VFDE50"), "93.3") << variantName;
        EXPECT_EQ(bench.stored("EFF2", "VFDE10"), "50.0") << variantName;
        // The stored points also reach the project's control curves, for example 93.3 at (1, 1,
        // 6).
        EXPECT_DOUBLE_EQ(bench.project.ControlCurve(1, 1, 6), 93.3) << variantName;
        EXPECT_DOUBLE_EQ(bench.project.ControlCurve(2, 1, 9),
                         DefaultCurves::TypicalPartLoadDrive[8])
            << variantName;

        bench.open([&] {
            bench.goToPage(TMultip::EfficiencySetupPage);
            EXPECT_EQ(bench.text("VfdE50"), "93.3") << variantName;
            // The reset sets all ten points back to the same value, "97.0".
            bench.click("btnEfficiencySetupReset");
            for (const char* name : names) {
                EXPECT_EQ(bench.text(name), "97.0") << variantName << " " << name;
            }
            bench.window().reject();
        });
    }
}

// The caption keeps the same text in both modes and is visible only with a project open. The
// listed headings turn red only in that mode.
TEST(SetupWindow, ActiveProjectCaptionAndHeadingsShowTheMode) {
    for (const bool projectOpen : {false, true}) {
        Bench bench;
        bench.prefs.LoadAll();
        bench.prefs.SetActiveProjectSettings(projectOpen);
        bench.open([&] {
            auto* caption = bench.find<QLabel>("lblActiveProjectSettings");
            EXPECT_EQ(caption->isVisible(), projectOpen);
            EXPECT_EQ(caption->text(), "Active Project Settings");
            for (const char* name :
                 {"lblCurrency", "lblPowerUnits", "lblUnitSystem", "lblCarbonEmissions",
                  "lblOutletDamper", "lblVfdInverter", "lblCustomControl2"}) {
                const QColor colour =
                    bench.find<QLabel>(name)->palette().color(QPalette::WindowText);
                EXPECT_EQ(colour == QColor(Qt::red), projectOpen) << name;
            }
            bench.window().reject();
        });
    }
}

// Provides two readable 300 by 60 BMP pictures, blue and red, and a file with a picture extension
// that holds plain text. The directory is declared first, so it exists when the paths are built
// from it.
class LogoFiles : public ::testing::Test {
protected:
    LogoFiles() {
        QImage picture(300, 60, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        EXPECT_TRUE(picture.save(first, "BMP"));
        picture.fill(Qt::red);
        EXPECT_TRUE(picture.save(second, "BMP"));
        QFile text(notAPicture);
        EXPECT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
    }
    QTemporaryDir dir;
    QString first = dir.filePath("first.bmp");
    QString second = dir.filePath("second.bmp");
    QString notAPicture = dir.filePath("logo.jpg");
};

// The file picker is replaced by a stub that records each filter it is given. An empty pick stands
// for a cancelled dialog. The picture area is 100 high when it shows a picture and 0 when it shows
// none, as for a stored file that no longer exists.
TEST_F(LogoFiles, LogoWindowTakesTheNewPictureOnlyWhenAccepted) {
    struct Case {
        QString stored;
        QString picked; // empty: the file dialog was cancelled
        const char* closeWith;
        int heightShown; // of the picture area once the file is picked
        QString result;
        QString windowName; // the logo window's file name once closed
    };
    const QString missing = dir.filePath("gone.bmp");
    const std::vector<Case> cases = {
        {first, second, "btnLogoCancel", 100, first, first},
        {first, second, "btnLogoOk", 100, second, second},
        {first, QString(), "btnLogoOk", 100, first, first},
        {missing, QString(), "btnLogoOk", 0, missing, missing},
        // Picked but no picture: not accepted, so Program Setup keeps the old name.
        {first, notAPicture, "btnLogoOk", 0, first, notAPicture},
    };
    for (const Case& c : cases) {
        Bench bench;
        bench.store.reg.WriteString("CUSTOMREP", "LOGOFN", c.stored);
        bench.prefs.LoadAll();
        QStringList filters;
        // The logo window exists once the setup window does, so the stub is installed before the
        // modal loop starts.
        bench.window().LogoWindow().SetFilePicker([&](QWidget*, const QString& filter) {
            filters << filter;
            return c.picked;
        });
        bench.openOnReportLayout([&] {
            EXPECT_EQ(bench.pages()->currentIndex(), TMultip::ReportLayoutPage);
            TCLg& logo = bench.window().LogoWindow();
            // Queued before the click below, because that click enters the logo window's own modal
            // loop and this timer must fire inside it. If the close button does not close the
            // window, reject() ends its loop.
            QTimer::singleShot(0, [&] {
                auto* picture = logo.findChild<QLabel*>("LG1");
                EXPECT_EQ(picture->height(), c.stored == missing ? 0 : 100);
                logo.findChild<QPushButton*>("btnSelectFile")->click();
                EXPECT_EQ(picture->height(), c.heightShown) << c.picked.toStdString();
                logo.findChild<QPushButton*>(c.closeWith)->click();
                if (logo.isVisible()) {
                    ADD_FAILURE() << "logo window left open";
                    logo.reject();
                }
            });
            // The click returns only after the logo window has closed, so the checks after it see
            // the final result.
            bench.click("btnSelectLogo");
            EXPECT_EQ(bench.text("LogoFileN"), c.result) << c.picked.toStdString();
            EXPECT_EQ(logo.FileName(), c.windowName) << c.picked.toStdString();
            bench.window().reject();
        });
        // Each case clicks the select button once, so the picker is expected exactly once, always
        // with the window's picture filter.
        EXPECT_EQ(filters, QStringList{TCLg::PictureFilter()});
    }
}

// Clear empties both the file name and its tooltip. Ok then writes the empty name, so the store
// reads "" rather than "<missing>".
TEST_F(LogoFiles, ClearEmptiesTheLogoFileNameAndItsHint) {
    Bench bench;
    bench.store.reg.WriteString("CUSTOMREP", "LOGOFN", first);
    bench.prefs.LoadAll();
    bench.openOnReportLayout([&] {
        EXPECT_EQ(bench.text("LogoFileN"), first);
        bench.click("btnClearLogo");
        EXPECT_EQ(bench.text("LogoFileN"), "");
        EXPECT_EQ(bench.field("LogoFileN")->toolTip(), "");
        bench.click("btnOk");
    });
    EXPECT_EQ(bench.stored("CUSTOMREP", "LOGOFN"), "");
}

// The patterns of one file-dialog filter entry, "Name (*.a *.b)".
QStringList filterPatterns(const QString& entry) {
    const qsizetype open = entry.lastIndexOf(QLatin1Char('('));
    if (open < 0 || !entry.endsWith(QLatin1Char(')'))) {
        return {};
    }
    return entry.mid(open + 1).chopped(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The logo window opened on nothing, the file picked and Ok pressed: whether it took the
// file as the logo.
bool takenAsLogo(const QString& path) {
    // A fresh window with the stub picker: the timer, tied to the window, fires inside ShowModal's
    // loop, picks the file and presses Ok. If Ok does not close the window, reject() makes
    // ShowModal return false.
    TCLg logo;
    logo.SetFilePicker([&](QWidget*, const QString&) { return path; });
    QTimer::singleShot(0, &logo, [&] {
        logo.findChild<QPushButton*>("btnSelectFile")->click();
        logo.findChild<QPushButton*>("btnLogoOk")->click();
        if (logo.isVisible()) {
            logo.reject();
        }
    });
    QString name;
    // Taken only if the dialog was accepted and reports exactly the picked path.
    return logo.ShowModal(name) && name == path;
}

// The dialog offers the kinds of picture the logo window can show: PNG among them, no
// Windows metafile (Qt reads none), and every kind also in "All".
TEST(LogoWindow, PictureFilterOffersWhatQtCanRead) {
    // Entries are separated by ";;", and the first must be the combined "All (...)" entry.
    const QStringList entries = TCLg::PictureFilter().split(QStringLiteral(";;"));
    ASSERT_GE(entries.size(), 2);
    EXPECT_TRUE(entries[0].startsWith(QStringLiteral("All ("))) << entries[0].toStdString();
    const QStringList all = filterPatterns(entries[0]);
    for (const char* offered : {"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.gif"}) {
        EXPECT_TRUE(all.contains(QLatin1String(offered))) << offered;
    }
    for (const char* unreadable : {"*.emf", "*.wmf"}) {
        EXPECT_FALSE(all.contains(QLatin1String(unreadable))) << unreadable;
    }
    // Every pattern of every other entry must also appear in "All", so no kind is offered only on
    // its own.
    for (const QString& entry : entries.mid(1)) {
        const QStringList patterns = filterPatterns(entry);
        EXPECT_FALSE(patterns.isEmpty()) << entry.toStdString();
        for (const QString& pattern : patterns) {
            EXPECT_TRUE(all.contains(pattern)) << entry.toStdString();
        }
    }
}

// What the dialog offers, the window shows: a picture saved under each offered extension
// Qt can also write is taken as the logo.
TEST(LogoWindow, EveryOfferedKindQtCanWriteIsTakenAsTheLogo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Only the "All" entry is read, because the filter test above requires it to contain every
    // offered pattern.
    const QStringList all = filterPatterns(TCLg::PictureFilter().split(QStringLiteral(";;"))[0]);
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    QImage picture(300, 60, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QStringList tried;
    for (const QString& pattern : all) {
        // Strips the leading "*.", so "*.png" gives "png", the form QImageWriter lists.
        const QString extension = pattern.mid(2);
        if (!writable.contains(extension.toLatin1())) {
            continue;
        }
        const QString path = dir.filePath(QStringLiteral("logo.") + extension);
        if (!QImageWriter(path).write(picture)) {
            continue; // a writer that refuses this size or depth; nothing to show
        }
        tried << extension;
        EXPECT_TRUE(takenAsLogo(path)) << path.toStdString();
    }
    // At least PNG and JPG must actually be written and tried, so the loop cannot pass by skipping
    // everything.
    EXPECT_TRUE(tried.contains(QStringLiteral("png"))) << tried.join(' ').toStdString();
    EXPECT_TRUE(tried.contains(QStringLiteral("jpg"))) << tried.join(' ').toStdString();
}

// A named pipe or a device chosen as the logo is no picture, and choosing it does not
// leave the window waiting for data that never comes.
TEST(LogoWindow, APipeOrADeviceIsNoLogo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The pipe carries a picture extension, so only the kind of file, not its name, can rule it
    // out.
    const testsupport::NamedPipe pipe(dir.filePath(QStringLiteral("logo.png")));
    ASSERT_TRUE(pipe.isValid());
    EXPECT_FALSE(takenAsLogo(pipe.path()));
    EXPECT_FALSE(takenAsLogo(QStringLiteral("/dev/zero")));
    EXPECT_FALSE(pipe.readerWasStuck());
}

} // namespace
