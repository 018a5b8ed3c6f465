#pragma once
// The report variables of one system: every name a report template may ask for as
// [ArrayDS."name"] and its text. The texts are the screen's: the result texts of the same
// refresh (the slots the project window's labels show), the parameter table's formats for
// the fields "as the user entered them", and the display context's currency and units.
// The whole table is built once when the report moves to a system; a lookup is then a hash
// find on the lower-cased name.

#include "QfnEnergyUiHelper.h"

#include <QHash>
#include <QString>

#include <span>

class TQfnEnergyProjectAnalysis;
class ParameterTable;

class ReportVariables {
public:
    // No system: every name gives an empty text.
    ReportVariables() = default;

    // System systemIndex (1-based) of the project, whose result texts of the same refresh
    // are `texts`; its analysis must be up to date (as after refreshResults).
    static ReportVariables forSystem(const TQfnEnergyProjectAnalysis& project, int systemIndex,
                                     const ResultTexts& texts, const ParameterTable& parameters,
                                     const DisplayContext& context);

    // Names compared without regard to case; an unknown name gives an empty text.
    QString value(const QString& name) const;
    bool contains(const QString& name) const;
    // Every variable, by lower-cased name.
    const QHash<QString, QString>& all() const { return mValues; }

    // The operating hours the duty-cycle hours and the total hours are computed from: the
    // hours per year when chosen, else hours per day x days x weeks, where 24 x 7 x 52
    // counts as a whole year of 8,760 unless the variant leaves that out.
    static double operatingHours(int hoursSelection, double hoursPerYear, double hoursPerDay,
                                 double daysPerWeek, double weeksPerYear,
                                 const FeatureSwitches& switches);

    // The system data page's note: the fixed pressure share always, the drive's efficiency
    // at the ten flow points when it is not the same at all of them.
    static QString systemCurveNote(double fixedPressureShare, const ResultTexts& texts,
                                   const DisplayContext& context);

private:
    void set(const char* name, const QString& text);
    QHash<QString, QString> mValues;
};

// The variable name that a display field of the results stands for in the report, with
// its result slot: the report prints that slot's text. Public so a test can check the
// table against the project window's label names.
struct ReportSlotVariable {
    const char* variable;
    const char* displayField;
    int slot;
};
std::span<const ReportSlotVariable> reportSlotVariables();
