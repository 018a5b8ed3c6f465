/*
 * Reads and writes the report choices and the introduction-screen flag through the settings store,
 * each value under its own key in one section, and keeps the two report sections from both being
 * cleared. Loading fills every missing value with its default. A fresh store therefore gives the
 * full report with both sections and every chart page, except that the duty-cycle page follows its
 * feature switch.
 */
#include "ReportChoices.h"

#include "FeatureSwitches.h"
#include "SettingsKeys.h"
#include "TReg.h"

namespace {

const QString Section = QStringLiteral("PRG");
const QString SummaryPage = QStringLiteral("PR1");
const QString FullReport = QStringLiteral("PR2");
const QString SystemData = QStringLiteral("PR2B");
const QString ChartPages = QStringLiteral("PR2C");

// Chart page 3 is stored under "G3".
QString chartName(int page) {
    return QStringLiteral("G%1").arg(page);
}

} // namespace

ReportChoices loadReportChoices(const TReg& settings, const FeatureSwitches& switches) {
    ReportChoices c;
    for (int page = 1; page <= ChartPageCount; ++page) {
        bool& chosen = c.charts[static_cast<std::size_t>(page - 1)];
        // When the duty-cycle feature is off, the store is not read for this page, so a stored
        // true is ignored.
        if (page == DutyCycleChartPage && switches.IsSwitchOff(FeatureSwitch::DutyCycle)) {
            chosen = false;
        } else {
            chosen = settings.ReadBool(Section, chartName(page), true);
        }
    }
    // The two radios exclude each other; the full report wins when the store names both
    // or neither.
    const bool summary = settings.ReadBool(Section, SummaryPage, false);
    c.fullReport = settings.ReadBool(Section, FullReport, true) || !summary;
    c.systemData = settings.ReadBool(Section, SystemData, true);
    c.chartPages = settings.ReadBool(Section, ChartPages, true);
    return c;
}

void saveReportChoices(const ReportChoices& c, const TReg& settings) {
    for (int page = 1; page <= ChartPageCount; ++page) {
        settings.WriteBool(Section, chartName(page), c.chart(page));
    }
    // Both radio keys are written as opposites, so a later load sees exactly one chosen.
    settings.WriteBool(Section, SummaryPage, !c.fullReport);
    settings.WriteBool(Section, FullReport, c.fullReport);
    settings.WriteBool(Section, SystemData, c.systemData);
    settings.WriteBool(Section, ChartPages, c.chartPages);
}

bool loadIntroductionScreen(const TReg& settings, bool preference) {
    return settings.ReadBool(SettingsKey::ProgramSection, SettingsKey::IntroductionScreen,
                             preference);
}

void saveIntroductionScreen(bool show, const TReg& settings) {
    settings.WriteBool(SettingsKey::ProgramSection, SettingsKey::IntroductionScreen, show);
}

bool keepOneSection(ReportChoices& c, ReportSection clicked) {
    // Nothing changes while either section is still checked. When the clicked box was the last one
    // checked, the other box is turned back on: clearing system data re-checks chart pages.
    if (c.systemData || c.chartPages) {
        return false;
    }
    if (clicked == ReportSection::SystemData) {
        c.chartPages = true;
    } else {
        c.systemData = true;
    }
    return true;
}
