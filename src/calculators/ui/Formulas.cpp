/*
 * The formula window over the English units table, named Fm.
 */
#include "Formulas.h"

TFm::TFm(MessageService& messages, QWidget* parent)
    : TFormulaForm(FormulaUnits::English, messages, parent) {
    setObjectName(QStringLiteral("Fm"));
}
