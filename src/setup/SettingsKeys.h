#pragma once
// Every section and value name of the settings store, in one place: the preferences of
// Program Setup and the program's own records. A new settings key goes here. The sixty
// curve values are named by the prefixes of the curve kinds (CurveKinds.h) followed by
// the flow percentage.

#include <QLatin1String>

#include <array>

namespace SettingsKey {

// Start-up and display preferences, and the program's own records.
inline constexpr QLatin1String ProgramSection{"PROGRAM"};
inline constexpr QLatin1String ProgramPath{"PROGRAMPATH"};
inline constexpr QLatin1String ProgramVersion{"PROGRAMVERSION"};
inline constexpr QLatin1String DialogFolder{"PROJECTPATH"};
inline constexpr QLatin1String WelcomeMessage{"L1"};
inline constexpr QLatin1String IntroductionScreen{"L2"};
inline constexpr QLatin1String CumulativePayback{"L3"};
inline constexpr QLatin1String AutomaticPowerUnit{"L4"};
inline constexpr QLatin1String CheckForUpdates{"L50"};
inline constexpr QLatin1String PowerInKw{"PS"};
inline constexpr QLatin1String Metric{"DS"};
inline constexpr QLatin1String Currency{"CS"};
inline constexpr QLatin1String CustomCurrency{"CC"};

// The report's texts.
inline constexpr QLatin1String UserSection{"USER"};
inline constexpr QLatin1String PreparedBy{"PREP"};
inline constexpr QLatin1String CompanyInfo{"CPINFO"};
inline constexpr QLatin1String CustomReportSection{"CUSTOMREP"};
inline constexpr QLatin1String LogoFileName{"LOGOFN"};

// Carbon footprint.
inline constexpr QLatin1String CarbonSection{"CARBONFP2"};
inline constexpr QLatin1String Co2Source{"CFP"};
inline constexpr QLatin1String Co2Description{"CFPDES"};
// Factors of the user-defined source, coal, natural gas and oil.
inline constexpr std::array<QLatin1String, 4> Co2Factors{
    QLatin1String("CBFPCONV"), QLatin1String("CBFPCONV1"), QLatin1String("CBFPCONV2"),
    QLatin1String("CBFPCONV3")};

// Efficiency and custom control curves.
inline constexpr QLatin1String EfficiencySection{"EFF2"};
inline constexpr QLatin1String Custom1Selected{"CUSTOM1"};
inline constexpr QLatin1String Custom2Selected{"CUSTOM2"};
inline constexpr QLatin1String DamperSelected{"DAMPER"};
inline constexpr QLatin1String InletVaneSelected{"INLETVANE"};
inline constexpr QLatin1String ValveSelected{"VALVE"};
inline constexpr QLatin1String Custom1Title{"CUSTOM1TITLE"};
inline constexpr QLatin1String Custom2Title{"CUSTOM2TITLE"};

// The recent-project list, the most recent first.
inline constexpr QLatin1String RecentProjectsSection{"FHIS"};
inline constexpr std::array<QLatin1String, 4> RecentProjects{
    QLatin1String("H1"), QLatin1String("H2"), QLatin1String("H3"), QLatin1String("H4")};

inline constexpr QLatin1String ReportNumberSection{"REPORTNUM"};
inline constexpr QLatin1String QuoteCounter{"QN1"};

} // namespace SettingsKey
