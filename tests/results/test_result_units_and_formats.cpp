// The unit switches, number formats and payback texts of the result slots, fed with exact
// figures, under an English locale and one with "," as decimal separator.

#include "QfnEnergyUiHelper.h"
#include "ResultsTestSupport.h"

#include <limits>

using namespace resultstest;

namespace {

class ResultUnitsTest : public ::testing::TestWithParam<Separators> {
protected:
    WorkflowFixture w{standardSwitches(), GetParam()};
    // Realistic figures of the fixture's system; each test overrides what it is about.
    ResultFigures figures = readResultFigures(w.project, 1);

    ResultTexts texts() const { return resultTexts(figures, w.preferences, w.switches); }
    void set(int slot, double value) { figures.values[static_cast<std::size_t>(slot)] = value; }
    static const ResultSlot& at(const ResultTexts& t, int slot) {
        return t.resultSlots[static_cast<std::size_t>(slot)];
    }
    QStringList textsOf(const ResultTexts& t, std::initializer_list<int> slotNumbers) const {
        QStringList out;
        for (const int s : slotNumbers) {
            out << at(t, s).text;
        }
        return out;
    }
    QStringList loc(std::initializer_list<const char*> english) const {
        QStringList out;
        for (const char* e : english) {
            out << w.loc(e);
        }
        return out;
    }
};

// Slots of the existing system's annual energy decide; the other five follow it, whatever
// their own size. The project group decides on its own figure.
TEST_P(ResultUnitsTest, SystemEnergySlotsSwitchToMegawattHoursTogether) {
    struct Case {
        double present;
        bool automatic;
        std::initializer_list<const char*> system; // slots 13, 14, 15, 17, 29, 30
    };
    const Case cases[] = {
        {950, true, {"950 kWh", "400 kWh", "2,600 kWh", "1,200 kWh", "750 kWh", "1,800 kWh"}},
        {950, false, {"950 kWh", "400 kWh", "2,600 kWh", "1,200 kWh", "750 kWh", "1,800 kWh"}},
        {1000, true, {"1,000 kWh", "400 kWh", "2,600 kWh", "1,200 kWh", "750 kWh", "1,800 kWh"}},
        {1000.5, true, {"1 MWh", "0 MWh", "3 MWh", "1 MWh", "1 MWh", "2 MWh"}},
        {1000.5, false, {"1,001 kWh", "400 kWh", "2,600 kWh", "1,200 kWh", "750 kWh", "1,800 kWh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.present << (c.automatic ? " automatic" : " fixed"));
        w.setPreferences([&](SetupFields& f) { f.L4 = c.automatic; });
        set(13, c.present);
        set(14, 400);
        set(15, 2600);
        set(17, 1200);
        set(29, 750);
        set(30, 1800);
        set(16, 900);
        set(18, 1600);
        set(31, 700);
        const ResultTexts t = texts();
        EXPECT_EQ(textsOf(t, {13, 14, 15, 17, 29, 30}), loc(c.system));
        EXPECT_EQ(textsOf(t, {16, 18, 31}), loc({"900 kWh", "1,600 kWh", "700 kWh"}));
    }
}

TEST_P(ResultUnitsTest, ProjectEnergySlotsSwitchOnTheProjectFigure) {
    w.setPreferences([](SetupFields& f) { f.L4 = true; });
    set(13, 950);
    set(16, 1600);
    set(18, 900);
    set(31, 700);
    const ResultTexts t = texts();
    EXPECT_EQ(at(t, 13).text, w.loc("950 kWh"));
    EXPECT_EQ(textsOf(t, {16, 18, 31}), loc({"2 MWh", "1 MWh", "1 MWh"}));
}

TEST_P(ResultUnitsTest, Co2SlotsSwitchToTonsAboveTheTonSizeOfTheUnitSystem) {
    struct Case {
        double present;
        bool metric;
        std::initializer_list<const char*> system; // slots 7, 8, 9, 11, 21, 22
    };
    const Case cases[] = {
        {2000.0,
         false,
         {"2,000.00 Lbs", "500.00 Lbs", "4,000.00 Lbs", "2,500.00 Lbs", "1,500.00 Lbs",
          "3,000.00 Lbs"}},
        {2001,
         false,
         {"1.00 Ton(s)", "0.25 Ton(s)", "2.00 Ton(s)", "1.25 Ton(s)", "0.75 Ton(s)",
          "1.50 Ton(s)"}},
        {1000.0,
         true,
         {"1,000.00 Kg", "500.00 Kg", "4,000.00 Kg", "2,500.00 Kg", "1,500.00 Kg", "3,000.00 Kg"}},
        {1001,
         true,
         {"1.00 Ton(s)", "0.50 Ton(s)", "4.00 Ton(s)", "2.50 Ton(s)", "1.50 Ton(s)",
          "3.00 Ton(s)"}},
        {1500,
         false,
         {"1,500.00 Lbs", "500.00 Lbs", "4,000.00 Lbs", "2,500.00 Lbs", "1,500.00 Lbs",
          "3,000.00 Lbs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.present << (c.metric ? " metric" : " US"));
        w.setPreferences([&](SetupFields& f) { f.Metric = c.metric; });
        set(7, c.present);
        set(8, 500);
        set(9, 4000);
        set(11, 2500);
        set(21, 1500);
        set(22, 3000);
        set(10, 100);
        set(12, 50);
        set(23, 50);
        const ResultTexts t = texts();
        EXPECT_EQ(textsOf(t, {7, 8, 9, 11, 21, 22}), loc(c.system));
        const char* small = c.metric ? "100.00 Kg" : "100.00 Lbs";
        EXPECT_EQ(at(t, 10).text, w.loc(small)) << "the project group decides on its own";
    }
}

TEST_P(ResultUnitsTest, ProjectCo2SlotsSwitchOnTheProjectFigure) {
    set(7, 100);
    set(10, 2500);
    set(12, 1000);
    set(23, 1500);
    const ResultTexts t = texts();
    EXPECT_EQ(at(t, 7).text, w.loc("100.00 Lbs"));
    EXPECT_EQ(textsOf(t, {10, 12, 23}), loc({"1.25 Ton(s)", "0.50 Ton(s)", "0.75 Ton(s)"}));
}

TEST_P(ResultUnitsTest, PaybackTextsAndColours) {
    struct Case {
        double years;
        const char* text;
        SlotColour colour;
    };
    const Case cases[] = {
        {5.0, "5.000 Years", SlotColour::Blue},
        {5.001, "> 5 Years", SlotColour::Blue},
        {0, "Immediately", SlotColour::Blue},
        {std::numeric_limits<double>::infinity(), "Never", SlotColour::Red},
        {2.345, "2.345 Years", SlotColour::Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        set(19, c.years);
        set(20, c.years);
        const ResultTexts t = texts();
        for (const int slot : {19, 20}) {
            EXPECT_EQ(at(t, slot).text, w.loc(c.text));
            EXPECT_EQ(at(t, slot).colour, c.colour);
        }
        EXPECT_EQ(at(t, 13).colour, SlotColour::Unchanged) << "other slots keep their colour";
    }
}

TEST_P(ResultUnitsTest, PlainFiguresShowADecimalOnlyForAFraction) {
    struct Case {
        double power;
        bool kw;
        const char* text;
    };
    const Case cases[] = {
        {20, false, "20 HP"},
        {20.5, false, "20.5 HP"},
        {14.92, true, "14.9 kW"},
        {1500, false, "1,500 HP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        set(41, c.power);
        figures.powerInKw = c.kw;
        EXPECT_EQ(at(texts(), 41).text, w.loc(c.text));
    }
    set(39, 27.5);
    set(45, 3);
    set(44, 480);
    const ResultTexts t = texts();
    EXPECT_EQ(at(t, 39).text, w.loc("27.5") + " A.");
    EXPECT_EQ(at(t, 45).text, "3") << "no unit, no trailing blank";
    EXPECT_EQ(at(t, 44).text, "480 V");
}

TEST_P(ResultUnitsTest, MoneyUsesTheCurrencySymbolAndThousandsSeparators) {
    struct Case {
        int currency;
        const char* custom;
        const char* text;
    };
    const Case cases[] = {
        {1, "-", "$ 12,500"},     {0, "-", "\u20ac 12,500"}, {2, "-", "\u00a3 12,500"},
        {3, "CHF", "CHF 12,500"}, {3, "", " 12,500"}, // an empty user-defined symbol leaves the
                                                      // blank
    };
    set(64, -1766);
    EXPECT_EQ(at(texts(), 64).text, w.loc("$ -1,766"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w.setPreferences([&](SetupFields& f) {
            f.Currency = c.currency;
            f.CustomCurrency = QString::fromLatin1(c.custom);
        });
        set(5, 12500);
        set(26, 12500.4);
        const ResultTexts t = texts();
        EXPECT_EQ(at(t, 5).text, w.loc(c.text));
        EXPECT_EQ(at(t, 26).text, w.loc(c.text)) << "money has no decimals";
    }
}

TEST_P(ResultUnitsTest, IncentiveSentenceAndHoursBlock) {
    set(86, 25);
    figures.motorPowerRebatePer = 0;
    figures.motorPowerRebateInterval = 1;
    ResultTexts t = texts();
    EXPECT_EQ(at(t, 86).text, "$ 25 per HP; One-time");
    EXPECT_FALSE(t.incentivePanelVisible);

    set(86, 12.5);
    figures.motorPowerRebatePer = 1;
    figures.motorPowerRebateInterval = 0;
    figures.hoursSelection = 1;
    set(50, 8760);
    t = texts();
    EXPECT_EQ(at(t, 86).text, w.loc("$ 12.5 per system; Yearly"));
    EXPECT_TRUE(t.incentivePanelVisible);
    EXPECT_EQ(at(t, 49).text, "Hours per Year:");
    EXPECT_EQ(at(t, 50).text, w.loc("8,760 hours"));
    EXPECT_EQ(at(t, 48).text, "7 days");
    EXPECT_EQ(at(t, 51).text, "52 weeks");

    w.setPreferences([](SetupFields& f) {
        f.Currency = 3;
        f.CustomCurrency.clear();
    });
    EXPECT_EQ(at(texts(), 86).text, w.loc(" 12.5 per system; Yearly"));
}

INSTANTIATE_TEST_SUITE_P(Locales, ResultUnitsTest, ::testing::Values(English, CommaDecimal),
                         separatorsName);

} // namespace
