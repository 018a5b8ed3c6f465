#pragma once
// The introduction screen of a new project (ProjectPanel): the five steps at a glance,
// "Show introduction screen" and the way into the project.

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;

class IntroductionPanel : public QWidget {
    Q_OBJECT
public:
    explicit IntroductionPanel(QWidget* parent = nullptr);

    void setMultiSystem(bool multiSystem);
    bool showIntroduction() const;
    void setShowIntroduction(bool show);

signals:
    void startProject();
    void helpRequested();
    void mainMenu();

private:
    std::array<QLabel*, 5> mHeadings{};
    QCheckBox* mShow = nullptr; // IntroScreen
};
