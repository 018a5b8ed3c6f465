#pragma once
// The project window's key filters on its edit fields: a refused key never reaches the
// field, and text that arrives whole (paste, drop) obeys the same rule: a number field
// takes it only when it is a number, else "0", which the range check then brings into
// range.

#include "KeyFilters.h"

class QLineEdit;

void installKeyFilter(QLineEdit* edit, KeyFilter filter);
