/*
 * The formula window over the Metric units table, named Fm2.
 */
#include "Formulas2.h"

TFm2::TFm2(MessageService& messages, QWidget* parent)
    : TFormulaForm(FormulaUnits::Metric, messages, parent) {
    setObjectName(QStringLiteral("Fm2"));
}
