#pragma once
// The sections and item keys of project files as data: the writer walks them in order,
// the reader looks names up in them. Each key's field, check, error label and feature
// switches are known here and nowhere else.

#include "FeatureSwitches.h"
#include "ProjectReadBuffer.h"

#include <QLatin1String>
#include <QString>

#include <array>
#include <span>

class TQfnEnergySystem;

namespace ProjectFile {

inline constexpr int PointCount = 10;
inline constexpr int MaxItems = 250;
// Applied keys an item may hold; every key of the table once stays below it.
inline constexpr int MaxKeysPerItem = 40;
inline constexpr QLatin1String FileInfoSection{"FILE INFO"};

enum class SectionRule {
    Skipped,
    Text,           // stored in the read buffer, cut to its length
    Power,          // "KW" or "HP"
    CurrencyMode,   // "0".."3"
    CustomCurrency, // the currency symbol
    DimensionMode,  // "1" metric, "0" English
    Co2Mode,        // "0".."3"
    Co2Title,
    Co2Factor,            // real of its parameter, at most 3.0
    DriveEfficiency,      // real of parameter 11
    DriveEfficiencyCurve, // ten reals in the range of parameter 11, flow point 1 first
    ProjectType,          // "0" or "1"
    CustomSelected,       // "0" or "1"
    CustomTitle,
    CurveList,       // ten reals of ten parameters
    Application,     // older files: "FAN", "PUMP", "COOLING TOWER"
    DataEnergySaver, // older files: numbered lines
    Info,            // older files: twelve text lines
    ItemStart,
    ItemEnd,
};

struct Section {
    QLatin1String name;
    SectionRule rule;
    bool written = false;  // one of the project sections the writer emits, in order
    QLatin1String label{}; // error label of its value lines
    QString CustomerFields::*text = nullptr; // a customer text
    int cut = 0;                             // length a text is cut to when read
    int index = 0;     // curve 0..4, CO2 factor 0..3 (as parameters 38..41), custom 0..1
    int parameter = 0; // the value's parameter, the first one for a curve
    int loadSwitch = FeatureSwitch::None; // load mode leaves the value in the setup alone when off
    bool omittedWhenEmpty = false;        // header left out too when there is no value
};

std::span<const Section> Sections();
const Section* FindSection(QStringView upperTrimmedLine);
const Section& SectionOfRule(SectionRule rule, int index = 0);

enum class KeyKind { Text, Whole, WholeAsReal, Real, FlagList, WholeList, TextList };
enum class KeyCheck {
    None,
    Range,          // low..high
    Application,    // low..high and the application's own switch on
    ParameterRange, // whole minimum..maximum of the parameter
    ParameterMax,   // at most the maximum of the parameter
    RunningTotal,   // elements at most the maximum, their running total at most 100
};

// Where a key's value comes from when writing and goes to when reading.
struct KeyTarget {
    TQfnEnergySystem& system;
    ProjectReadBuffer& buffer;
    const FeatureSwitches& switches;
};

struct ItemKey {
    QLatin1String key;
    QLatin1String label{}; // empty for the keys that are never refused
    KeyKind kind;
    KeyCheck check = KeyCheck::None;
    int parameter = 0;
    int low = 0;
    int high = 0;
    std::array<int, 2> switches{FeatureSwitch::None,
                                FeatureSwitch::None}; // skipped when either is off
    bool applied = true;                              // false: tested only, never counted
    int decimals = -1;          // a real without a parameter: its decimals as written
    bool omittedAtZero = false; // not written while 0, so files without the value stay as they were
    // Scalars.
    double (*number)(const TQfnEnergySystem&, const ProjectReadBuffer&) = nullptr;
    void (*setNumber)(KeyTarget&, double) = nullptr;
    QString (*text)(const TQfnEnergySystem&, const ProjectReadBuffer&) = nullptr;
    void (*setText)(KeyTarget&, const QString&) = nullptr;
    // Lists, points 1..10.
    double (*element)(const TQfnEnergySystem&, int point) = nullptr;
    void (*setElement)(TQfnEnergySystem&, int point, double) = nullptr;
    QString (*textElement)(const TQfnEnergySystem&, int point) = nullptr;
    void (*setTextElement)(TQfnEnergySystem&, int point, const QString&) = nullptr;

    bool isList() const {
        return kind == KeyKind::FlagList || kind == KeyKind::WholeList || kind == KeyKind::TextList;
    }
};

std::span<const ItemKey> ItemKeys();
const ItemKey& FindKey(QLatin1String key);
// The key of that name; nothing for a name no key has.
const ItemKey* FindItemKey(QStringView name);

} // namespace ProjectFile
