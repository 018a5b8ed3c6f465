#include "CodeLists.h"

#include "CurveKinds.h"

namespace {

template <std::size_t N>
CodeList flowControlList(const std::array<FlowControlEntry, N>& entries,
                         const QString& custom1Title, const QString& custom2Title,
                         const FeatureSwitches& switches) {
    CodeList items;
    for (const FlowControlEntry& e : entries) {
        if (!switches.IsSwitchOff(e.featureSwitch)) {
            items.append({FlowControlName(e.kind, custom1Title, custom2Title), e.code});
        }
    }
    return items;
}

// The name of one listed flow control, straight from its entry: no list is built for it.
template <std::size_t N>
std::optional<QString> flowControlName(const std::array<FlowControlEntry, N>& entries, int code,
                                       const QString& custom1Title, const QString& custom2Title,
                                       const FeatureSwitches& switches) {
    for (const FlowControlEntry& e : entries) {
        if (e.code == code && !switches.IsSwitchOff(e.featureSwitch)) {
            return FlowControlName(e.kind, custom1Title, custom2Title);
        }
    }
    return std::nullopt;
}

template <std::size_t N> CodeList positionList(const std::array<const char*, N>& texts) {
    CodeList items;
    for (std::size_t i = 0; i < N; ++i) {
        items.append({QString::fromLatin1(texts[i]), static_cast<int>(i)});
    }
    return items;
}

} // namespace

std::optional<QString> codeItemText(const CodeList& items, int code) {
    for (const CodeItem& item : items) {
        if (item.code == code) {
            return item.text;
        }
    }
    return std::nullopt;
}

CodeList applicationTypeItems(const FeatureSwitches& switches) {
    CodeList items;
    for (const ApplicationTypeEntry& e : ApplicationTypes) {
        if (!switches.IsSwitchOff(e.featureSwitch)) {
            items.append({QString::fromLatin1(e.name), e.code});
        }
    }
    return items;
}

CodeList flowControlItems(int applicationType, const QString& custom1Title,
                          const QString& custom2Title, const FeatureSwitches& switches) {
    switch (applicationType) {
    case ApplicationFan:
        return flowControlList(FanFlowControlEntries, custom1Title, custom2Title, switches);
    case ApplicationPump:
        return flowControlList(PumpFlowControlEntries, custom1Title, custom2Title, switches);
    default:
        return {};
    }
}

QString existingFlowControlText(int applicationType, int flowType, const QString& custom1Title,
                                const QString& custom2Title, const FeatureSwitches& switches) {
    if (applicationType == ApplicationCoolingTower) {
        return QString::fromLatin1(CoolingTowerFlowControlText);
    }
    std::optional<QString> name;
    if (applicationType == ApplicationFan) {
        name =
            flowControlName(FanFlowControlEntries, flowType, custom1Title, custom2Title, switches);
    } else if (applicationType == ApplicationPump) {
        name =
            flowControlName(PumpFlowControlEntries, flowType, custom1Title, custom2Title, switches);
    }
    return name.value_or(QString());
}

CodeList voltageItems() {
    return positionList(VoltageEntries);
}

CodeList demandUnitItems() {
    return positionList(DemandUnitEntries);
}
