#include "SetupEfficiencyPage.h"

#include "QfnCurveKinds.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Flow-control kinds of the page's curves.
constexpr int kInletVaneKind = 2;
constexpr int kOutletDamperKind = 4;
constexpr int kThrottlingValveKind = 5;
constexpr int kDriveKind = 6;
} // namespace

SetupEfficiencyPage::SetupEfficiencyPage(TQfnPreferences& preferences, QWidget* parent)
    : SetupPage(preferences, parent) {
    const TQfnCurveKind* driveCurve = FindCurveKind(kDriveKind);
    mDriveParameter = driveCurve != nullptr ? CurveParameter(*driveCurve, 1) : 0;

    auto* drive = makePanel("pnlVfd");
    auto* driveRows = new QGridLayout(drive);
    QLabel* driveHeading = addHeading("lblVfdInverter", "VFD / Inverter");
    driveHeading->setFixedHeight(rowHeight());
    driveRows->addWidget(driveHeading, 0, 0, 1, 2);
    driveRows->addWidget(addNumberField(mDriveParameter), 1, 0);
    driveRows->addWidget(makeLabel(QStringLiteral("%")), 1, 1);
    for (int p = 2; p <= CurvePointCount; ++p) {
        QLineEdit* hidden =
            makeNumberEdit(QStringLiteral("VfdE") + QString::number(CurveFlowPercent(p)));
        hidden->hide();
        driveRows->addWidget(hidden, p, 0);
        mHiddenDriveFields.push_back(hidden);
    }
    driveRows->setRowStretch(CurvePointCount + 1, 1);

    auto* flow = makePanel("pnlFlow");
    auto* flowRows = new QVBoxLayout(flow);
    auto* flowHeading = makeLabel(QStringLiteral("Flow"), Qt::AlignRight);
    flowHeading->setFixedHeight(rowHeight());
    flowRows->addWidget(flowHeading);
    for (int p = 1; p <= CurvePointCount; ++p) {
        auto* percent =
            makeLabel(QString::number(CurveFlowPercent(p)) + QLatin1Char('%'), Qt::AlignRight);
        percent->setFixedHeight(rowHeight());
        flowRows->addWidget(percent);
    }
    flowRows->addStretch(1);

    QPushButton* reset =
        addResetButton("btnEfficiencySetupReset", "Reset efficiency values to default.");

    auto* columns = new QHBoxLayout;
    columns->addWidget(drive);
    columns->addSpacing(12);
    columns->addWidget(flow);
    columns->addWidget(
        buildCurvePanel("pnlOutletDamper", "lblOutletDamper", "Outlet Damper", kOutletDamperKind));
    columns->addWidget(
        buildCurvePanel("pnlInletVane", "lblInletVane", "Inlet Vane", kInletVaneKind));
    columns->addWidget(buildCurvePanel("pnlThrottlingValve", "lblThrottlingValve",
                                       "Throttling Valve", kThrottlingValveKind));
    columns->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makePageHeading(QStringLiteral("Efficiency Setup")));
    layout->addLayout(columns, 1);
    layout->addWidget(reset, 0, Qt::AlignRight);
}

QWidget* SetupEfficiencyPage::buildCurvePanel(const char* panelName, const char* headingName,
                                              const char* heading, int kind) {
    auto* panel = makePanel(panelName);
    auto* rows = new QVBoxLayout(panel);
    QLabel* title = addHeading(headingName, heading);
    title->setFixedHeight(rowHeight());
    rows->addWidget(title);
    const TQfnCurveKind* curve = FindCurveKind(kind);
    for (int p = 1; curve != nullptr && p <= CurvePointCount; ++p) {
        rows->addWidget(addNumberField(CurveParameter(*curve, p)));
    }
    rows->addStretch(1);
    return panel;
}

void SetupEfficiencyPage::showFields(const TQfnSetupFields& fields) {
    SetupPage::showFields(fields);
    for (QLineEdit* hidden : mHiddenDriveFields) {
        hidden->setText(fields.FieldText[static_cast<std::size_t>(mDriveParameter)]);
    }
}

void SetupEfficiencyPage::reset() {
    preferences().ResetEfficiencySetup();
}
