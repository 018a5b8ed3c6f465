#pragma once
// The main window: menus, the "Energy Estimator" toolbar and the status panels. It holds
// no project data; its commands go to the project lifecycle and the other windows.

#include "ProjectLifecycle.h"

#include <QMainWindow>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QTimer;

// Windows and links the main window opens but does not own.
struct TForm1Commands {
    std::function<void()> programSetup;
    std::function<void()> formulasEnglish;
    std::function<void()> formulasMetric;
    std::function<void()> about;
    std::function<void(const QString& topic)> help;
    std::function<void()> calculator;
    std::function<void()> webPage;
    std::function<QString()> projectName; // the project window's ProjectName
    std::function<void()> firstShown;     // the start-up steps of the first showing
};

class TForm1 : public QMainWindow, public ShellView {
    Q_OBJECT
public:
    TForm1(ProjectLifecycle& lifecycle, const OpenProjectState& state, TForm1Commands commands,
           const QString& webAddress);

    // ShellView
    void SetTitle(const QString& title) override;
    void RefreshStatusPanels() override;
    void ShowRecentEntries(const std::array<QString, 4>& entries) override;

    void UpdateStatusPanels() { RefreshStatusPanels(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addCommand(QMenu* menu, const QString& name, const QString& text,
                        const QKeySequence& shortcut, std::function<void()> run);
    void buildMenus();
    void buildToolBar();
    void buildStatusPanels();

    ProjectLifecycle& mLifecycle;
    const OpenProjectState& mState;
    TForm1Commands mCommands;
    QString mWebAddress;
    std::array<QAction*, 4> mRecent{};
    QLabel* mNamePanel = nullptr;
    QLabel* mTypePanel = nullptr;
    QLabel* mStatePanel = nullptr;
    QLabel* mUpdatePanel = nullptr;
    bool mShownBefore = false;
};
