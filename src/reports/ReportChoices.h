#pragma once
// The report choices of Step 5: the summary page alone or the full report, its two
// sections and the six chart pages. They are kept in the settings store between runs of
// the program; the window reads them when it is shown and writes them when it closes.

#include <QString>

#include <array>

class TReg;
class FeatureSwitches;

inline constexpr int ChartPageCount = 6;
// Chart page n (1..6): "Payback", "Duty Cycle", "Power Required", "Annual Energy Usage",
// "CO2 Emissions", "Annual Energy Savings".
inline constexpr int DutyCycleChartPage = 2;

struct ReportChoices {
    bool fullReport = true; // Page_R2; false: Page_R1, the summary page alone
    bool systemData = true; // Page_R2b
    bool chartPages = true; // Page_R2c
    std::array<bool, ChartPageCount> charts{true, true, true, true, true, true}; // G1..G6

    // The sections and chart boxes only mean something for the full report.
    bool detailsEnabled() const { return fullReport; }
    bool chart(int page) const { return charts[static_cast<std::size_t>(page - 1)]; }
    friend bool operator==(const ReportChoices&, const ReportChoices&) = default;
};

// Section "PRG"; a missing value takes its default. Without the duty cycle in the variant
// its chart page is never chosen.
ReportChoices loadReportChoices(const TReg& settings, const FeatureSwitches& switches);
void saveReportChoices(const ReportChoices& choices, const TReg& settings);

// "Show introduction screen": value "L2" of section "PROGRAM"; the preference in force is
// the default.
bool loadIntroductionScreen(const TReg& settings, bool preference);
void saveIntroductionScreen(bool show, const TReg& settings);

enum class ReportSection { SystemData, ChartPages };
inline const QString ReportSectionMessage =
    QStringLiteral("At least one report section has to be selected.");
// After a click on a section box: a report without both sections would be empty, so the
// other box is checked again. True when that happened (the window tells the user).
bool keepOneSection(ReportChoices& choices, ReportSection clicked);
