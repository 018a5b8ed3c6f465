#pragma once
// The labels of the project window that show the result slots: each slot stands for one to
// three labels, found by name under a widget, which all take the slot's text (and its
// colour, when the slot gives one).

#include "QfnEnergyUiHelper.h"

#include <QStringList>

#include <array>
#include <vector>

class QLabel;
class QWidget;

// The objectNames of the labels of a slot (0..88).
QStringList resultSlotLabelNames(int slot);

// The duty-cycle rows of the overview, row 1..10.
QString dutyCycleRowLabelName(const char* part, int row); // "lblStp3_ProjMgmt_<part><row>_Valu"

class ResultLabels {
public:
    // Every slot label that exists under root; labels made later are not seen.
    explicit ResultLabels(const QWidget* root);

    // The written slots take their texts; slots a refresh leaves alone keep theirs.
    void show(const ResultSlots& results);
    void showSlot(int slot, const QString& text);
    // The labels of a slot under root, in the order of resultSlotLabelNames.
    const std::vector<QLabel*>& labels(int slot) const;

private:
    std::array<std::vector<QLabel*>, ResultSlotCount> mLabels;
};
