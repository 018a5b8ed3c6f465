#include "Formulas.h"

TFm::TFm(TQfnMessageService& messages, QWidget* parent)
    : TFormulaForm(FormulaUnits::English, messages, parent) {
    setObjectName(QStringLiteral("Fm"));
}
