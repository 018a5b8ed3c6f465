// "Import Logged Data…" in the Step 3 editor: the window reads a log, previews it while the
// user changes the choices, and Apply fills the ten rows (and Hours per Year when ticked)
// through the editor's checks; Cancel leaves the project as it was.

#include "DutyLogPreview.h"
#include "EditorTestSupport.h"
#include "ImportLogDialog.h"
#include "SystemEditorPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using editortest::EditorFixture;
using editortest::Variant;

// Hourly readings: 2 h at 100 %, 1 h at 70 %, 1 h off (2 %): rows 67 / 33 %, and 3 of 4 hours
// running is 6,570 hours per year.
const QByteArray HourlyLog = "Time,Pressure,Flow\n"
                             "2026-03-01 00:00,1.5,100\n"
                             "2026-03-01 01:00,1.5,100\n"
                             "2026-03-01 02:00,1.2,70\n"
                             "2026-03-01 03:00,0.1,2\n";

// Writes the bytes to a file in the temporary directory and returns its path, so each test builds
// its log inline; a failed open is recorded as a test failure but the path is still returned.
QString writeLog(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// Looks a widget up by object name anywhere below the parent and records a failure naming it when
// it is absent; callers that go on to dereference the result rely on that failure being visible.
template <class T> T* child(const QObject& parent, const char* name) {
    auto* found = parent.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Runs every import test once per editor variant from the instantiation below, so the dialog is
// checked against both sets of feature switches.
class ImportLoggedDataTest : public ::testing::TestWithParam<Variant> {
protected:
    // Starts from new-project defaults and shows them in the panel, then clears the modified flag
    // so the tests see only what the import itself changes.
    ImportLoggedDataTest() : fx(GetParam().switches()) {
        fx.editor.applyNewProjectDefaults(0);
        panel.showValues();
        fx.modified = false;
    }
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The button opens the window; the user types the log's path and presses Enter.
    ImportLogDialog* openWith(const QString& path) {
        // The button is found by its object name; a missing button has already failed in child, so
        // nullptr is handed back for the caller's ASSERT.
        auto* button = child<QPushButton>(panel, "btnStp3_EditSyst_DutyCyclImpo");
        if (button == nullptr) {
            return nullptr;
        }
        // The click creates the dialog as a child of the panel, which is why findChild on the
        // panel finds it.
        QTest::mouseClick(button, Qt::LeftButton);
        auto* dialog = panel.findChild<ImportLogDialog*>();
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) {
            auto* file = child<QLineEdit>(*dialog, "logFile");
            file->setText(path);
            // Enter in the file field only loads and previews the log; the dialog must stay open
            // until Apply or Cancel.
            QTest::keyClick(file, Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible()) << "Enter reads the file, it does not apply";
        }
        return dialog;
    }
    // Joins the visible flow and time text of all rows into one string, so a before/after
    // comparison catches any field that changed.
    QString rowsText() const {
        QStringList texts;
        for (int row = 1; row <= DutyCyclePoints; ++row) {
            texts << panel.numberField(flowParameter(row))->text()
                  << panel.numberField(timeParameter(row))->text();
        }
        return texts.join(QLatin1Char(' '));
    }
    double number(int parameter) const {
        return ParameterTable::TextAsReal(fx.editor.values().text(parameter), -1);
    }

    QTemporaryDir dir;
    EditorFixture fx;
    // Declared after fx, so it is built after fx and can take references to the editor and
    // switches that fx already holds.
    SystemEditorPanel panel{fx.editor, fx.switches};
};

TEST_P(ImportLoggedDataTest, ApplyFillsTheRowsAndHoursThroughTheEditor) {
    // Hours per Year mode starts off, so the later checks show the import turning it on.
    ASSERT_FALSE(fx.editor.values().hoursPerYear);
    ImportLogDialog* dialog = openWith(writeLog(dir, "Smith & Sons <1> 100%.csv", HourlyLog));
    ASSERT_NE(dialog, nullptr);
    // The flow is the third column.
    auto* value = child<QComboBox>(*dialog, "valueColumn");
    ASSERT_EQ(value->count(), 3);
    EXPECT_EQ(value->itemText(2), QStringLiteral("3: Flow"));
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices;
    // emitting it by hand mimics the user picking the Flow column.
    value->setCurrentIndex(2);
    emit value->activated(2);
    auto* apply = child<QPushButton>(*dialog, "applyLog");
    ASSERT_TRUE(apply->isEnabled()) << child<QLabel>(*dialog, "logStatus")->text().toStdString();
    // Counts mode changes from the moment Apply is pressed, so exactly one switch to hours per
    // year is expected.
    QSignalSpy hoursMode(&panel, &SystemEditorPanel::hoursModeChanged);
    QTest::mouseClick(apply, Qt::LeftButton);

    // Rows are fixed flow steps from 100 down to 10 %; readings of 100 land in row 1 (67 %) and 70
    // in row 4 (33 %), and the 2 % reading counts as off and fills no row.
    const int flows[] = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
    const int times[] = {67, 0, 0, 33, 0, 0, 0, 0, 0, 0};
    for (int row = 1; row <= DutyCyclePoints; ++row) {
        EXPECT_EQ(number(flowParameter(row)), flows[row - 1]) << row;
        EXPECT_EQ(number(timeParameter(row)), times[row - 1]) << row;
    }
    EXPECT_EQ(number(ParameterNumber::HoursPerYear), 6570);
    EXPECT_TRUE(fx.editor.values().hoursPerYear);
    EXPECT_TRUE(child<QRadioButton>(panel, "YearSelect2")->isChecked());
    EXPECT_EQ(hoursMode.count(), 1);
    EXPECT_TRUE(fx.modified);
    // The total of the time column must contain 100, as 67 + 33 = 100.
    EXPECT_TRUE(fx.editor.dutyCycle().totalText.contains(QStringLiteral("100")))
        << fx.editor.dutyCycle().totalText.toStdString();
    // Compares the field's text with the editor's stored text, so the rows were written through
    // the editor and then redisplayed rather than typed into the fields.
    EXPECT_EQ(panel.numberField(timeParameter(1))->text(),
              fx.editor.values().text(timeParameter(1)))
        << "the fields show what the editor holds";
}

TEST_P(ImportLoggedDataTest, UntickedHoursStayAsTheyWere) {
    const double hoursPerDay = number(ParameterNumber::HoursPerDay);
    ImportLogDialog* dialog =
        openWith(writeLog(dir, "log.csv", "2026-03-01 00:00,50\n2026-03-01 00:15,50\n"));
    ASSERT_NE(dialog, nullptr);
    // With the box cleared, Apply must leave both hours per year and the hours per day value
    // untouched.
    child<QCheckBox>(*dialog, "applyHoursPerYear")->setChecked(false);
    QTest::mouseClick(child<QPushButton>(*dialog, "applyLog"), Qt::LeftButton);
    EXPECT_EQ(number(timeParameter(6)), 100);
    EXPECT_FALSE(fx.editor.values().hoursPerYear);
    EXPECT_EQ(number(ParameterNumber::HoursPerDay), hoursPerDay);
    EXPECT_TRUE(fx.modified);
}

TEST_P(ImportLoggedDataTest, CancelAndEscapeChangeNothing) {
    const QString before = rowsText();
    // Runs once with the Cancel button and once with Escape, starting from the same project each
    // time.
    for (const bool escape : {false, true}) {
        ImportLogDialog* dialog = openWith(writeLog(
            dir, "log.csv", "2026-03-01 00:00,50\n2026-03-01 01:00,90\n2026-03-01 02:00,0\n"));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(child<QPushButton>(*dialog, "applyLog")->isEnabled());
        if (escape) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            QTest::mouseClick(child<QPushButton>(*dialog, "cancelLog"), Qt::LeftButton);
        }
        // Deleting the closed dialog keeps the next openWith from finding the old one with
        // findChild.
        delete dialog;
        EXPECT_EQ(rowsText(), before);
        EXPECT_FALSE(fx.editor.values().hoursPerYear);
        EXPECT_FALSE(fx.modified);
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, ImportLoggedDataTest,
                         ::testing::Values(editortest::StandardVariant, editortest::FullVariant),
                         editortest::variantName);

class ImportLogDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Both helpers read the dialog's status text and Apply state, which every choice below updates
    // at once.
    QString status() const { return child<QLabel>(dialog, "logStatus")->text(); }
    bool applicable() const { return child<QPushButton>(dialog, "applyLog")->isEnabled(); }

    QTemporaryDir dir;
    ImportLogDialog dialog;
};

// A reading of flow in m³/h: 2000 is full flow, 1400 is 70 %.
TEST_F(ImportLogDialogTest, KindsAndLimitsAreAppliedToTheReadingsKept) {
    // Semicolon separators, day-first dates, a header with an accented name and a decimal comma in
    // 1400,0 must all be read.
    const QString path = writeLog(dir, "débit.csv",
                                  "Zeit;Débit\n01.03.2026 00:00;2000\n01.03.2026 01:00;1400\n"
                                  "01.03.2026 02:00;1400,0\n01.03.2026 03:00;50\n");
    dialog.openLog(path);
    EXPECT_EQ(child<QComboBox>(dialog, "valueColumn")->currentText(), QStringLiteral("2: Débit"));
    // Read as % flow, three hours are over 100 and 50 is the 50 % row.
    ASSERT_TRUE(applicable()) << status().toStdString();
    // Read as percent flow, 2000, 1400 and 1400 cover 3 of the 4 hours, so 3 / 4 = 75 % in the 100
    // % row.
    EXPECT_EQ(dialog.analysis().rows[0].time, 75);

    // The log is read once: the other choices work on the readings kept.
    ASSERT_TRUE(QFile::remove(path));
    auto* kind = child<QComboBox>(dialog, "valueKind");
    auto* fullFlow = child<QLineEdit>(dialog, "fullFlow");
    // The full-flow field is only used for the Flow kind and stays disabled for the default kind.
    EXPECT_FALSE(fullFlow->isEnabled());
    kind->setCurrentIndex(kind->findData(static_cast<int>(DutyLogKind::Flow)));
    EXPECT_TRUE(fullFlow->isEnabled());
    // Switching to Flow with an empty full flow blocks Apply until a value is typed.
    EXPECT_FALSE(applicable());
    EXPECT_EQ(status(), QStringLiteral("Enter the full flow: the reading that is 100 % flow."));
    QTest::keyClicks(fullFlow, QStringLiteral("2000"));
    ASSERT_TRUE(applicable()) << status().toStdString();
    // 1 h at 100 %, 2 h at 70 %; 50 of 2000 is 2.5 %, off.
    EXPECT_EQ(dialog.analysis().rows[0].time, 33);
    EXPECT_EQ(dialog.analysis().rows[3].time, 67);
    // 3 running hours of 4 give 3 / 4 × 8760 = 6570 hours per year.
    EXPECT_EQ(dialog.analysis().hoursPerYear, 6570);

    auto* off = child<QLineEdit>(dialog, "offBelow");
    off->setText(QStringLiteral("2"));
    // With the off limit at 2 %, the 2.5 % reading runs too, so all 4 hours count: 8760.
    EXPECT_EQ(dialog.analysis().hoursPerYear, 8760);
    EXPECT_EQ(dialog.analysis().rows[9].time, 25) << "2.5 % runs in the 10 % row";
    // An off limit above 100 is refused and blocks Apply; the value 5 restores a usable state
    // before the gap check.
    off->setText(QStringLiteral("120"));
    EXPECT_FALSE(applicable());
    EXPECT_EQ(status(), QStringLiteral("Enter the off limit as a percentage from 0 to 100."));
    off->setText(QStringLiteral("5"));

    // A one-minute gap limit makes every hourly step missing data.
    child<QLineEdit>(dialog, "maxGap")->setText(QStringLiteral("1"));
    // Four hourly readings have three steps between them; each is longer than one minute, so 3.0 h
    // is reported as gaps.
    EXPECT_TRUE(child<QLabel>(dialog, "logSummary")->text().contains(QStringLiteral("gaps: 3.0 h")))
        << child<QLabel>(dialog, "logSummary")->text().toStdString();
}

TEST_F(ImportLogDialogTest, AnUnusableLogIsNamedAndCannotBeApplied) {
    dialog.openLog(writeLog(dir, "notes.txt", "Time,Flow\nyesterday,a lot\nto-day,less\n"));
    EXPECT_FALSE(applicable());
    EXPECT_EQ(status(), QStringLiteral("This log cannot be used: fewer than two lines could be "
                                       "read as a time and a value; the first that cannot is "
                                       "line 2."));
    dialog.openLog(dir.filePath("missing.csv"));
    EXPECT_FALSE(applicable());
    // Only the start of the message is checked, as the rest in brackets holds the reason for the
    // failed read.
    EXPECT_TRUE(status().startsWith(QStringLiteral("This log cannot be used: cannot be read (")));
    dialog.openLog(writeLog(dir, "off.csv", "2026-03-01 00:00,0\n2026-03-01 01:00,1\n"));
    EXPECT_FALSE(applicable());
    EXPECT_EQ(status(), QStringLiteral(
                            "No duty cycle: the log shows no running time: every reading is off."));
    // Both readings fall under the default off limit, so the summary still accounts for the two
    // hours as off.
    EXPECT_TRUE(child<QLabel>(dialog, "logSummary")->text().contains(QStringLiteral("off: 2.0 h")));
}

TEST_F(ImportLogDialogTest, ColumnsAreChosenFromTheHeaderOrByNumber) {
    // With no header, the columns are offered as Column 1 to 3, and the first column (50, 60) is
    // picked as the time by default.
    dialog.openLog(writeLog(dir, "plain.csv", "50,2026-03-01 00:00,1\n60,2026-03-01 00:15,1\n"));
    auto* time = child<QComboBox>(dialog, "timeColumn");
    auto* value = child<QComboBox>(dialog, "valueColumn");
    ASSERT_EQ(time->count(), 3);
    EXPECT_EQ(time->itemText(0), QStringLiteral("Column 1"));
    EXPECT_FALSE(applicable()) << "column 1 holds no times";
    time->setCurrentIndex(1);
    emit time->activated(1);
    value->setCurrentIndex(0);
    emit value->activated(0);
    ASSERT_TRUE(applicable()) << status().toStdString();
    // Time from column 2, values from column 1: readings of 50 and 60 split the time evenly, 50 %
    // to the 50 % row and 50 % to the 60 % row.
    EXPECT_EQ(dialog.analysis().rows[5].time, 50);
    EXPECT_EQ(dialog.analysis().rows[4].time, 50);
}

TEST_F(ImportLogDialogTest, KeyboardAndScreenReaderReachEveryChoice) {
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // The child widgets a combo box owns are skipped, as the combo box itself carries the
        // name.
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->isEnabled() &&
            qobject_cast<QComboBox*>(w->parentWidget()) == nullptr) {
            // A focusable widget needs an accessible name or visible text for a screen reader to
            // announce it.
            const QString name = w->accessibleName().isEmpty() ? w->property("text").toString()
                                                               : w->accessibleName();
            EXPECT_FALSE(name.isEmpty()) << w->objectName().toStdString();
        }
    }
    QStringList mnemonics;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        const qsizetype amp = label->text().indexOf(QLatin1Char('&'));
        if (amp >= 0) {
            // A label with a mnemonic must have a buddy, or its shortcut key would move focus
            // nowhere.
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
            mnemonics << label->text().mid(amp + 1, 1).toLower();
        }
    }
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        const qsizetype amp = button->text().indexOf(QLatin1Char('&'));
        if (amp >= 0) {
            mnemonics << button->text().mid(amp + 1, 1).toLower();
        }
    }
    // Mnemonic letters from labels and buttons are pooled, and any duplicate makes the list longer
    // than its set.
    EXPECT_EQ(mnemonics.size(), QSet<QString>(mnemonics.begin(), mnemonics.end()).size())
        << mnemonics.join(' ').toStdString();
    EXPECT_NE(child<DutyLogPreview>(dialog, "logPreview")->accessibleName(), QString());
}

} // namespace
