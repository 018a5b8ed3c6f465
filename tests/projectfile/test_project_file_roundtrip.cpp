// Generated projects written and loaded back: everything must return as it was written,
// apart from the exceptions listed in kExceptions.

#include "ProjectFileTestSupport.h"
#include "ProjectFileWriter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <string>

using namespace pftest;

namespace {

using S = TQfnEnergySystem;

// Each case seeds from kSeed plus its number, and the trace prints that seed, so a failing case
// can be regenerated alone by seeding the generator the same way.
constexpr std::uint32_t kSeed = 0x5EEDF11E;
// With number % 3 == 2 choosing the standard variant, 100 of the 300 cases are standard and 200
// full.
constexpr int kCases = 300;
constexpr int kMaxSystems = TQfnEnergyProjectAnalysis::MaxSystems;
constexpr int kPoints = S::PointCount;

// The order must match kCharsetNames, which the trace indexes by the enum's value; fill() picks
// the charset as number % 4, so each one comes up every fourth case.
enum class Charset { Ascii, Windows1252, Utf8LookAlike, Unicode };
constexpr std::array<const char*, 4> kCharsetNames{"ASCII", "Windows-1252",
                                                   "Windows-1252 that looks like UTF-8", "Unicode"};

// The projects of one variant, kept from case to case: the source project is refilled,
// and the reader loads each case over the project the case before it left.
struct Variant {
    // Members are initialized in declaration order, so switches is moved in before reader and
    // project are built from it. Declaring switches after them would build both from a member not
    // yet constructed. Create must succeed once; later cases only refill the project.
    explicit Variant(FeatureSwitches s) : switches(std::move(s)), reader(switches) {
        EXPECT_TRUE(project.Create());
    }

    FeatureSwitches switches;
    // Declared before project, which is built from it; Generator::fill sets it through
    // Case::systemCount.
    int systemCount = 0;
    TQfnEnergyProjectAnalysis project{systemCount, switches};
    ReadFixture reader;
};

// One generated project, the setup it was written with, and the setup of the program
// that loads it (as an earlier project left it).
struct Case {
    // Case binds the variant's switches, count and project by reference, so the generator refills
    // the variant's project in place and the writer writes it from there.
    Case(int caseNumber, bool standardVariant, Variant& v)
        : number(caseNumber), standard(standardVariant), switches(v.switches),
          systemCount(v.systemCount), project(v.project) {}

    int number;
    bool standard;
    Charset charset = Charset::Ascii;
    const FeatureSwitches& switches;
    int& systemCount;
    TQfnEnergyProjectAnalysis& project;
    FakeSettings settings;
    ProjectReadBuffer window;
    // Holds system numbers 1 to n, shuffled; expect() takes a multi-system project's systems in
    // this order.
    std::vector<int> order; // the systems tree
    // The loading program's state before the read; fill() makes each value differ from the written
    // one, so a value the load does not set shows as a mismatch.
    FakeSettings readerSettings;
    bool readerPowerInKw = false;
};

// What a load must leave behind.
struct Expected {
    std::vector<std::unique_ptr<S>> systems; // in file order
    ProjectReadBuffer buffer;
    bool powerInKw = false;
    int currencyMode = 0;
    QString currencySymbol;
    bool metric = false;
    FileSetupValues taken;
    // Indexed 1 to 97 like the settings' params; entry 0 is unused.
    std::array<double, 98> parameters{};
};

// --- Fields of a system, by their getter names: shown in failures, copied for defaults.

template <class T> std::string show(T v) {
    if constexpr (std::is_same_v<T, std::string>) {
        return '"' + v + '"';
    } else if constexpr (std::is_floating_point_v<T>) {
        return QString::number(double(v), 'g', 9).toStdString();
    } else {
        return std::to_string(v);
    }
}

template <class Get> std::string showPoints(Get get) {
    std::string text;
    for (int p = 1; p <= kPoints; ++p) {
        text += (p > 1 ? "," : "") + show(get(p));
    }
    return text;
}

// name is the getter's name, stringized by the macros and matched by findSystemField against
// exception fields; copy sets one system's field from another, which expect() uses to put back a
// default.
struct SystemField {
    const char* name;
    std::string (*show)(const S&);
    void (*copy)(S& to, const S& from);
};

// Getter and setter pairs follow one naming pattern; the macros keep the table one line a row.
#define ROUNDTRIP_FIELD(Name)                                                                      \
    SystemField {                                                                                  \
#Name, [](const S& s) { return show(s.Name()); },                                          \
                                                       [](S & to,                                  \
                                                          const S&                                 \
                                                              from) { to.Set##Name(from.Name()); } \
    }
// Like ROUNDTRIP_FIELD, but shows and copies every point from 1 to kPoints through the indexed
// getter and setter.
#define ROUNDTRIP_POINTS(Name)                                                                     \
    SystemField {                                                                                  \
#Name, [](const S& s) { return showPoints([&s](int p) { return s.Name(p); }); },           \
            [](S& to, const S& from) {                                                             \
                for (int p = 1; p <= kPoints; ++p) {                                               \
                    to.Set##Name(p, from.Name(p));                                                 \
                }                                                                                  \
            }       \
    }

// Every input SameInputs compares.
const std::array kSystemFields{
    ROUNDTRIP_FIELD(SystemName),
    ROUNDTRIP_FIELD(ApplicationType),
    ROUNDTRIP_FIELD(AutoSearchChanged),
    ROUNDTRIP_FIELD(AutoSearchDrive),
    ROUNDTRIP_FIELD(BypassRequired),
    ROUNDTRIP_FIELD(CatalogNumber),
    ROUNDTRIP_FIELD(DriveInstallationCost),
    ROUNDTRIP_FIELD(DriveMotorEfficiency),
    ROUNDTRIP_FIELD(DrivePrice),
    ROUNDTRIP_POINTS(IsPeak),
    ROUNDTRIP_FIELD(MinimumHead),
    ROUNDTRIP_POINTS(FlowPercent),
    ROUNDTRIP_POINTS(FlowPercentLabel),
    ROUNDTRIP_POINTS(FlowTime),
    ROUNDTRIP_FIELD(FlowType),
    ROUNDTRIP_FIELD(NoSpeedControl),
    ROUNDTRIP_FIELD(DemandUnit),
    ROUNDTRIP_FIELD(MotorEfficiency),
    ROUNDTRIP_FIELD(MotorEfficiencyLostPerRewind),
    ROUNDTRIP_FIELD(MotorFla),
    ROUNDTRIP_FIELD(NumberOfTimesRewound),
    ROUNDTRIP_FIELD(MotorPowerHp),
    ROUNDTRIP_FIELD(MotorPowerKw),
    ROUNDTRIP_FIELD(MotorPrice),
    ROUNDTRIP_FIELD(MotorRpm),
    ROUNDTRIP_FIELD(MotorVoltage),
    ROUNDTRIP_FIELD(NumberOfSystems),
    ROUNDTRIP_FIELD(DaysPerWeek),
    ROUNDTRIP_FIELD(HoursPerDay),
    ROUNDTRIP_FIELD(HoursPerYear),
    ROUNDTRIP_FIELD(HoursSelection),
    ROUNDTRIP_FIELD(WeeksPerYear),
    ROUNDTRIP_FIELD(UtilityAlternateRate),
    ROUNDTRIP_FIELD(DemandCharge),
    ROUNDTRIP_FIELD(DemandChargeRebate),
    ROUNDTRIP_FIELD(MotorPowerRebate),
    ROUNDTRIP_FIELD(MotorPowerRebateInterval),
    ROUNDTRIP_FIELD(MotorPowerRebatePer),
    ROUNDTRIP_FIELD(UtilityName),
    ROUNDTRIP_FIELD(UtilityRate),
};

#undef ROUNDTRIP_FIELD
#undef ROUNDTRIP_POINTS

// The match is exact, so an exception naming several fields or a buffer member finds nothing.
// expect() reports that as a failure for KeepsDefault entries, which must therefore name a single
// system field.
const SystemField* findSystemField(std::string_view name) {
    const auto it = std::find_if(kSystemFields.begin(), kSystemFields.end(),
                                 [&](const SystemField& f) { return name == f.name; });
    return it == kSystemFields.end() ? nullptr : &*it;
}

// --- Text rules of the format, used by the exceptions and by the generator.

QString chopTrailingBlanks(QString text) {
    // Only spaces are chopped, so "a  " becomes "a" while "a \t" stays as it is.
    while (text.endsWith(QLatin1Char(' '))) {
        text.chop(1);
    }
    return text;
}

// True for an empty text or spaces only; a tab makes a text not blank.
bool blankOnly(const QString& text) {
    return chopTrailingBlanks(text).isEmpty();
}

// A whole line in brackets may name a section and would then be read as its header.
bool bracketed(const QString& text) {
    // All spaces are removed first, so " [ a ] " and "[]" both count as bracketed.
    const QString trimmed = QString(text).remove(QLatin1Char(' '));
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'));
}

// Every ';' goes wherever it stands, then leading and trailing spaces: " a;b ; " becomes "ab".
QString listElement(const QString& label) {
    QString element = label;
    element.remove(QLatin1Char(';'));
    while (element.startsWith(QLatin1Char(' '))) {
        element.remove(0, 1);
    }
    return chopTrailingBlanks(element);
}

template <class Text> void forEachSystem(Expected& e, Text apply) {
    for (auto& s : e.systems) {
        apply(*s);
    }
}

// --- What does not come back as written, and why. Every other value must.

enum class Effect {
    NotGenerated, // the format cannot carry it; the generator leaves it out
    KeepsDefault, // the system field keeps its ApplyDefaults value
    Adjusted,     // the expected value is changed by adjust
};

// Applies when switch `off` is off and switch `on` is on (-1: any).
struct When {
    // Both fields are switch numbers, and -1 leaves that side unchecked, so When{} always applies
    // and When{4} applies only while switch 4 is off.
    int off = -1;
    int on = -1;
};

// adjust is called only for Effect::Adjusted and must be set there. field is free text except in
// KeepsDefault entries, which findSystemField must resolve.
struct Exception {
    const char* field;
    const char* reason;
    Effect effect;
    When when{};
    void (*adjust)(Expected&, const Case&) = nullptr;
};

// expect() applies the entries in this order, each seeing the changes of the ones before. The two
// DriveMotorEfficiency entries are split by switch 7: the zero rule acts while it is on and the
// default while it is off, so exactly one of them acts in any case.
const std::array kExceptions{
    Exception{"every text", "CR and LF end the line", Effect::NotGenerated},
    Exception{"project texts", "a line that is all in brackets may read as a section header",
              Effect::NotGenerated},
    Exception{"project texts", "longer than their window field: cut to it when read",
              Effect::NotGenerated},
    Exception{"FlowPercentLabel", "',' splits the list: an eleventh element is an error",
              Effect::NotGenerated},
    Exception{"numbers", "more decimals than the parameter's: the writer rounds them",
              Effect::NotGenerated},
    Exception{"ApplicationType", "a cooling tower is refused while switch 4 is off",
              Effect::NotGenerated, When{4}},
    Exception{"projectMode", "a multi-system project is refused while switch 23 is off",
              Effect::NotGenerated, When{23}},

    Exception{"AutoSearchChanged", "written and checked, never applied", Effect::KeepsDefault},
    Exception{"AutoSearchDrive", "written and checked, never applied", Effect::KeepsDefault},
    Exception{"UtilityAlternateRate, DemandCharge, DemandUnit, UtilityName, UtilityRate",
              "project-wide: the writer repeats the window's value in every item", Effect::Adjusted,
              When{},
              [](Expected& e, const Case& c) {
                  // The window's values replace each system's, cast to the float fields. Trailing
                  // blanks of the utility name are left to the trimming entry below, which handles
                  // both the systems and the buffer.
                  forEachSystem(e, [&c](S& s) {
                      s.SetUtilityAlternateRate(static_cast<float>(c.window.alternateRate));
                      s.SetDemandCharge(static_cast<float>(c.window.demandCharge));
                      s.SetDemandUnit(c.window.demandUnit);
                      s.SetUtilityName(c.window.utilityName.toStdString());
                      s.SetUtilityRate(static_cast<float>(c.window.utilityRate));
                  });
              }},
    Exception{"SystemName, CatalogNumber, UtilityName",
              "key lines are trimmed: trailing blanks of the value go", Effect::Adjusted, When{},
              [](Expected& e, const Case&) {
                  // Only trailing spaces go: "Pump  " is expected back as "Pump", while leading
                  // blanks stay.
                  const auto chop = [](const std::string& t) {
                      return chopTrailingBlanks(QString::fromStdString(t)).toStdString();
                  };
                  forEachSystem(e, [&chop](S& s) {
                      s.SetSystemName(chop(s.SystemName()));
                      s.SetCatalogNumber(chop(s.CatalogNumber()));
                      s.SetUtilityName(chop(s.UtilityName()));
                  });
                  // The buffer's utility name is written as a key value in every item, so it loses
                  // its trailing spaces the same way.
                  e.buffer.utilityName = chopTrailingBlanks(e.buffer.utilityName);
              }},
    Exception{"FlowPercentLabel", "list elements are trimmed and lose every ';'", Effect::Adjusted,
              When{},
              [](Expected& e, const Case&) {
                  forEachSystem(e, [](S& s) {
                      for (int p = 1; p <= kPoints; ++p) {
                          // Each label goes through listElement, so ";x; " is expected back as
                          // "x".
                          const QString label = QString::fromStdString(s.FlowPercentLabel(p));
                          s.SetFlowPercentLabel(p, listElement(label).toStdString());
                      }
                  });
              }},
    Exception{"DriveMotorEfficiency", "0 takes MotorEfficiency, as files from before it had",
              Effect::Adjusted, When{-1, 7},
              [](Expected& e, const Case&) {
                  forEachSystem(e, [](S& s) {
                      // Only a zero is replaced: a system generated with 0 here and a
                      // MotorEfficiency of 95 is expected back with 95. real() can draw 0, so this
                      // case comes up.
                      if (s.DriveMotorEfficiency() == 0) {
                          s.SetDriveMotorEfficiency(s.MotorEfficiency());
                      }
                  });
              }},
    Exception{"buffer texts", "a value line of blanks only is skipped", Effect::Adjusted, When{},
              [](Expected& e, const Case&) {
                  ProjectReadBuffer& b = e.buffer;
                  // Only blank-only texts are cleared; a text such as "  1 Mill Road" stays with
                  // its leading blanks.
                  for (QString* text :
                       {&b.customer.projectName, &b.customer.contact, &b.customer.company,
                        &b.customer.title, &b.customer.address, &b.customer.city, &b.customer.state,
                        &b.customer.zip, &b.customer.country, &b.customer.areaCode,
                        &b.customer.telephone, &b.customer.fax, &b.customer.email}) {
                      if (blankOnly(*text)) {
                          text->clear();
                      }
                  }
              }},
    Exception{"customTitle", "empty or blank is written as the header alone: the setup's stays",
              Effect::Adjusted, When{},
              [](Expected& e, const Case& c) {
                  // For each of the two titles, a blank one leaves the reader's own "Old title" in
                  // place, and the values taken must report the titles the buffer ends with.
                  for (int i = 0; i < 2; ++i) {
                      if (blankOnly(e.buffer.customTitle[i])) {
                          e.buffer.customTitle[i] = c.readerSettings.customTitle[i];
                      }
                  }
                  e.taken.customTitle = e.buffer.customTitle;
              }},
    Exception{"currencySymbol", "empty or blank is written as the header alone: the setting stays",
              Effect::Adjusted, When{},
              [](Expected& e, const Case& c) {
                  // A blank symbol leaves the reader's "Old" both as the setting and in the values
                  // taken.
                  if (blankOnly(e.currencySymbol)) {
                      e.currencySymbol = e.taken.currencySymbol = c.readerSettings.currencySymbol;
                  }
              }},
    Exception{"co2Title", "empty or blank is written as the header alone: not given",
              Effect::Adjusted, When{},
              [](Expected& e, const Case&) {
                  // An absent title counts as blank through value_or; either way, the values taken
                  // are expected to hold no title.
                  if (blankOnly(e.taken.co2Title.value_or(QString()))) {
                      e.taken.co2Title.reset();
                  }
              }},

    // Keys whose switch is off are checked but not applied.
    Exception{"BypassRequired", "switch 2 off", Effect::KeepsDefault, When{2}},
    Exception{"DriveMotorEfficiency", "switch 7 off", Effect::KeepsDefault, When{7}},
    Exception{"FlowPercentLabel", "switch 10 off", Effect::KeepsDefault, When{10}},
    Exception{"MinimumHead", "switch 13 off", Effect::KeepsDefault, When{13}},
    Exception{"MotorEfficiencyLostPerRewind", "switch 16 off", Effect::KeepsDefault, When{16}},
    Exception{"NumberOfTimesRewound", "switch 17 off", Effect::KeepsDefault, When{17}},
    Exception{"MotorPrice", "switch 18 off", Effect::KeepsDefault, When{18}},
    Exception{"MotorRpm", "switch 19 off", Effect::KeepsDefault, When{19}},
    Exception{"MotorFla", "switch 21 off", Effect::KeepsDefault, When{21}},
    Exception{"MotorVoltage", "switch 22 off", Effect::KeepsDefault, When{22}},
    Exception{"IsPeak", "switch 35 off", Effect::KeepsDefault, When{35}},
    Exception{"UtilityAlternateRate", "switch 35 off", Effect::KeepsDefault, When{35}},
    Exception{"buffer.alternateRate", "switch 35 off", Effect::Adjusted, When{35},
              [](Expected& e, const Case&) { e.buffer.alternateRate = 0; }},
    Exception{"DemandCharge", "switch 36 off", Effect::KeepsDefault, When{36}},
    Exception{"buffer.demandCharge", "switch 36 off", Effect::Adjusted, When{36},
              [](Expected& e, const Case&) { e.buffer.demandCharge = 0; }},
    Exception{"DemandChargeRebate", "switch 37 off", Effect::KeepsDefault, When{37}},
    Exception{"buffer.demandChargeRebate", "switch 37 off", Effect::Adjusted, When{37},
              [](Expected& e, const Case&) { e.buffer.demandChargeRebate = 0; }},
    Exception{"buffer.incentiveRebate", "switch 38 off", Effect::Adjusted, When{38},
              [](Expected& e, const Case&) { e.buffer.incentiveRebate = 0; }},
    Exception{"buffer.incentiveInterval", "switch 39 off (needs 38)", Effect::Adjusted, When{39},
              [](Expected& e, const Case&) { e.buffer.incentiveInterval = 1; }},
    Exception{"MotorPowerRebatePer", "switch 41 off", Effect::KeepsDefault, When{41}},
    Exception{"buffer.motorPowerRebatePer", "switch 41 off", Effect::Adjusted, When{41},
              [](Expected& e, const Case&) { e.buffer.motorPowerRebatePer = 0; }},

    // Last: it follows FlowType as the other exceptions left it.
    Exception{"NoSpeedControl", "not in the file: the reader sets it from FlowType 4",
              Effect::Adjusted, When{},
              [](Expected& e, const Case&) {
                  // The generator draws NoSpeedControl at random, so without this entry it would
                  // often disagree with FlowType; FlowType 4 expects true whatever the source
                  // system held.
                  forEachSystem(e, [](S& s) { s.SetNoSpeedControl(s.FlowType() == 4); });
              }},
};

// Both sides must hold: When{-1, 7} applies only while switch 7 is on, and When{} applies in every
// case.
bool applies(const Exception& x, const FeatureSwitches& switches) {
    return (x.when.off < 0 || switches.IsSwitchOff(x.when.off)) &&
           (x.when.on < 0 || !switches.IsSwitchOff(x.when.on));
}

// Only NotGenerated entries count, matched by their exact field text, so the generator must ask
// with the same strings the table uses, such as "project texts".
bool notGenerated(std::string_view field, const FeatureSwitches& switches) {
    return std::any_of(kExceptions.begin(), kExceptions.end(), [&](const Exception& x) {
        return x.effect == Effect::NotGenerated && field == x.field && applies(x, switches);
    });
}

// --- The generator.

class Generator {
public:
    // One mt19937 built from the case's seed feeds every draw and the shuffle, in a fixed order.
    // The same seed therefore always makes the same project, and adding, removing or moving a draw
    // changes every value drawn after it for every seed.
    Generator(std::uint32_t seed, Case& c) : mRng(seed), mCase(c) {}

    // Fills systems 1 to `systems`, then the tree order, the window, the written setup and, last,
    // the loading program's differing setup.
    void fill(int systems) {
        Case& c = mCase;
        c.charset = static_cast<Charset>(c.number % 4);
        // Through the reference this sets the variant's count, which later reaches
        // WriteProjectFile through ProjectWriteSource.
        c.systemCount = systems;
        for (int i = 1; i <= systems; ++i) {
            fillSystem(*c.project.System(i));
        }
        c.order.resize(static_cast<std::size_t>(systems));
        std::iota(c.order.begin(), c.order.end(), 1);
        std::shuffle(c.order.begin(), c.order.end(), mRng);

        FakeSettings& s = c.settings;
        ProjectReadBuffer& w = c.window;
        const bool multiRefused = notGenerated("projectMode", c.switches);
        // With switch 23 off the mode is 0. Otherwise several systems take mode 1 unless whole(0,
        // 5) gives 0, which happens with probability 0.1 + 0.8/6, about 23 percent. A single
        // system gets 0 or 1 evenly.
        w.projectMode = multiRefused ? 0 : (systems > 1 ? whole(0, 5) > 0 : flag());
        // Each cut is the length its window field keeps (2 for the state, 3 for the area code), so
        // no generated text is long enough to be cut when read.
        for (auto [field, cut] :
             std::initializer_list<std::pair<QString*, int>>{{&w.customer.projectName, 45},
                                                             {&w.customer.contact, 45},
                                                             {&w.customer.company, 45},
                                                             {&w.customer.title, 25},
                                                             {&w.customer.address, 45},
                                                             {&w.customer.city, 45},
                                                             {&w.customer.state, 2},
                                                             {&w.customer.zip, 20},
                                                             {&w.customer.country, 45},
                                                             {&w.customer.areaCode, 3},
                                                             {&w.customer.telephone, 25},
                                                             {&w.customer.fax, 25},
                                                             {&w.customer.email, 45}}) {
            *field = projectText(cut);
        }
        w.utilityName = text(45);
        w.demandUnit = whole(0, 1);
        w.incentiveInterval = whole(0, 1);
        w.alternateRate = real(5);
        w.demandCharge = real(6);
        w.utilityRate = real(4);
        w.incentiveRebate = real(7);
        // Taken from the last item instead: the window's must not leak into the file.
        w.motorPowerRebateInterval = whole(0, 1);
        w.motorPowerRebatePer = whole(0, 1);
        w.demandChargeRebate = real(13);
        w.motorPowerRebate = real(92);

        c.project.SetPowerInKw(flag());
        c.project.SetCo2Source(whole(0, 3));
        s.currencyMode = whole(0, 3);
        s.currencySymbol = projectText(3);
        s.metric = flag();
        s.co2Title = projectText(60);
        s.customSelected = {flag(), flag()};
        s.customTitle = {projectText(30), projectText(30)};
        // Parameters 11 and 38 to 91 get new values. 11 and 42 to 91 are expected to load back
        // into the settings, while 38 to 41 are expected only as the CO2 factors taken.
        for (int p : {11, 38, 39, 40, 41}) {
            s.params[p].value = real(p);
        }
        for (int p = 42; p <= 91; ++p) {
            s.params[p].value = real(p);
        }

        // The program that loads it holds an earlier project's setup.
        c.readerSettings.currencyMode = (s.currencyMode + 1) % 4;
        c.readerSettings.currencySymbol = QStringLiteral("Old");
        c.readerSettings.metric = !s.metric;
        c.readerSettings.customTitle = {QStringLiteral("Old title 1"),
                                        QStringLiteral("Old title 2")};
        for (int p = 1; p <= 97; ++p) {
            c.readerSettings.params[p].value = s.params[p].value + 0.5;
        }
        c.readerPowerInKw = !c.project.PowerInKw();
    }

private:
    // ApplyDefaults gives every system the same base. Each value is then drawn inside its
    // parameter's range from the settings, with application type 2 left out while the
    // cooling-tower rule applies.
    void fillSystem(S& s) {
        const bool coolingTowerRefused = notGenerated("ApplicationType", mCase.switches);
        s.ApplyDefaults();
        s.SetSystemName(text(40).toStdString());
        s.SetApplicationType(whole(0, coolingTowerRefused ? 1 : 2));
        s.SetAutoSearchChanged(flag());
        s.SetAutoSearchDrive(flag());
        s.SetBypassRequired(word(0, 1));
        s.SetCatalogNumber(text(20).toStdString());
        s.SetDriveInstallationCost(realF(14));
        s.SetDriveMotorEfficiency(realF(93));
        s.SetDrivePrice(realF(12));
        s.SetMinimumHead(realF(36));
        // Each time is capped by what is left of 100 and by parameter 16's maximum: times of 40,
        // 40 and 20 leave 0, so every later point gets 0.
        int timeLeft = 100; // the running total of the flow times stays within 100
        for (int p = 1; p <= kPoints; ++p) {
            s.SetIsPeak(p, flag());
            s.SetFlowPercent(p, word(0, max(26)));
            s.SetFlowPercentLabel(p, label().toStdString());
            const int time = whole(0, std::min(timeLeft, max(16)));
            s.SetFlowTime(p, static_cast<std::uint16_t>(time));
            timeLeft -= time;
        }
        s.SetFlowType(whole(0, 4));
        s.SetNoSpeedControl(flag());
        s.SetDemandUnit(whole(0, 1));
        s.SetMotorEfficiency(realF(10));
        s.SetMotorEfficiencyLostPerRewind(realF(97));
        s.SetMotorFla(realF(9));
        s.SetNumberOfTimesRewound(realF(94));
        s.SetMotorPowerHp(realF(8));
        s.SetMotorPrice(realF(95));
        s.SetMotorRpm(whole(min(96), max(96)));
        s.SetMotorVoltage(whole(0, 7));
        s.SetNumberOfSystems(word(0, kMaxSystems));
        s.SetDaysPerWeek(word(min(2), max(2)));
        s.SetHoursPerDay(word(min(1), max(1)));
        s.SetHoursPerYear(word(min(37), max(37)));
        s.SetHoursSelection(word(0, 1));
        s.SetWeeksPerYear(word(min(3), max(3)));
        s.SetUtilityAlternateRate(realF(5));
        s.SetDemandCharge(realF(6));
        s.SetDemandChargeRebate(realF(13));
        s.SetMotorPowerRebate(realF(92));
        s.SetMotorPowerRebateInterval(word(0, 1));
        s.SetMotorPowerRebatePer(whole(0, 1));
        s.SetUtilityName(text(45).toStdString());
        s.SetUtilityRate(realF(4));
    }

    // The settings' limits are truncated to int, so a fractional maximum rounds toward zero.
    int min(int parameter) const { return int(mCase.settings.Minimum(parameter)); }
    int max(int parameter) const { return int(mCase.settings.Maximum(parameter)); }

    // The ends of a range are where off-by-one faults live: they come up often.
    int whole(int low, int high) {
        // A pick of 0 returns low and a pick of 1 returns high, each with probability 0.1. The
        // other 0.8 goes to a uniform draw that can also land on either end. low must not exceed
        // high.
        const int pick = std::uniform_int_distribution<int>(0, 9)(mRng);
        if (pick == 0) {
            return low;
        }
        if (pick == 1) {
            return high;
        }
        return std::uniform_int_distribution<int>(low, high)(mRng);
    }
    std::uint16_t word(int low, int high) { return static_cast<std::uint16_t>(whole(low, high)); }
    // True with probability 0.5: 0.1 from the high end plus half of the uniform 0.8.
    bool flag() { return whole(0, 1) == 1; }

    // A value of the parameter's range with exactly its decimals.
    double real(int parameter) {
        // The range is counted in steps of the last decimal from 0 to the maximum. With 2 decimals
        // and a maximum of 10, steps is 1000 and a pick of 537 gives 5.37, so no value carries
        // more decimals than the parameter has.
        const double scale = std::pow(10.0, mCase.settings.Decimals(parameter));
        const double steps = std::round(mCase.settings.Maximum(parameter) * scale);
        return whole(0, static_cast<int>(steps)) / scale;
    }
    // Narrowed to float, the type the system fields hold, so the expected value is the one the
    // system stores.
    float realF(int parameter) { return static_cast<float>(real(parameter)); }

    // Pieces are whole strings chosen by the case's charset, and none holds CR or LF. The ASCII
    // set mixes the format's own characters ('=', ',', ';', brackets) with a key and the item end
    // marker, so values must never be read as structure.
    std::span<const QString> pieces() const {
        static const QString kAscii[] = {
            "Pump",  "fan 3",
            "A-7",   "x",
            "=",     "==",
            ",",     ", ",
            ";",     "; ",
            "[",     "]",
            "[a]",   "\"",
            "'",     "(",
            ")",     "{}",
            "\\",    "/",
            "#",     "|",
            "&",     "<>",
            "%",     "+",
            "-0",    ".",
            "42",    "\t",
            "  ",    " ",
            "APP=",  "[SYSTEM ITEM END]",
            "URT=9",
        };
        static const QString kWindows1252[] = {
            "Pump",   " ",      "=",      ",",      ";",      "[",      "]",
            "\"",     "\u20AC", "\u00A3", "\u00E9", "\u00DC", "\u00DF", "\u00F8",
            "\u00A9", "\u00BD", "\u00B5", "\u2019", "\u201C", "\u201D", "\u2013",
            "\u2026", "\u0160", "\u017E", "\u0178", "\u00BF", "\u00F1", "Caf\u00E9",
        };
        // Windows-1252 texts whose bytes happen to be valid UTF-8.
        static const QString kUtf8LookAlike[] = {
            "Pump", " ", "=", ",", ";", "[", "]", "\u00C3\u00A9", "\u00C3\u00BC", "\u00C2\u00A3",
        };
        static const QString kUnicode[] = {
            "Pump",
            " ",
            "=",
            ",",
            ";",
            "[",
            "]",
            "\"",
            "\u20AC",
            "\u00E9",
            "\u041D\u0430\u0441\u043E\u0441",
            "\u0432\u0435\u043D\u0442\u0438\u043B\u044F\u0442\u043E\u0440",
            "\u6CF5\u7AD9",
            "\u98A8\u6247",
            "\u0391\u03BD\u03C4\u03BB\u03AF\u03B1",
            "\U0001D11E",
            "\u00A3",
        };
        switch (mCase.charset) {
        case Charset::Ascii:
            return kAscii;
        case Charset::Windows1252:
            return kWindows1252;
        case Charset::Utf8LookAlike:
            return kUtf8LookAlike;
        case Charset::Unicode:
            return kUnicode;
        }
        // Reached only for a value outside the enum.
        return kAscii;
    }

    // Whole pieces only, so no character is cut in half.
    QString text(int maxLength) {
        // The length counts QString units. A piece is added only if it still fits, so after 4 ×
        // maxLength tries the text may stay shorter. With maxLength 0 there is no try and the text
        // is empty. With a length of 5, "Pump" then " " fills it exactly.
        const int length = whole(0, maxLength);
        const std::span<const QString> all = pieces();
        QString result;
        for (int tries = 0; tries < 4 * maxLength && result.size() < length; ++tries) {
            const QString& piece =
                all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(mRng)];
            if (result.size() + piece.size() <= length) {
                result += piece;
            }
        }
        return result;
    }
    // Redraws while the text is bracketed and the "project texts" rule applies; that rule has no
    // switch condition, so it applies in every case.
    QString projectText(int cut) {
        for (;;) {
            const QString t = text(cut);
            if (!(notGenerated("project texts", mCase.switches) && bracketed(t))) {
                return t;
            }
        }
    }
    // Commas are removed while the FlowPercentLabel rule applies, so each label stays a single
    // list element.
    QString label() {
        QString t = text(12);
        if (notGenerated("FlowPercentLabel", mCase.switches)) {
            t.remove(QLatin1Char(','));
        }
        return t;
    }

    // Both whole() and the shuffle in fill() draw from mRng, so the order of calls decides every
    // generated value.
    std::mt19937 mRng;
    Case& mCase;
};

// --- Expectations and comparison.

double withDecimals(float value, int decimals) {
    // Rounds half away from zero at the given decimals: 1.2349f with 2 decimals gives 1.23.
    const double scale = std::pow(10.0, decimals);
    return std::round(double(value) * scale) / scale;
}

// Starts from fresh copies of the written systems and takes the window and setup as written. It
// then overrides what comes from the last item and applies, in table order, every kExceptions
// entry that holds under the case's switches.
Expected expect(const Case& c) {
    Expected e;
    // A multi-system project writes its systems in tree order, a single one its system 1.
    const std::vector<int> written = c.window.projectMode == 1 ? c.order : std::vector<int>{1};
    for (const int i : written) {
        auto s = std::make_unique<S>();
        s->Create();
        s->CopyFrom(*c.project.System(i));
        e.systems.push_back(std::move(s));
    }
    const S& last = *c.project.System(written.back());

    e.buffer = c.window;
    // Any mode other than 1 is expected back as 0.
    e.buffer.projectMode = c.window.projectMode == 1 ? 1 : 0;
    e.buffer.customTitle = c.settings.customTitle;
    // These four come from the last written system rather than the window, the two rebates rounded
    // to two and one decimals.
    e.buffer.demandChargeRebate = withDecimals(last.DemandChargeRebate(), 2);
    e.buffer.motorPowerRebate = withDecimals(last.MotorPowerRebate(), 1);
    e.buffer.motorPowerRebateInterval = last.MotorPowerRebateInterval();
    e.buffer.motorPowerRebatePer = last.MotorPowerRebatePer();

    e.powerInKw = c.project.PowerInKw();
    e.currencyMode = c.settings.currencyMode;
    e.currencySymbol = c.settings.currencySymbol;
    e.metric = c.settings.metric;
    e.taken.customTitle = e.buffer.customTitle;
    e.taken.customSelected = {c.settings.customSelected[0], c.settings.customSelected[1]};
    e.taken.powerInKw = e.powerInKw;
    e.taken.metric = e.metric;
    e.taken.currencyMode = e.currencyMode;
    e.taken.currencySymbol = e.currencySymbol;
    e.taken.co2Source = c.project.Co2Source();
    e.taken.co2Title = c.settings.co2Title;
    // CO2 factors 0 to 3 are expected from parameters 38 to 41.
    for (int i = 0; i < 4; ++i) {
        e.taken.co2Factor[i] = c.settings.params[38 + i].value;
    }
    // Only parameter 11 and parameters 42 to 91 are expected to change; every other index must
    // keep the loading program's value, 0.5 away from the written one.
    for (int p = 1; p <= 97; ++p) {
        const bool loaded = p == 11 || (p >= 42 && p <= 91);
        e.parameters[p] = (loaded ? c.settings : c.readerSettings).params[p].value;
    }

    // One default system serves every KeepsDefault entry: the named field is copied from it into
    // every expected system.
    S defaults;
    defaults.Create();
    defaults.ApplyDefaults();
    for (const Exception& x : kExceptions) {
        if (!applies(x, c.switches)) {
            continue;
        }
        if (x.effect == Effect::KeepsDefault) {
            const SystemField* field = findSystemField(x.field);
            if (field == nullptr) {
                ADD_FAILURE() << "kExceptions names an unknown field " << x.field;
                continue;
            }
            forEachSystem(e, [&](S& s) { field->copy(s, defaults); });
        } else if (x.effect == Effect::Adjusted) {
            x.adjust(e, c);
        }
    }
    return e;
}

// SameInputs decides the result; the table only explains a difference, naming each field whose
// shown values differ, with k counting from 1 in file order.
void compareSystem(const S& loaded, const S& expected, int k) {
    if (loaded.SameInputs(expected)) {
        return;
    }
    bool named = false;
    for (const SystemField& field : kSystemFields) {
        const std::string got = field.show(loaded);
        const std::string want = field.show(expected);
        if (got != want) {
            ADD_FAILURE() << "system " << k << " " << field.name << ": expected " << want
                          << ", read " << got;
            named = true;
        }
    }
    // No table field differs, so SameInputs found a difference in an input the table lacks.
    if (!named) {
        ADD_FAILURE() << "system " << k << " differs in an input missing from kSystemFields";
    }
}

void compare(const ReadFixture& f, const Expected& e) {
    // ASSERT returns on a count mismatch, so the loop below never indexes past e.systems.
    ASSERT_EQ(f.systemCount, static_cast<int>(e.systems.size()));
    for (int k = 1; k <= f.systemCount; ++k) {
        compareSystem(*f.project.System(k), *e.systems[k - 1], k);
    }

    const ProjectReadBuffer& b = f.buffer;
    const ProjectReadBuffer& w = e.buffer;
    EXPECT_EQ(b.customer.projectName, w.customer.projectName);
    EXPECT_EQ(b.customer.contact, w.customer.contact);
    EXPECT_EQ(b.customer.company, w.customer.company);
    EXPECT_EQ(b.customer.title, w.customer.title);
    EXPECT_EQ(b.customer.address, w.customer.address);
    EXPECT_EQ(b.customer.city, w.customer.city);
    EXPECT_EQ(b.customer.state, w.customer.state);
    EXPECT_EQ(b.customer.zip, w.customer.zip);
    EXPECT_EQ(b.customer.country, w.customer.country);
    EXPECT_EQ(b.customer.areaCode, w.customer.areaCode);
    EXPECT_EQ(b.customer.telephone, w.customer.telephone);
    EXPECT_EQ(b.customer.fax, w.customer.fax);
    EXPECT_EQ(b.customer.email, w.customer.email);
    EXPECT_EQ(b.utilityName, w.utilityName);
    EXPECT_EQ(b.projectMode, w.projectMode);
    EXPECT_EQ(b.demandUnit, w.demandUnit);
    EXPECT_EQ(b.incentiveInterval, w.incentiveInterval);
    EXPECT_EQ(b.motorPowerRebateInterval, w.motorPowerRebateInterval);
    EXPECT_EQ(b.motorPowerRebatePer, w.motorPowerRebatePer);
    EXPECT_EQ(b.alternateRate, w.alternateRate);
    EXPECT_EQ(b.demandCharge, w.demandCharge);
    EXPECT_EQ(b.demandChargeRebate, w.demandChargeRebate);
    EXPECT_EQ(b.incentiveRebate, w.incentiveRebate);
    EXPECT_EQ(b.motorPowerRebate, w.motorPowerRebate);
    EXPECT_EQ(b.utilityRate, w.utilityRate);
    EXPECT_EQ(b.customTitle[0], w.customTitle[0]);
    EXPECT_EQ(b.customTitle[1], w.customTitle[1]);

    EXPECT_EQ(f.project.PowerInKw(), e.powerInKw);
    EXPECT_EQ(f.settings.currencyMode, e.currencyMode);
    EXPECT_EQ(f.settings.currencySymbol, e.currencySymbol);
    EXPECT_EQ(f.settings.metric, e.metric);
    for (int p = 1; p <= 97; ++p) {
        EXPECT_EQ(f.settings.params[p].value, e.parameters[p]) << "parameter " << p;
    }

    // A Load must pass its setup values on exactly once.
    ASSERT_EQ(f.settings.taken.size(), 1u);
    const FileSetupValues& t = f.settings.taken[0];
    EXPECT_EQ(t.customTitle[0], e.taken.customTitle[0]);
    EXPECT_EQ(t.customTitle[1], e.taken.customTitle[1]);
    EXPECT_EQ(t.customSelected, e.taken.customSelected);
    EXPECT_EQ(t.powerInKw, e.taken.powerInKw);
    EXPECT_EQ(t.metric, e.taken.metric);
    EXPECT_EQ(t.currencyMode, e.taken.currencyMode);
    EXPECT_EQ(t.currencySymbol, e.taken.currencySymbol);
    EXPECT_EQ(t.co2Source, e.taken.co2Source);
    EXPECT_EQ(t.co2Title, e.taken.co2Title);
    EXPECT_EQ(t.co2Factor, e.taken.co2Factor);
}

// Cases 7, 8, 57, 58 and so on, twelve of the 300, use kMaxSystems. The rest draw 1 to 12 from a
// separate generator with the same seed, which leaves the case generator's draws untouched.
int systemsOfCase(int number, std::mt19937& rng) {
    // A few projects at the limit, the rest small.
    if (number % 50 == 7 || number % 50 == 8) {
        return kMaxSystems;
    }
    return std::uniform_int_distribution<int>(1, 12)(rng);
}

} // namespace

// The two variants live for the whole run, each with its own project and reader, so every load
// lands on what the previous case of the same variant left.
TEST(ProjectFileRoundTrip, GeneratedProjectsLoadBackAsWritten) {
    Variant full(allSwitchesOn());
    Variant standard(standardSwitches());
    for (int number = 0; number < kCases; ++number) {
        const std::uint32_t seed = kSeed + static_cast<std::uint32_t>(number);
        std::mt19937 sizes(seed);
        // Two of three in the full variant, where every key is applied.
        const bool isStandard = number % 3 == 2;
        Variant& v = isStandard ? standard : full;
        Case c(number, isStandard, v);
        Generator(seed, c).fill(systemsOfCase(number, sizes));
        const Expected e = expect(c);

        std::ostringstream name;
        name << "case " << number << " (seed " << seed
             << "): " << (c.standard ? "standard" : "full") << " variant, " << c.systemCount
             << " systems, project mode " << c.window.projectMode << ", "
             << kCharsetNames[static_cast<std::size_t>(c.charset)] << " texts";
        SCOPED_TRACE(name.str());

        ReadFixture& f = v.reader;
        // Only the per-read state is reset; the reader's project keeps the previous case's
        // systems, and its settings and power unit are set to values that differ from those
        // written.
        f.systemCount = 0;
        f.settings = c.readerSettings;
        f.project.SetPowerInKw(c.readerPowerInKw);
        f.messagesDouble = RecordingMessages{};
        f.fileErrors.clear();
        const QString path = f.dir.filePath(QStringLiteral("p.DovrelEProj"));
        // The writer gets the same project, count, setup, window and order that the expectation
        // was built from.
        ASSERT_TRUE(WriteProjectFile(
            path, ProjectWriteSource{c.project, c.systemCount, c.settings, c.window, c.order}));

        // As the program opens a project: check first, load after a clean check.
        ASSERT_TRUE(f.read(path, ReadMode::Check))
            << f.messages().join(QLatin1Char('\n')).toStdString();
        // A check must load no system and pass on no setup values.
        EXPECT_EQ(f.systemCount, 0);
        EXPECT_TRUE(f.settings.taken.empty());
        ASSERT_TRUE(f.read(path, ReadMode::Load))
            << f.messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(f.messages(), QStringList{});
        EXPECT_EQ(f.fileErrors, QStringList{});
        EXPECT_EQ(f.target.silentFailure, SilentFailure::None);
        compare(f, e);

        if (HasFailure()) {
            break; // one failing case says enough
        }
    }
}
