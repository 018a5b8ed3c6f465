#pragma once
// Shared by the calculator tests: English separators for the duration of a test.

#include "QfnShared.h"
#include "ScopedSeparators.h"

#include <QLocale>

namespace calctest {

using ::ScopedSeparators;

} // namespace calctest
