// The display context: what it takes from the setup in force, and that the texts of a
// refresh are written from it alone, whatever the setup and the program-wide separators say
// by then.

#include "DisplayContext.h"
#include "QfnEnergyUiHelper.h"
#include "ResultsTestSupport.h"
#include "ResultsText.h"

using namespace resultstest;

namespace {

const QString& slotText(const ResultTexts& t, int slot) {
    return t.resultSlots[static_cast<std::size_t>(slot)].text;
}

TEST(DisplayContext, TakesTheSetupInForceAndTheProgramSeparators) {
    struct Case {
        const char* name;
        std::function<void(SetupFields&)> change;
        Separators separators;
        DisplayContext expected;
    };
    const auto context = [](const char* currency, const char* power, const char* weight,
                            const char* head, bool metric, bool automatic, const char* source,
                            const char* title1, const char* title2, const Separators& s) {
        DisplayContext c;
        c.currencySymbol = QString::fromUtf8(currency);
        c.powerUnit = QString::fromLatin1(power);
        c.weightLabel = QString::fromLatin1(weight);
        c.headUnit = QString::fromLatin1(head);
        c.metric = metric;
        c.automaticPowerUnit = automatic;
        c.co2SourceName = QString::fromLatin1(source);
        c.custom1Title = QString::fromLatin1(title1);
        c.custom2Title = QString::fromLatin1(title2);
        c.decimalSeparator = QString::fromLatin1(s.decimal);
        c.thousandSeparator = QString::fromLatin1(s.thousand);
        return c;
    };
    const Case cases[] = {
        {"empty store", [](SetupFields&) {}, English,
         context("$", "HP", "Lbs", "ft.wg.", false, false, "Coal", "Custom 1", "Custom 2",
                 English)},
        {"metric, kW, euro, MW",
         [](SetupFields& f) {
             f.Metric = true;
             f.PowerInKw = true;
             f.Currency = 0;
             f.L4 = true;
             f.Co2Source = 1;
         },
         CommaDecimal,
         context("\u20ac", "kW", "Kg", "kPa", true, true, "Natural Gas", "Custom 1", "Custom 2",
                 CommaDecimal)},
        {"the user's currency, source and titles",
         [](SetupFields& f) {
             f.Currency = 3;
             f.CustomCurrency = "CHF";
             f.Co2Source = 3;
             f.Co2Description = "Biogas";
             f.Custom1Title = "Scroll Damper";
             f.Custom2Title = "Bypass Vane";
         },
         English,
         context("CHF", "HP", "Lbs", "ft.wg.", false, false, "Biogas", "Scroll Damper",
                 "Bypass Vane", English)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkflowFixture w{standardSwitches(), c.separators};
        w.setPreferences(c.change);
        const DisplayContext got = w.context();
        const DisplayContext& e = c.expected;
        EXPECT_EQ(got.currencySymbol, e.currencySymbol);
        EXPECT_EQ(got.powerUnit, e.powerUnit);
        EXPECT_EQ(got.weightLabel, e.weightLabel);
        EXPECT_EQ(got.headUnit, e.headUnit);
        EXPECT_EQ(got.metric, e.metric);
        EXPECT_EQ(got.automaticPowerUnit, e.automaticPowerUnit);
        EXPECT_EQ(got.co2SourceName, e.co2SourceName);
        EXPECT_EQ(got.custom1Title, e.custom1Title);
        EXPECT_EQ(got.custom2Title, e.custom2Title);
        EXPECT_EQ(got.decimalSeparator, e.decimalSeparator);
        EXPECT_EQ(got.thousandSeparator, e.thousandSeparator);
        EXPECT_EQ(got.switches, &w.switches);
    }
}

// A context taken before the setup and the separators change keeps writing what it took:
// every text of the refresh comes from it, none from the setup in force.
TEST(DisplayContext, TextsComeFromTheContextNotFromTheSetupInForce) {
    WorkflowFixture w;
    w.setPreferences([](SetupFields& f) {
        f.Currency = 3;
        f.CustomCurrency = "CHF";
        f.Metric = true;
        f.L4 = true;
        f.Co2Source = 3;
        f.Co2Description = "Biogas";
        f.Custom1Title = "Scroll Damper";
    });
    w.system(1).SetFlowType(2); // the first custom curve
    ASSERT_TRUE(w.project.PushSettings());
    const DisplayContext taken = displayContext(w.preferences, w.switches);
    const ResultTexts before = *refreshResults(w.project, 1, 3, taken);

    // The user's setup and separators change after the context was taken (in what they
    // show, not in the figures).
    w.setPreferences([](SetupFields& f) {
        f.Currency = 1;
        f.Metric = false;
        f.L4 = false;
        f.Co2Description = "Landfill gas";
        f.Custom1Title = "Other";
    });
    CheckSeparators(",", ".");
    const std::optional<ResultTexts> after = refreshResults(w.project, 1, 3, taken);
    ASSERT_TRUE(after);
    for (int slot = 2; slot < ResultSlotCount; ++slot) {
        EXPECT_EQ(slotText(*after, slot), slotText(before, slot)) << slot;
    }
    EXPECT_TRUE(slotText(*after, 5).startsWith("CHF ")) << slotText(*after, 5).toStdString();
    EXPECT_EQ(slotText(*after, 35), "Scroll Damper");
    EXPECT_EQ(slotText(*after, 88), "Weight Units: Metric");
    EXPECT_TRUE(slotText(*after, 3).contains("from Biogas at "))
        << slotText(*after, 3).toStdString();
    EXPECT_TRUE(slotText(*after, 15).endsWith(" MWh")) << slotText(*after, 15).toStdString();
    EXPECT_EQ(slotText(*after, 46), "8,760 Hrs") << "the separators taken with the context";

    // The whole text of the results is written in one context as well.
    const QString text = resultsText(w.project, taken, "Plant A");
    EXPECT_TRUE(text.contains("    Operating Hours: 8,760 Hrs\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("  Flow Control: Scroll Damper\n"));
}

// The separators of the context, not the program's, go into every number of the texts.
TEST(DisplayContext, NumbersFollowTheSeparatorsOfTheContext) {
    WorkflowFixture w;
    DisplayContext c = w.context();
    c.decimalSeparator = QStringLiteral(",");
    c.thousandSeparator = QStringLiteral(" ");
    EXPECT_EQ(numberText(1234567.891, 2, c), "1 234 567,89");
    EXPECT_EQ(numberText(1234567.891, 2), "1,234,567.89") << "the program's separators";
    EXPECT_EQ(moneyText(-1766, c), "$ -1 766");
    EXPECT_EQ(carbonLine(c, 0.705).right(24), "Coal at 0,705 of CO2/Lbs");
    EXPECT_EQ(paybackText(2.5, c).text, "2,500 Years");
}

} // namespace
