#pragma once
// "Useful Formulas (Metric Units)".

#include "FormulaForm.h"

class TFm2 : public TFormulaForm {
    Q_OBJECT
public:
    explicit TFm2(MessageService& messages, QWidget* parent = nullptr);
};
