// The coded lists of the project window: which items each variant offers, in which order,
// with which codes.

#include "CodeLists.h"
#include "ResultsTestSupport.h"

using namespace resultstest;

namespace {

// Turns each item into "text=code", so one comparison checks a whole list's texts, order and codes
// together; for example an item with text "208" and code 0 becomes "208=0", and an empty list
// gives an empty QStringList.
QStringList describe(const CodeList& items) {
    QStringList out;
    for (const CodeItem& item : items) {
        out << QStringLiteral("%1=%2").arg(item.text).arg(item.code);
    }
    return out;
}

// Codes follow the item, not its position: "None (Across-the-Line)" is always listed first yet
// carries code 4. Each case passes "Curve A" as the first custom title and an empty second one,
// which the expected lists show as "Custom 2".
TEST(CodeLists, FlowControlListsFollowTheSwitchesAndTheCustomTitles) {
    struct Case {
        const char* name;
        FeatureSwitches switches;
        int application;
        QStringList expected;
    };
    // The cooling tower case expects no items at all, even with every feature switched on.
    const Case cases[] = {
        {"standard fan",
         standardSwitches(),
         ApplicationFan,
         {"None (Across-the-Line)=4", "Inlet Vane=0", "Outlet Damper=1", "Curve A=2",
          "Custom 2=3"}},
        {"standard pump",
         standardSwitches(),
         ApplicationPump,
         {"None (Across-the-Line)=4", "Throttling Valve=0", "Curve A=2", "Custom 2=3"}},
        {"no custom curves",
         quietSwitches(FeatureSwitches{FeatureSwitch::CustomCurves}),
         ApplicationFan,
         {"None (Across-the-Line)=4", "Inlet Vane=0", "Outlet Damper=1"}},
        {"no flow-type choice takes the customs and fan curves",
         quietSwitches(FeatureSwitches{FeatureSwitch::FlowType}),
         ApplicationFan,
         {"None (Across-the-Line)=4"}},
        {"no throttling-valve curve still offers the valve",
         quietSwitches(FeatureSwitches{FeatureSwitch::ThrottlingValve}),
         ApplicationPump,
         {"None (Across-the-Line)=4", "Throttling Valve=0", "Curve A=2", "Custom 2=3"}},
        {"cooling tower",
         quietSwitches(FeatureSwitches::FullVariant()),
         ApplicationCoolingTower,
         {}},
    };
    for (const Case& c : cases) {
        // One loop runs every case, so the trace puts the case's name on any failure.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(flowControlItems(c.application, "Curve A", "", c.switches)), c.expected);
    }
}

// An item keeps its code when others are dropped: with the cooling tower and fan switched off, the
// pump is the only item and still has code 1, not 0.
TEST(CodeLists, ApplicationTypesOfferedByVariant) {
    EXPECT_EQ(describe(applicationTypeItems(standardSwitches())), QStringList({"Fan=0", "Pump=1"}));
    EXPECT_EQ(describe(applicationTypeItems(quietSwitches(FeatureSwitches::FullVariant()))),
              QStringList({"Fan=0", "Pump=1", "Cooling Tower=2"}));
    EXPECT_EQ(describe(applicationTypeItems(
                  quietSwitches(FeatureSwitches{FeatureSwitch::CoolingTower, FeatureSwitch::Fan}))),
              QStringList({"Pump=1"}));
}

// A system's flow-control text is its list item's text, looked up without the list: every
// type, code (listed, switched off, unknown) and variant, custom titles empty and given.
TEST(CodeLists, ExistingFlowControlTextIsTheListItemOfItsCode) {
    // The standard variant, the full one, and two with one switch off each, covering the lists
    // with customs and fan curves removed.
    const FeatureSwitches variants[] = {standardSwitches(),
                                        quietSwitches(FeatureSwitches::FullVariant()),
                                        quietSwitches(FeatureSwitches{FeatureSwitch::CustomCurves}),
                                        quietSwitches(FeatureSwitches{FeatureSwitch::FlowType})};
    // Both empty titles and ones with "&" and "<" characters, so the lookup is checked to pass
    // titles through as the list does.
    const std::pair<QString, QString> titles[] = {
        {QString(), QString()}, {QStringLiteral("Scroll & Vane"), QStringLiteral("Fan <2>")}};
    for (const FeatureSwitches& switches : variants) {
        for (const auto& [one, two] : titles) {
            for (const int application : {ApplicationFan, ApplicationPump}) {
                const CodeList items = flowControlItems(application, one, two, switches);
                // Codes -1 to 12 run past both ends of the codes the lists use, so a code switched
                // off or unknown must give an empty text, matching the missing value that
                // codeItemText returns for it.
                for (int code = -1; code <= 12; ++code) {
                    EXPECT_EQ(existingFlowControlText(application, code, one, two, switches),
                              codeItemText(items, code).value_or(QString()))
                        << application << " code " << code;
                }
            }
        }
    }
    // Outside the loop because the cooling tower's list is empty, yet its code 0 still has the
    // text "Bypass".
    EXPECT_EQ(existingFlowControlText(ApplicationCoolingTower, 0, {}, {},
                                      quietSwitches(FeatureSwitches::FullVariant())),
              "Bypass");
}

// Codes here are positions: 0 to 2 for the three voltages, so code 3 has no text.
TEST(CodeLists, PositionListsAndLookUp) {
    EXPECT_EQ(describe(voltageItems()), QStringList({"208=0", "240=1", "480=2"}));
    EXPECT_EQ(describe(demandUnitItems()), QStringList({"KW=0", "KVA=1"}));
    EXPECT_EQ(codeItemText(voltageItems(), 1), "240");
    EXPECT_FALSE(codeItemText(voltageItems(), 3).has_value());
}

} // namespace
