#pragma once
// The project-type selection: a single-system project of one application, or a
// multi-system project. Only shown when the variant offers the choice.

#include "TQfnProjectLifecycle.h"

#include <QDialog>

#include <functional>

class QComboBox;
class TQfnFeatureSwitches;

class TAppSel2 : public QDialog, public TQfnProjectTypePort {
    Q_OBJECT
public:
    TAppSel2(const TQfnFeatureSwitches& switches, std::function<void(const QString&)> help,
             QWidget* parent = nullptr);
    void ChooseProjectType(TQfnOpenProjectState& state) override;

private:
    QComboBox* mApplications = nullptr;
    TQfnOpenProjectState* mState = nullptr;
};
