/*
 * Answers each of the four report operations the same way: it ignores the report choices and shows
 * one information message with an OK button, which points the user to the results on Step 4.
 */
#pragma once
// The report operations until the report is built: each says so plainly.

#include "QfnMessageService.h"
#include "TQfnReportPort.h"

class ReportNotAvailable : public TQfnReportPort {
public:
    explicit ReportNotAvailable(TQfnMessageService& messages) : mMessages(messages) {}

    void ViewReport(const ReportChoices&) override { tell(); }
    void PrintReport(const ReportChoices&) override { tell(); }
    void ExportReport(int, const ReportChoices&) override { tell(); }
    void EmailReport(const ReportChoices&) override { tell(); }

    static inline const QString Text = QStringLiteral(
        "The energy savings report is not available in this version yet. The results are "
        "shown on Step 4.");

private:
    void tell() {
        mMessages.Show(TQfnMessageService::Kind::Information, Text, TQfnMessageService::Ok);
    }
    // Held by reference, so the message service must outlive this object.
    TQfnMessageService& mMessages;
};
