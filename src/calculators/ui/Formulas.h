#pragma once
// "Useful Formulas (English Units)".

#include "FormulaForm.h"

class TFm : public TFormulaForm {
    Q_OBJECT
public:
    explicit TFm(MessageService& messages, QWidget* parent = nullptr);
};
