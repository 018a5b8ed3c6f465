#include "QfnCodeLists.h"

#include "QfnCurveKinds.h"

namespace {

template <std::size_t N>
TQfnCodeList flowControlList(const std::array<TQfnFlowControlEntry, N>& entries,
                             const QString& custom1Title, const QString& custom2Title,
                             const TQfnFeatureSwitches& switches) {
    TQfnCodeList items;
    for (const TQfnFlowControlEntry& e : entries) {
        if (!switches.IsSwitchOff(e.featureSwitch)) {
            items.append({FlowControlName(e.kind, custom1Title, custom2Title), e.code});
        }
    }
    return items;
}

// The name of one listed flow control, straight from its entry: no list is built for it.
template <std::size_t N>
std::optional<QString> flowControlName(const std::array<TQfnFlowControlEntry, N>& entries, int code,
                                       const QString& custom1Title, const QString& custom2Title,
                                       const TQfnFeatureSwitches& switches) {
    for (const TQfnFlowControlEntry& e : entries) {
        if (e.code == code && !switches.IsSwitchOff(e.featureSwitch)) {
            return FlowControlName(e.kind, custom1Title, custom2Title);
        }
    }
    return std::nullopt;
}

template <std::size_t N> TQfnCodeList positionList(const std::array<const char*, N>& texts) {
    TQfnCodeList items;
    for (std::size_t i = 0; i < N; ++i) {
        items.append({QString::fromLatin1(texts[i]), static_cast<int>(i)});
    }
    return items;
}

} // namespace

std::optional<QString> codeItemText(const TQfnCodeList& items, int code) {
    for (const TQfnCodeItem& item : items) {
        if (item.code == code) {
            return item.text;
        }
    }
    return std::nullopt;
}

TQfnCodeList applicationTypeItems(const TQfnFeatureSwitches& switches) {
    TQfnCodeList items;
    for (const ApplicationTypeEntry& e : ApplicationTypes) {
        if (!switches.IsSwitchOff(e.featureSwitch)) {
            items.append({QString::fromLatin1(e.name), e.code});
        }
    }
    return items;
}

TQfnCodeList flowControlItems(int applicationType, const QString& custom1Title,
                              const QString& custom2Title, const TQfnFeatureSwitches& switches) {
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
                                const QString& custom2Title, const TQfnFeatureSwitches& switches) {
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

TQfnCodeList voltageItems() {
    return positionList(VoltageEntries);
}

TQfnCodeList demandUnitItems() {
    return positionList(DemandUnitEntries);
}
