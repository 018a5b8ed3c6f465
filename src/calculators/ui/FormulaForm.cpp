/*
 * Builds the formula window from the shared layout table: one tab per page, one group box per
 * block, and pointers to every field, list and result label, indexed like the sheet's arrays.
 * Leaving a field, pressing Enter, clicking Calculate and changing a list all end in computeBlock.
 * computeBlock copies the block's field texts into the sheet, lets the sheet correct and compute,
 * then writes every stored value back to its field. When the program shows the window, it returns
 * to the first page, restores the sheet's list selections and recomputes every block.
 */
#include "FormulaForm.h"

#include "ButtonBar.h"
#include "MessageService.h"
#include "QfnShared.h"
#include "QfnUiHelper.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kHelpTopic = QStringLiteral("FORMULAS");
// What the fan and pump results show until they first compute.
const QString kFirstPowerText = QStringLiteral("20.3 HP");

// Blocks fill each page's grid row by row, this many side by side.
constexpr int kBlocksPerRow = 2;
constexpr int kFieldWidth = 110;
constexpr int kResultMinWidth = 150;

QString name(const char* objectName) {
    return QString::fromLatin1(objectName);
}

} // namespace

TFormulaForm::TFormulaForm(FormulaUnits units, MessageService& messages, QWidget* parent)
    : QWidget(parent, Qt::Window), mSheet(units), mMessages(messages) {
    const FormulaUnitsInfo& info = mSheet.unitsInfo();
    setWindowTitle(info.title);

    mPages = new QTabWidget(this);
    mPages->setObjectName(QStringLiteral("pages"));
    std::array<QGridLayout*, kFormulaPageCount> pageGrids{};
    std::array<int, kFormulaPageCount> blocksOnPage{};
    for (int p = 0; p < kFormulaPageCount; ++p) {
        auto* page = new QWidget;
        pageGrids[static_cast<std::size_t>(p)] = new QGridLayout(page);
        mPages->addTab(page, info.pageCaptions[static_cast<std::size_t>(p)]);
    }
    for (const FormulaBlockInfo& block : formulaBlocks()) {
        const auto p = static_cast<std::size_t>(block.page);
        // The nth block placed on a page goes to row n / 2, column n % 2; for example the third (n
        // = 2) lands in row 1, column 0. block.page must lie from 0 to kFormulaPageCount - 1,
        // since it indexes both arrays.
        const int n = blocksOnPage[p]++;
        pageGrids[p]->addWidget(buildBlock(block), n / kBlocksPerRow, n % kBlocksPerRow,
                                Qt::AlignTop);
    }
    for (QGridLayout* grid : pageGrids) {
        // An empty stretching row below the last blocks keeps them at the top of the page, and
        // equal column stretch splits the width evenly.
        grid->setRowStretch(grid->rowCount(), 1);
        for (int c = 0; c < kBlocksPerRow; ++c) {
            grid->setColumnStretch(c, 1);
        }
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPages);
    layout->addWidget(buildButtons());
}

QWidget* TFormulaForm::buildBlock(const FormulaBlockInfo& info) {
    const FormulaUnitsInfo& units = mSheet.unitsInfo();
    auto* box = new QGroupBox(QString::fromLatin1(info.caption));
    auto* grid = new QGridLayout(box);
    int row = 0;

    // The items are added before the signal is connected, so the index change that filling an
    // empty combo causes does not reach listChanged while the window is still being built.
    const auto makeList = [this, &units](FormulaList list) {
        auto* combo = new QComboBox;
        combo->setObjectName(name(formulaList(list).objectName));
        combo->addItems(units.listItems[formulaIndex(list)]);
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, list](int index) { listChanged(list, index); });
        mLists[formulaIndex(list)] = combo;
        return combo;
    };

    if (info.selector) {
        grid->addWidget(new QLabel(QStringLiteral("Select Calculation")), row, 0);
        grid->addWidget(makeList(*info.selector), row, 1, 1, 2);
        ++row;
    }
    for (const FormulaFieldInfo& field : info.fields) {
        auto* edit = new QLineEdit;
        edit->setObjectName(name(field.objectName));
        edit->setFixedWidth(kFieldWidth);
        edit->setAlignment(Qt::AlignRight);
        AcceptOnlyDecimalKeys(edit);
        const FormulaBlock block = info.block;
        // Leaving the field and pressing Enter both compute the field's block; the block is
        // captured by value.
        mFocusLeft.watch(edit, [this, block] { computeBlock(block); });
        connect(edit, &QLineEdit::returnPressed, this, [this, block] { computeBlock(block); });
        // Every input must appear in some block, because writeFields sets the text of every slot
        // of mFields.
        mFields[formulaIndex(field.input)] = edit;

        auto* label = new QLabel(QString::fromLatin1(field.label));
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        // A field with a unit list gets that combo beside it; otherwise it gets the units table's
        // text, which may be empty.
        if (field.unitList) {
            grid->addWidget(makeList(*field.unitList), row, 2);
        } else {
            grid->addWidget(new QLabel(units.inputUnits[formulaIndex(field.input)]), row, 2);
        }
        ++row;
    }

    auto* calculate = new QPushButton(QStringLiteral("&Calculate"));
    // Joining the prefix with the result label's name gives each block's button its own name.
    calculate->setObjectName(QStringLiteral("btnCalculate_") + name(info.resultName));
    calculate->setToolTip(QStringLiteral("Click here to calculate"));
    const FormulaBlock block = info.block;
    connect(calculate, &QPushButton::clicked, this, [this, block] { computeBlock(block); });

    auto* result = new QLabel;
    result->setObjectName(name(info.resultName));
    result->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    result->setMinimumWidth(kResultMinWidth);
    result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (block == FormulaBlock::Fan || block == FormulaBlock::Pump) {
        result->setText(kFirstPowerText);
    }
    mResults[formulaIndex(block)] = result;

    grid->addWidget(calculate, row, 0);
    grid->addWidget(result, row, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    return box;
}

QWidget* TFormulaForm::buildButtons() {
    auto* bar = new ButtonBar;
    bar->addPageButtons(mPages);
    bar->addStretch();
    connect(bar->addButton("btnHelp", QStringLiteral("&Help")), &QPushButton::clicked, this,
            [this] { emit helpRequested(kHelpTopic); });
    connect(bar->addButton("btnClose", QStringLiteral("&Close")), &QPushButton::clicked, this,
            &QWidget::close);
    return bar;
}

// The fields are read first, so the computation uses what the user typed.
void TFormulaForm::computeBlock(FormulaBlock block) {
    readFields(block);
    showResult(block);
}

// Every field is rewritten, not just this block's, so values the sheet corrected show at once. The
// warning comes after that, when the fields already show the corrected values.
void TFormulaForm::showResult(FormulaBlock block) {
    const FormulaOutcome outcome = mSheet.compute(block);
    if (outcome.beep) {
        mMessages.Beep();
    }
    if (outcome.text) {
        // Without a text the label keeps what it shows.
        mResults[formulaIndex(block)]->setText(*outcome.text);
    }
    writeFields();
    if (!outcome.warning.isEmpty()) {
        mMessages.Show(MessageService::Kind::Warning, outcome.warning, MessageService::Ok);
    }
}

void TFormulaForm::readFields(FormulaBlock block) {
    // Only this block's inputs are taken from the fields; the other blocks keep their stored
    // values.
    for (const FormulaFieldInfo& field : formulaBlock(block).fields) {
        mSheet.setValue(field.input, ParseReal(mFields[formulaIndex(field.input)]->text(), 0, 0.0));
    }
}

void TFormulaForm::writeFields() {
    for (std::size_t i = 0; i < kFormulaInputCount; ++i) {
        // The enum's order must match the indexes 0 to kFormulaInputCount - 1.
        mFields[i]->setText(mSheet.fieldText(static_cast<FormulaInput>(i)));
    }
}

void TFormulaForm::enableAcInputs() {
    // Only the three-phase fields are enabled or disabled, following the AC quantity now selected.
    for (const FormulaFieldInfo& field : formulaBlock(FormulaBlock::ThreePhase).fields) {
        mFields[formulaIndex(field.input)]->setEnabled(mSheet.isInputEnabled(field.input));
    }
}

void TFormulaForm::listChanged(FormulaList list, int index) {
    // The sheet ignores an index outside the list, such as -1 from a cleared combo. The list's
    // block is recomputed either way.
    mSheet.setSelection(list, index);
    if (list == FormulaList::AcQuantity) {
        enableAcInputs();
    }
    computeBlock(formulaBlockOf(list));
}

void TFormulaForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) {
        return; // restored from the task bar: nothing was hidden by the program
    }
    // This is reached only when the program shows the window.
    ShowPage(mPages, 0);
    for (std::size_t i = 0; i < kFormulaListCount; ++i) {
        // The blocker keeps listChanged from computing while the stored selections are restored;
        // every block is computed once below.
        const QSignalBlocker blocker(mLists[i]);
        mLists[i]->setCurrentIndex(mSheet.selection(static_cast<FormulaList>(i)));
    }
    writeFields();
    // Each block is computed from the stored values without reading its fields, which writeFields
    // has just filled.
    for (const FormulaBlockInfo& block : formulaBlocks()) {
        showResult(block.block);
    }
    enableAcInputs();
}
