#pragma once
// Pieces the Step 3 and Step 4 panels are built from, so that every caption is its field's
// buddy (the field's accessible name is the caption) and every numeric field carries its
// parameter's name, length and key filter.

#include "ResultFormats.h"

#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// "A101" .. "A197": the edit field of a parameter.
QString numberFieldName(int parameter);
// A right-aligned numeric field of the parameter: letters are refused, typed or pasted.
QLineEdit* makeNumberField(int parameter, QWidget* parent);

// A caption whose mnemonic moves to field; the field's accessible name is the caption
// without "&" and ":", or accessibleName when the caption shows no words.
QLabel* makeCaption(const QString& text, QWidget* field, QWidget* parent,
                    const QString& accessibleName = {});

QLabel* makeLabel(const QString& objectName, const QString& text, QWidget* parent);
// A titled section; its layout is a grid of caption and value columns.
QGroupBox* makeSection(const QString& objectName, const QString& title, QWidget* parent);
QGridLayout* sectionGrid(QGroupBox* section);
// A named row panel with a grid; a hidden panel leaves no gap in its column.
QWidget* makePanel(const QString& objectName, QWidget* parent);
QGridLayout* panelGrid(QWidget* panel);

// The font colour a result slot asks for; Unchanged keeps the label's colour.
void setLabelColour(QLabel* label, SlotColour colour);
