/*
 * Free helpers that build the widgets of the Step 3 and Step 4 panels. Each one creates a widget
 * under the given parent, sets its object name and layout defaults, and returns it. sectionGrid
 * and panelGrid cast back the grid layouts that makeSection and makePanel installed, so they are
 * meant only for widgets made by those two.
 */
#include "PanelParts.h"

#include "EditorFields.h"
#include "FieldFilters.h"
#include "UiFields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

QString numberFieldName(int parameter) {
    // The parameter is zero-padded to two digits after the A1 prefix: 5 gives A105 and 97 gives
    // A197.
    return QStringLiteral("A1%1").arg(parameter, 2, 10, QLatin1Char('0'));
}

QLineEdit* makeNumberField(int parameter, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(numberFieldName(parameter));
    // Only typing is limited: a formatted value may be longer ("5,000.0" in six places).
    limitTyping(edit, fieldMaxLength(parameter));
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(90);
    installKeyFilter(edit, KeyFilter::Number);
    return edit;
}

QLabel* makeCaption(const QString& text, QWidget* field, QWidget* parent,
                    const QString& accessibleName) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    QString name = accessibleName;
    // Without an explicit name, the caption is stripped of & and : and then trimmed, so "&Power:"
    // becomes "Power"; a caption of ":" strips to an empty name.
    if (name.isEmpty()) {
        name = QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    }
    field->setAccessibleName(name);
    return label;
}

QLabel* makeLabel(const QString& objectName, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QGroupBox* makeSection(const QString& objectName, const QString& title, QWidget* parent) {
    auto* section = new QGroupBox(title, parent);
    section->setObjectName(objectName);
    auto* grid = new QGridLayout(section);
    // Column 1, the value column, takes all the spare width.
    grid->setColumnStretch(1, 1);
    return section;
}

QGridLayout* sectionGrid(QGroupBox* section) {
    // This static_cast is valid only for group boxes made by makeSection, whose layout is a
    // QGridLayout.
    return static_cast<QGridLayout*>(section->layout());
}

QWidget* makePanel(const QString& objectName, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(objectName);
    auto* grid = new QGridLayout(panel);
    // Column 0 is at least 130 pixels wide, so captions line up across stacked panels, and column
    // 3 takes the spare width.
    grid->setContentsMargins(0, 1, 0, 1);
    grid->setColumnMinimumWidth(0, 130);
    grid->setColumnStretch(3, 1);
    return panel;
}

QGridLayout* panelGrid(QWidget* panel) {
    return static_cast<QGridLayout*>(panel->layout());
}

void setLabelColour(QLabel* label, SlotColour colour) {
    if (label == nullptr || colour == SlotColour::Unchanged) {
        return;
    }
    QPalette palette = label->palette();
    switch (colour) {
    case SlotColour::Red:
        palette.setColor(QPalette::WindowText, Qt::red);
        break;
    case SlotColour::Blue:
        palette.setColor(QPalette::WindowText, Qt::blue);
        break;
    // Any colour other than Red or Blue brings back the parent's text colour, or black for a label
    // without a parent.
    default:
        palette.setColor(QPalette::WindowText,
                         label->parentWidget() != nullptr
                             ? label->parentWidget()->palette().color(QPalette::WindowText)
                             : QColor(Qt::black));
        break;
    }
    label->setPalette(palette);
}
