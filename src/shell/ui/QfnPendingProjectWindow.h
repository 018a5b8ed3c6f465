#pragma once
// Stands in for the project window (customer, utility, systems, results and report)
// until it is built: it keeps the project's window values and says plainly that the
// window is not available yet.

#include "TQfnProjectLifecycle.h"

class TQfnProgramCore;
class TQfnMessageService;

class TQfnPendingProjectWindow : public TQfnProjectWindowPort {
public:
    TQfnPendingProjectWindow(TQfnProgramCore& core, TQfnMessageService& messages)
        : mCore(core), mMessages(messages) {}

    void ClearStep1() override;
    int ShowOpenedProjectData() override;
    void LoadSystem1() override;
    void ShowSystemCounter(int count) override { mSystemCount = count; }
    void ShowModal() override;

    QString ProjectName() const;
    static QString NotAvailableText(const QString& projectName, int systemCount);

private:
    TQfnProgramCore& mCore;
    TQfnMessageService& mMessages;
    int mSystemCount = 0;
};
