/*
 * Ties each result slot to the object names of one or two labels and writes slot texts and colours
 * to those labels. The table row index is the slot number, and a null second entry means the slot
 * has only one label. The constructor walks the widget tree under a root once, collects its named
 * labels into a hash, and resolves every slot's names against it. After that, show, showSlot and
 * labels work only on the resolved lists, so labels created later are never found.
 */
#include "ResultLabels.h"

#include "PanelParts.h"

#include <QHash>
#include <QLabel>
#include <QWidget>

namespace {

// clang-format off
constexpr std::array<std::array<const char*, 2>, ResultSlotCount> SlotLabels{{
    {"lblApplTypeAggr_NumbOfSyst_Valu", nullptr},          // 0
    {"lblApplTypeAggr_TotlPowr_Valu", nullptr},
    {"lblStp3_ProjMgmt_CataNumb_Valu", nullptr},
    {"Co2LabelMain", nullptr},
    {"lblStp3_ProjMgmt_DrivMotrEffc_Valu", nullptr},
    {"Equipment_Cost", "lblStp3_ProjMgmt_DrivPric_Valu"}, // 5
    {"lblStp3_ProjMgmt_FlowMiniHead_Valu", nullptr},
    {"Present_Co2", nullptr},
    {"Co2_System", nullptr},
    {"Tot_Present_Co2", nullptr},
    {"Tot_Present_Co23", nullptr},                         // 10
    {"Tot_Co2_System", nullptr},
    {"Tot_Co2_System3", nullptr},
    {"Present_Kw", nullptr},
    {"Kw_System", nullptr},
    {"Tot_Present_Kw", nullptr},                           // 15
    {"Tot_Present_Kw3", nullptr},
    {"Tot_Kw_System", nullptr},
    {"Tot_Kw_System3", nullptr},
    {"PaybackLabel02", nullptr},
    {"PaybackLabel023", nullptr},                          // 20
    {"Co2_Saved", nullptr},
    {"Tot_Co2_Saved", nullptr},
    {"Tot_Co2_Saved3", nullptr},
    {"Tot_Single", nullptr},
    {"Tot_Multi", nullptr},                                // 25
    {"Tot_Multi3", nullptr},
    {"Energy_Saved", nullptr},
    {"Tot_Energy_Saved", nullptr},
    {"Kw_Saved", nullptr},
    {"Tot_Kw_Saved", nullptr},                             // 30
    {"Tot_Kw_Saved3", nullptr},
    {"Demand_Saved", nullptr},
    {"Tot_Demand_Saved", nullptr},
    {"FlowControlLabel2", nullptr},
    {"FlowType", "lblStp3_ProjMgmt_FlowType_Valu"},        // 35
    {"Install_Cost", "lblStp3_ProjMgmt_DrivInstCost_Valu"},
    {"lblStp3_ProjMgmt_MotrEffc_Valu", nullptr},
    {"lblStp3_ProjMgmt_MotrEffcLostPerRwnd_Valu", nullptr},
    {"lblStp3_ProjMgmt_MotrFla_Valu", nullptr},
    {"lblStp3_ProjMgmt_MotrNumbOfTimeRwnd_Valu", nullptr}, // 40
    {"lblStp3_ProjMgmt_MotrPowr_Valu", nullptr},
    {"lblStp3_ProjMgmt_MotrPric_Valu", nullptr},
    {"lblStp3_ProjMgmt_MotrRpm_Valu", nullptr},
    {"lblStp3_ProjMgmt_MotrVltg_Valu", nullptr},
    {"lblStp3_ProjMgmt_NumbOfSyst_Valu", nullptr},         // 45
    {"Opr_Hours", nullptr},
    {"Tot_Opr_Hours", nullptr},
    {"lblStp3_ProjMgmt_DaysPerWeek_Valu", nullptr},
    {"lblStp3_ProjMgmt_HorsPerDayOrYear", nullptr},
    {"lblStp3_ProjMgmt_HorsPerDayOrYear_Valu", nullptr},   // 50
    {"lblStp3_ProjMgmt_WeekPerYear_Valu", nullptr},
    {"CmLabel", "CmLabel2"},
    {"Tot_Equipment_Cost_5Years", nullptr},
    {"Tot_Equipment_Cost3", nullptr},
    {"Tot_Equipment_Cost", nullptr},                       // 55
    {"lblStp5_PaybPerYear_Expn_FlowCtrl_Year1", nullptr},
    {"lblStp5_PaybPerYear_ExpnTotl_FlowCtrl_5YearSum", nullptr},
    {"lblStp5_PaybPerYear_ExpnTotl_FlowCtrl_Year1", nullptr},
    {"lblStp5_PaybPerYear_ExpnTotl_FlowCtrl_5YearSum_Proj", nullptr},
    {"Tot_Install_Cost_5Years", nullptr},                  // 60
    {"Tot_Install_Cost3", nullptr},
    {"Tot_Install_Cost", nullptr},
    {"Net_Cash_Flow_Total_5Year", nullptr},
    {"Net_Cash_Flow_Year1", nullptr},
    {"Net_Cash_Flow_Year2", nullptr},                      // 65
    {"Net_Cash_Flow_Year3", nullptr},
    {"Net_Cash_Flow_Year4", nullptr},
    {"Net_Cash_Flow_Year5", nullptr},
    {"Tot_Energy_Saved_After_5Years", nullptr},
    {"Tot_Energy_Saved_Year1", nullptr},                   // 70
    {"Tot_Energy_Saved3", nullptr},
    {"Tot_Energy_Saved_Year2", nullptr},
    {"Tot_Energy_Saved_Year3", nullptr},
    {"Tot_Energy_Saved_Year4", nullptr},
    {"Tot_Energy_Saved_Year5", nullptr},                   // 75
    {"Tot_Demand_Saved3", nullptr},
    {"Tot_Util_Rebate_5Years", nullptr},
    {"Tot_Util_Rebate3", nullptr},
    {"Tot_Util_Rebate", nullptr},
    {"Tot_Util_Rebate_Year2", nullptr},                    // 80
    {"Tot_Util_Rebate_Year3", nullptr},
    {"Tot_Util_Rebate_Year4", nullptr},
    {"Tot_Util_Rebate_Year5", nullptr},
    {"lblStp3_ProjMgmt_SystIden_Valu", "SystemIdLabel"},
    {"lblStp3_ProjMgmt_ApplType_Valu", "SystemType"},     // 85
    {"lblStp3_ProjMgmt_UtilMotrPowrRebt_Valu", nullptr},
    {"lblStp3_ProjMgmt_UtilDmndChrgRebt_Valu", "Util_Rebate"},
    {"WeightLabelMain", nullptr},
}};
// clang-format on

} // namespace

// An out-of-range slot gives an empty list; otherwise one or two names in table order, for example
// slot 5 gives Equipment_Cost and then lblStp3_ProjMgmt_DrivPric_Valu.
QStringList resultSlotLabelNames(int slot) {
    QStringList names;
    if (slot < 0 || slot >= ResultSlotCount) {
        return names;
    }
    for (const char* name : SlotLabels[static_cast<std::size_t>(slot)]) {
        if (name != nullptr) {
            names << QLatin1String(name);
        }
    }
    return names;
}

// For example, part "X" and row 2 give "lblStp3_ProjMgmt_X2_Valu".
QString dutyCycleRowLabelName(const char* part, int row) {
    return QStringLiteral("lblStp3_ProjMgmt_%1%2_Valu").arg(QLatin1String(part)).arg(row);
}

namespace {

// Every named label below parent, each name taken by the label findChild would give: the
// parent's own children first, then each child's part in turn. One walk instead of one
// search of the whole window for each of the several hundred slot names.
void collectLabels(const QObject* parent, QHash<QString, QLabel*>& byName) {
    const QObjectList& children = parent->children();
    for (QObject* child : children) {
        auto* label = qobject_cast<QLabel*>(child);
        // Labels without an object name are skipped. When a name is already in the hash, the later
        // label is ignored.
        if (label != nullptr && !label->objectName().isEmpty() &&
            !byName.contains(label->objectName())) {
            byName.insert(label->objectName(), label);
        }
    }
    for (const QObject* child : children) {
        collectLabels(child, byName);
    }
}

} // namespace

// A name with no matching label under root is skipped, so the slot ends up with one label or none.
// A slot whose two labels both exist keeps them in table order.
ResultLabels::ResultLabels(const QWidget* root) {
    QHash<QString, QLabel*> byName;
    collectLabels(root, byName);
    for (int slot = 0; slot < ResultSlotCount; ++slot) {
        for (const QString& name : resultSlotLabelNames(slot)) {
            if (QLabel* label = byName.value(name)) {
                mLabels[static_cast<std::size_t>(slot)].push_back(label);
            }
        }
    }
}

void ResultLabels::show(const ResultSlots& results) {
    for (std::size_t slot = 0; slot < results.size(); ++slot) {
        // Slots not marked as written keep their previous text and colour.
        if (!results[slot].written) {
            continue;
        }
        for (QLabel* label : mLabels[slot]) {
            label->setText(results[slot].text);
            setLabelColour(label, results[slot].colour);
        }
    }
}

// Sets only the text and leaves the colour as it is. An out-of-range slot is ignored.
void ResultLabels::showSlot(int slot, const QString& text) {
    if (slot >= 0 && slot < ResultSlotCount) {
        for (QLabel* label : mLabels[static_cast<std::size_t>(slot)]) {
            label->setText(text);
        }
    }
}

const std::vector<QLabel*>& ResultLabels::labels(int slot) const {
    // The slot is clamped rather than checked: -1 gives slot 0's labels, and any slot past the end
    // gives the last slot's labels.
    return mLabels[static_cast<std::size_t>(std::clamp(slot, 0, ResultSlotCount - 1))];
}
