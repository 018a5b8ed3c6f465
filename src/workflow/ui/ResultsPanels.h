#pragma once
// The two layouts of Step 4: the system calculation of the current system
// (pnlStp4_SystCalc) and the project overview with the project totals (pnlStp4_Over). Each
// places the result labels under their captions; the texts come from the result slots.

#include "ResultLabels.h"
#include "WizardNavigation.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class FeatureSwitches;
struct DefinedSystemsList;

class SystemCalculationPanel : public QWidget {
    Q_OBJECT
public:
    explicit SystemCalculationPanel(const FeatureSwitches& switches, QWidget* parent = nullptr);

    // The slots' texts into the labels; the rebates of years 2 to 5 only for a yearly
    // incentive.
    void showResults(const ResultTexts& texts);
    void showSlots(const ResultSlots& results);

signals:
    void graphRequested(GraphTab tab);

private:
    const FeatureSwitches& mSwitches;
    std::unique_ptr<ResultLabels> mLabels;
    QWidget* mYearlyRebates = nullptr; // pnlStp4_SystCalc_UtilRebt
    QWidget* mFlowControlRow = nullptr;
    QWidget* mFixedPressureRow = nullptr;
    QLabel* mFixedPressure = nullptr;
    QWidget* mDriveCurveRow = nullptr;
    QLabel* mDriveCurve = nullptr;
};

class ProjectResultsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ProjectResultsPanel(const FeatureSwitches& switches, QWidget* parent = nullptr);

    void showResults(const ResultTexts& texts);
    void showSlots(const ResultSlots& results);
    void setProjectName(const QString& name); // ProjectNameLabel
    // cboDefinedSystems: hidden while empty; choosing an item emits definedSystemChosen.
    void setDefinedSystems(const DefinedSystemsList& list);
    // A multi-system project shows "&Payback Graph Total Project" over the six graph
    // buttons (pnlStp4_Over_Btns_Mult); the window's screen state may switch it too.
    void setMultiSystem(bool multiSystem);

signals:
    void graphRequested(GraphTab tab);
    void projectPaybackGraphRequested();
    void editViewSystemRequested();
    void systemCalculationRequested();
    void carbonFootprintSettingsRequested();
    void definedSystemChosen(int systemIndex);

private:
    std::unique_ptr<ResultLabels> mLabels;
    QLabel* mProjectName = nullptr;
    QComboBox* mDefinedSystems = nullptr;
    QWidget* mGraphButtons = nullptr;   // pnlStp4_Over_Btns
    QWidget* mProjectButtons = nullptr; // pnlStp4_Over_Btns_Mult
};
