/*
 * Builds the efficiency page as five columns: the drive, the flow percentages, and the outlet
 * damper, inlet vane and throttling valve curves. The curve fields and the drive's first point are
 * bound by parameter number through addNumberField. The drive's other points are plain edits, and
 * showDriveFields and collectFields move them through SetupFields::CurveText. Every heading and
 * label is fixed to rowHeight() so the rows of all columns line up.
 */
#include "SetupEfficiencyPage.h"

#include "CurveKinds.h"

#include <QFrame>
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
} // namespace

SetupEfficiencyPage::SetupEfficiencyPage(UserPreferences& preferences, QWidget* parent)
    : SetupPage(preferences, parent) {
    QWidget* drive = buildDrivePanel();

    auto* flow = makePanel("pnlFlow");
    auto* flowRows = new QVBoxLayout(flow);
    auto* flowHeading = makeLabel(QStringLiteral("Flow"), Qt::AlignRight);
    // Fixing the heading's height, as every curve column does with its own heading, keeps each
    // percent label on the same line as its point fields.
    flowHeading->setFixedHeight(rowHeight());
    flowRows->addWidget(flowHeading);
    // One percent label per curve point, drawn even when no curve kind is found.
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

QWidget* SetupEfficiencyPage::buildDrivePanel() {
    const CurveKind* driveCurve = FindCurveKind(DriveCurveKind);
    // Without the drive curve kind this is 0. The first field is still made and named by
    // FieldName(0), and it is bound only if ParameterTable::IsValidNumber accepts 0.
    mDriveParameter = driveCurve != nullptr ? CurveParameter(*driveCurve, 1) : 0;

    auto* drive = makePanel("pnlVfd");
    auto* rows = new QVBoxLayout(drive);
    QLabel* heading = addHeading("lblVfdInverter", "VFD / Inverter");
    heading->setFixedHeight(rowHeight());
    rows->addWidget(heading);
    // Point 1 is a bound parameter field. Points 2 and up are unbound edits named "VfdE" plus
    // their flow percent, and they are stored in order, so mDrivePointFields[i] holds point i + 2.
    for (int p = 1; p <= CurvePointCount; ++p) {
        QLineEdit* field =
            p == 1 ? addNumberField(mDriveParameter)
                   : makeNumberEdit(QStringLiteral("VfdE") + QString::number(CurveFlowPercent(p)));
        if (p == 1) {
            mDriveFirstField = field;
        } else {
            mDrivePointFields.push_back(field);
        }
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(field);
        row->addWidget(makeLabel(QStringLiteral("%")));
        rows->addLayout(row);
    }
    // Shown in the fields only; Ok takes them over like typed values.
    auto* typical = new QPushButton(QStringLiteral("&Typical Part Load"));
    typical->setObjectName(QStringLiteral("btnVfdTypical"));
    typical->setToolTip(
        QStringLiteral("Fill typical part-load drive efficiencies (see Help for their source)."));
    typical->setAutoDefault(false);
    // The model is filled first, then only the drive's fields are redrawn from it, point 1
    // included. The other fields on this page and other pages keep any unsaved edits.
    connect(typical, &QPushButton::clicked, this, [this] {
        preferences().FillTypicalDriveEfficiency();
        showDriveFields(preferences().Fields());
    });
    rows->addWidget(typical);
    rows->addStretch(1);
    return drive;
}

QWidget* SetupEfficiencyPage::buildCurvePanel(const char* panelName, const char* headingName,
                                              const char* heading, int kind) {
    auto* panel = makePanel(panelName);
    auto* rows = new QVBoxLayout(panel);
    QLabel* title = addHeading(headingName, heading);
    title->setFixedHeight(rowHeight());
    rows->addWidget(title);
    const CurveKind* curve = FindCurveKind(kind);
    // A missing curve kind gives a panel with only its heading.
    for (int p = 1; curve != nullptr && p <= CurvePointCount; ++p) {
        rows->addWidget(addNumberField(CurveParameter(*curve, p)));
    }
    rows->addStretch(1);
    return panel;
}

void SetupEfficiencyPage::showFields(const SetupFields& fields) {
    SetupPage::showFields(fields);
    // The base shows the bound fields first, including point 1 from FieldText. showDriveFields
    // then writes point 1 again, this time from CurveText.
    showDriveFields(fields);
}

void SetupEfficiencyPage::showDriveFields(const SetupFields& fields) {
    const CurveKind* drive = FindCurveKind(DriveCurveKind);
    // Without the drive curve kind, the drive fields keep whatever text they hold.
    if (drive == nullptr) {
        return;
    }
    mDriveFirstField->setText(fields.CurveText(*drive, 1));
    for (std::size_t i = 0; i < mDrivePointFields.size(); ++i) {
        // Index 0 holds point 2, so i + 2 turns the vector index back into the point number.
        mDrivePointFields[i]->setText(fields.CurveText(*drive, static_cast<int>(i) + 2));
    }
}

// Point 1 goes back through the base's FieldText binding. Only points 2 and up are written here,
// through the reference that CurveText returns.
void SetupEfficiencyPage::collectFields(SetupFields& fields) const {
    SetupPage::collectFields(fields);
    const CurveKind* drive = FindCurveKind(DriveCurveKind);
    for (std::size_t i = 0; drive != nullptr && i < mDrivePointFields.size(); ++i) {
        fields.CurveText(*drive, static_cast<int>(i) + 2) = mDrivePointFields[i]->text();
    }
}

void SetupEfficiencyPage::reset() {
    preferences().ResetEfficiencySetup();
}
