// The report variables that stand for a display field of the results print the slot that
// the project window's label of that name shows.

#include "ReportVariables.h"
#include "ResultLabels.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportVariableFieldsTest, EachVariablesSlotIsShownByItsDisplayField) {
    ASSERT_FALSE(reportSlotVariables().empty());
    for (const ReportSlotVariable& entry : reportSlotVariables()) {
        EXPECT_TRUE(resultSlotLabelNames(entry.slot).contains(QLatin1String(entry.displayField)))
            << entry.variable << ": slot " << entry.slot << " is not shown by "
            << entry.displayField;
    }
    // The rebates of years 2 to 5, which the variables take only for a yearly incentive.
    for (int year = 2; year <= 5; ++year) {
        EXPECT_TRUE(resultSlotLabelNames(78 + year).contains(
            QStringLiteral("Tot_Util_Rebate_Year%1").arg(year)))
            << year;
    }
}

} // namespace
