/*
 * Builds the page of two custom control curves, side by side. Each panel binds a hidden "Selected"
 * flag, a title and one number field per curve point through SetupPage's add* helpers, so the
 * inherited showFields and collectFields move all of them without code of their own. The reset
 * button only emits resetRequested; reset() then resets the custom efficiency values in
 * UserPreferences and leaves the redisplay to the caller.
 */
#include "SetupCustomEfficiencyPage.h"

#include "CurveKinds.h"
#include "UiFields.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Typed titles are limited; a project file may bring titles of up to 30 characters.
constexpr int kCustomTitleLength = 25;
} // namespace

// The reset button is made first, but it is placed last, at the bottom right, below the two
// panels.
SetupCustomEfficiencyPage::SetupCustomEfficiencyPage(UserPreferences& preferences, QWidget* parent)
    : SetupPage(preferences, parent) {
    QPushButton* reset =
        addResetButton("btnCustomEfficiencyReset", "Reset custom efficiency values to default.");

    auto* columns = new QHBoxLayout;
    columns->addWidget(buildCustomPanel(1));
    columns->addWidget(buildCustomPanel(2));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makePageHeading(QStringLiteral("Efficiency Setup")));
    layout->addLayout(columns, 1);
    layout->addWidget(reset, 0, Qt::AlignRight);
}

// Number 1 picks the first control's names, members and curve kind; any other number picks the
// second control's.
QWidget* SetupCustomEfficiencyPage::buildCustomPanel(int number) {
    const bool first = number == 1;
    auto* panel = makePanel(first ? "pnlCustomControl1" : "pnlCustomControl2");
    auto* grid = new QGridLayout(panel);
    grid->addWidget(first ? addHeading("lblCustomControl1", "Custom Control 1")
                          : addHeading("lblCustomControl2", "Custom Control 2"),
                    0, 0, 1, 2);
    QCheckBox* selected =
        first ? addFlag("Cust1Select", "Selected", &PreferenceValues::Custom1Selected)
              : addFlag("Cust2Select", "Selected", &PreferenceValues::Custom2Selected);
    selected->setToolTip(QStringLiteral("Click here to select custom control method"));
    // The box is hidden but still sits in the bound flags, so its value is shown and collected
    // back unchanged on every round trip.
    selected->hide();
    grid->addWidget(selected, 0, 2);

    QLineEdit* title = first ? addText("CustomTitle1", &PreferenceValues::Custom1Title)
                             : addText("CustomTitle2", &PreferenceValues::Custom2Title);
    limitTyping(title, kCustomTitleLength);
    title->setToolTip(QStringLiteral("Enter custom control title here"));
    grid->addWidget(makeLabel(QStringLiteral("Title:")), 1, 0);
    grid->addWidget(title, 1, 1, 1, 2);
    grid->addWidget(makeLabel(QStringLiteral("Flow"), Qt::AlignRight), 2, 0);
    grid->addWidget(makeLabel(QStringLiteral("Efficiency"), Qt::AlignRight), 2, 1);

    // A curve kind that is not found adds no point rows, leaving only the heading, title and
    // column captions. Rows 0 to 2 are taken, so point p sits on row p + 2: point 1 goes on row 3.
    const CurveKind* curve = FindCurveKind(first ? FlowControlCustom1 : FlowControlCustom2);
    for (int p = 1; curve != nullptr && p <= CurvePointCount; ++p) {
        grid->addWidget(
            makeLabel(QString::number(CurveFlowPercent(p)) + QLatin1Char('%'), Qt::AlignRight),
            p + 2, 0);
        grid->addWidget(addNumberField(CurveParameter(*curve, p)), p + 2, 1, Qt::AlignRight);
    }
    grid->setColumnStretch(2, 1);
    // The last point sits on row CurvePointCount + 2, so stretching the row below it keeps the
    // points packed at the top.
    grid->setRowStretch(CurvePointCount + 3, 1);
    return panel;
}

// Only the model changes here; the fields show the reset values once the page is shown again.
void SetupCustomEfficiencyPage::reset() {
    preferences().ResetCustomEfficiency();
}
