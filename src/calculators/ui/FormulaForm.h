#pragma once
// The formula calculator window: pages of formula blocks, each with its input fields, a
// "&Calculate" button and a result label. It binds the controls to a FormulaSheet,
// which holds the values and does every computation; the English and Metric windows are
// this window over their units table.

#include "FormulaSheet.h"
#include "UiFields.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class MessageService;

class TFormulaForm : public QWidget {
    Q_OBJECT
public:
    TFormulaForm(FormulaUnits units, MessageService& messages, QWidget* parent = nullptr);

signals:
    // The help system belongs to the main window; it opens the topic.
    void helpRequested(const QString& topic);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads the block's fields, computes it and shows the result and every stored value.
    void computeBlock(FormulaBlock block);
    QWidget* buildBlock(const FormulaBlockInfo& info);
    QWidget* buildButtons();
    void listChanged(FormulaList list, int index);
    // Computes from the stored values and shows the outcome.
    void showResult(FormulaBlock block);
    void readFields(FormulaBlock block);
    void writeFields();
    void enableAcInputs();

    FormulaSheet mSheet;
    MessageService& mMessages;
    QTabWidget* mPages = nullptr;
    std::array<QLineEdit*, kFormulaInputCount> mFields{};
    std::array<QComboBox*, kFormulaListCount> mLists{};
    std::array<QLabel*, kFormulaBlockCount> mResults{};
    // Last, so it is the first to go: leaving a field computes its block.
    FocusWatch mFocusLeft{FocusWatch::On::Left};
};
