#pragma once
// "Import Logged Data": the user picks a trend log, its columns and what its readings are,
// sees the duty cycle it gives, and applies it to the editor's ten rows (and, when ticked,
// to Hours per Year). The log is read once per file and column choice; the other choices
// only analyse the readings kept. Nothing reaches the project unless the user applies.

#include "DutyLog.h"

#include <QDialog>

#include <functional>

class DutyLogPreview;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ImportLogDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImportLogDialog(QWidget* parent = nullptr);
    ~ImportLogDialog() override;

    // Reads the log at path with the column choices (the first two columns for a new file).
    void openLog(const QString& path);
    // The analysis the preview shows; Apply is offered only when it has no error.
    const DutyLogAnalysis& analysis() const { return mAnalysis; }
    bool setsHoursPerYear() const;

    // How Browse asks for a file (a file dialog unless a test gives another way).
    void setFileChooser(std::function<QString()> chooser) { mChooseFile = std::move(chooser); }

private:
    void browse();
    void fileEntered();
    void fillColumnLists();
    void readLog();
    void refresh();
    void showProblem(const QString& text);

    QLineEdit* mFile = nullptr;
    QComboBox* mTimeColumn = nullptr;
    QComboBox* mValueColumn = nullptr;
    QComboBox* mKind = nullptr;
    QLineEdit* mFullFlow = nullptr;
    QLineEdit* mBaseHz = nullptr;
    QLineEdit* mOffBelow = nullptr;
    QLineEdit* mMaxGap = nullptr;
    DutyLogPreview* mPreview = nullptr;
    QLabel* mSummary = nullptr;
    QLabel* mStatus = nullptr;
    QCheckBox* mSetHours = nullptr;
    QPushButton* mApply = nullptr;
    std::function<QString()> mChooseFile;
    QString mPath; // the file read into mLog
    DutyLog mLog;
    DutyLogAnalysis mAnalysis;
};
