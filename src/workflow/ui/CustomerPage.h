#pragma once
// Step 1 of the project window: the project name and the customer. The fields follow
// CustomerFields; the window copies them to and from the editor's values.

#include "EditorFields.h"

#include "UiFields.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

class CustomerPage : public QWidget {
    Q_OBJECT
public:
    CustomerPage(const FeatureSwitches& switches, QWidget* parent = nullptr);

    void setHeading(const QString& heading);
    void showValues(const CustomerFields& customer);
    void collect(CustomerFields& customer) const;
    QLineEdit* projectNameField() const;

signals:
    void edited();            // the user changed a field (not the program)
    void projectNameEdited(); // also edited()
    void projectNameLeft();
    void editContactInformation();

private:
    std::array<TextFieldInfo, 13> mInfos;
    std::array<QLineEdit*, 13> mFields{};
    QLabel* mHeading = nullptr;
    FocusWatch mFocusLeft{FocusWatch::On::Left};
};
