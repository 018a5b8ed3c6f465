// The report's prepared-for lines: one per filled field, and the city line as the city,
// state and zip fields make it.

#include "PreparedFor.h"
#include "ResultsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using resultstest::quietSwitches;

FeatureSwitches fullSwitches() {
    return quietSwitches(FeatureSwitches::FullVariant());
}

TEST(PreparedFor, OneLinePerFilledFieldAndTheCityLine) {
    CustomerFields c;
    c.contact = "Ann Lee";
    c.company = "Acme Mills";
    c.city = "Springfield";
    c.state = "IL";
    c.zip = "62701";
    const FeatureSwitches full = fullSwitches();
    EXPECT_EQ(preparedForLines(c, full),
              QStringList({"Ann Lee", "Acme Mills", "Springfield, IL 62701"}));

    c.title = "Engineer";
    c.address = "1 Main St";
    EXPECT_EQ(preparedForLines(c, full), QStringList({"Ann Lee", "Engineer", "Acme Mills",
                                                      "1 Main St", "Springfield, IL 62701"}));
    // Only the city field decides the city line.
    c.city.clear();
    EXPECT_EQ(preparedForLines(c, full).size(), 4);
    EXPECT_TRUE(preparedForLines(CustomerFields{}, full).isEmpty());
}

TEST(PreparedFor, OneCityFieldWhenCityStateAndZipShareIt) {
    const FeatureSwitches joined = quietSwitches(FeatureSwitches{FeatureSwitch::SeparateCityZip});
    CustomerFields c;
    c.city = "ignored";
    c.zip = "Springfield, IL 62701";
    EXPECT_EQ(preparedForLines(c, joined), QStringList({"Springfield, IL 62701"}));
}

} // namespace
