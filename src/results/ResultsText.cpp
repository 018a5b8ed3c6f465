#include "ResultsText.h"

#include "CodeLists.h"
#include "QfnEnergyUiHelper.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <array>
#include <span>

namespace {

constexpr int NoSlot = -1;

// One line of a Step 4 layout: a caption and the text of its slot, under a section.
struct CaptionRow {
    const char* section;                     // "" for rows above the first section
    const char* caption;                     // nullptr: the slot's text stands alone
    int slot;                                // NoSlot: the caption is a fixed note
    int captionSlot = NoSlot;                // the caption is this slot's text; empty hides the row
    int featureSwitch = FeatureSwitch::None; // the row's panel is hidden while the switch is off
    bool yearlyIncentiveOnly = false;        // the rebates of years 2 to 5
};

// clang-format off
constexpr auto SystemCalculationRows = std::to_array<CaptionRow>({
    {"", "Type:", 85, NoSlot, FeatureSwitch::ApplicationType},
    {"", nullptr, 35, 34, FeatureSwitch::FlowType},
    {"", "System Identification:", 84},
    {"Operating Info", "Operating Hours:", 47},
    {"Operating Info", "Present System:", 15},
    {"Operating Info", "VFD System:", 17},
    {"Operating Info", "Energy Saved:", 30},
    {"Estimated Carbon Footprint", "Present System:", 9},
    {"Estimated Carbon Footprint", "VFD System:", 11},
    {"Estimated Carbon Footprint", "CO2 Savings:", 22},
    {"Estimated Savings", "Yearly Energy Savings:", 25},
    {"Payback Estimation Selected VFD System", "Estimated Payback Time:", 19},
    {"Payback Estimation Selected VFD System", "Note: Does not include total project utility incentive.", NoSlot, NoSlot, FeatureSwitch::ProjectIncentive},
    {"Payback Analysis, Year 1", "Equipment Cost:", 55},
    {"Payback Analysis, Year 1", "Installation Cost:", 62},
    {"Payback Analysis, Year 1", "Utility Rebates:", 79},
    {"Payback Analysis, Year 1", "Energy Saved:", 70},
    {"Payback Analysis, Year 1", "Total:", 64},
    {"Payback Analysis, Year 2", "Utility Rebates:", 80, NoSlot, FeatureSwitch::None, true},
    {"Payback Analysis, Year 2", "Energy Saved:", 72},
    {"Payback Analysis, Year 2", "Total:", 65},
    {"Payback Analysis, Year 3", "Utility Rebates:", 81, NoSlot, FeatureSwitch::None, true},
    {"Payback Analysis, Year 3", "Energy Saved:", 73},
    {"Payback Analysis, Year 3", "Total:", 66},
    {"Payback Analysis, Year 4", "Utility Rebates:", 82, NoSlot, FeatureSwitch::None, true},
    {"Payback Analysis, Year 4", "Energy Saved:", 74},
    {"Payback Analysis, Year 4", "Total:", 67},
    {"Payback Analysis, Year 5", "Utility Rebates:", 83, NoSlot, FeatureSwitch::None, true},
    {"Payback Analysis, Year 5", "Energy Saved:", 75},
    {"Payback Analysis, Year 5", "Total:", 68},
    {"Payback Analysis, Total", "Equipment Cost:", 53},
    {"Payback Analysis, Total", "Installation Cost:", 60},
    {"Payback Analysis, Total", "Utility Rebates:", 77},
    {"Payback Analysis, Total", "Energy Saved:", 69},
    {"Payback Analysis, Total", "Total:", 63},
});

// The rows above the first section: type, flow control, identification.
constexpr std::size_t kIdentificationRows = 3;
static_assert(SystemCalculationRows[kIdentificationRows - 1].slot == 84);

constexpr auto ProjectOverviewRows = std::to_array<CaptionRow>({
    {"", nullptr, 88},
    {"Energy Usage", "Present System:", 16},
    {"Energy Usage", "VFD System:", 18},
    {"Energy Usage", "Energy Saved:", 31},
    {"Estimated Carbon Footprint", "Present System:", 10},
    {"Estimated Carbon Footprint", "VFD System:", 12},
    {"Estimated Carbon Footprint", "CO2 Savings:", 23},
    {"Project Cost/Rebates", "Total Equipment Cost:", 54},
    {"Project Cost/Rebates", "Total Installation Cost:", 61},
    {"Project Cost/Rebates", "Total Utility Rebates:", 78},
    {"Estimated Savings", "Yearly Energy Savings (All Systems):", 26},
    {"Payback Estimation", "Estimated Payback Time:", 20},
    {"", nullptr, 3},
});
// clang-format on

QString slotText(const ResultSlots& slotTexts, int slot) {
    return slotTexts[static_cast<std::size_t>(slot)].text;
}

// The rows under a heading line: sections indented once, their rows twice.
void appendRows(QString& out, std::span<const CaptionRow> rows, const ResultSlots& slotTexts,
                bool yearlyIncentive, const FeatureSwitches& switches) {
    QString section;
    for (const CaptionRow& row : rows) {
        if (switches.IsSwitchOff(row.featureSwitch) ||
            (row.yearlyIncentiveOnly && !yearlyIncentive)) {
            continue;
        }
        const QString caption = row.captionSlot != NoSlot ? slotText(slotTexts, row.captionSlot)
                                                          : QString::fromLatin1(row.caption);
        if (row.captionSlot != NoSlot && caption.isEmpty()) {
            continue;
        }
        const QString rowSection = QString::fromLatin1(row.section);
        if (rowSection != section) {
            section = rowSection;
            if (!section.isEmpty()) {
                out += QStringLiteral("  ") + section + QLatin1Char('\n');
            }
        }
        QString line = section.isEmpty() ? QStringLiteral("  ") : QStringLiteral("    ");
        if (row.slot == NoSlot) {
            line += caption;
        } else if (caption.isEmpty()) {
            line += slotText(slotTexts, row.slot);
        } else {
            line += caption + QLatin1Char(' ') + slotText(slotTexts, row.slot);
        }
        out += line + QLatin1Char('\n');
    }
}

} // namespace

QString resultsText(TQfnEnergyProjectAnalysis& project, const DisplayContext& context,
                    const QString& projectName) {
    const FeatureSwitches& switches = *context.switches;
    QString out;
    ResultSlots last = clearedResultSlots();
    for (int i = 1; i <= project.SystemCount(); ++i) {
        const std::optional<ResultTexts> texts =
            refreshResults(project, i, TQfnEnergySystemAnalysis::RowExisting, context);
        last = texts ? texts->resultSlots : clearedResultSlots();
        out += QStringLiteral("System %1: ").arg(i) + slotText(last, 84) + QLatin1Char('\n');
        const bool incentive = texts && texts->incentivePanelVisible;
        const std::span<const CaptionRow> rows = SystemCalculationRows;
        appendRows(out, rows.first(kIdentificationRows), last, incentive, switches);
        // Only a system that departs from the cube law or a flat drive gets these lines.
        if (texts && !texts->fixedPressure.isEmpty()) {
            out += QStringLiteral("  Fixed Pressure: ") + texts->fixedPressure + QLatin1Char('\n');
        }
        if (texts && !texts->driveEfficiencyCurve.isEmpty()) {
            out += QStringLiteral("  Drive Efficiency: ") + texts->driveEfficiencyCurve +
                   QLatin1Char('\n');
        }
        appendRows(out, rows.subspan(kIdentificationRows), last, incentive, switches);
        out += QLatin1Char('\n');
    }
    // The project figures are the same in every system's refresh; the last one is current.
    out += QStringLiteral("Project Overview\n  Project Identification: ") + projectName +
           QLatin1Char('\n');
    appendRows(out, ProjectOverviewRows, last, false, switches);
    return out;
}
