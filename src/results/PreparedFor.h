#pragma once
// The report's "prepared for" lines (PrepForMemo): contact, title, company, address and the
// city line, each only when its field is not empty (the city field alone decides the city
// line).

#include "CustomerFields.h"
#include "FeatureSwitches.h"

#include <QStringList>

QStringList preparedForLines(const CustomerFields& customer, const FeatureSwitches& switches);
