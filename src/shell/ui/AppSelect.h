#pragma once
// The project-type selection: a single-system project of one application, or a
// multi-system project. Only shown when the variant offers the choice.

#include "ProjectLifecycle.h"

#include <QDialog>

#include <functional>

class QComboBox;
class FeatureSwitches;

class TAppSel2 : public QDialog, public ProjectTypePort {
    Q_OBJECT
public:
    TAppSel2(const FeatureSwitches& switches, std::function<void(const QString&)> help,
             QWidget* parent = nullptr);
    void ChooseProjectType(OpenProjectState& state) override;

private:
    QComboBox* mApplications = nullptr;
    OpenProjectState* mState = nullptr;
};
