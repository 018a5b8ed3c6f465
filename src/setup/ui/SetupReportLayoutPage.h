#pragma once
// Program Setup's "Report Layout" page: the company address and "Prepared By" texts of the
// report, the sketch of the report's blocks and the company logo file.

#include "SetupPage.h"

class QLabel;
class QPixmap;
class QPlainTextEdit;
class TCLg;

class SetupReportLayoutPage : public SetupPage {
    Q_OBJECT
public:
    // "&View / Select Company Logo" shows the logo window.
    SetupReportLayoutPage(UserPreferences& preferences, TCLg& logoWindow,
                          QWidget* parent = nullptr);

    void showFields(const SetupFields& fields) override;
    void collectFields(SetupFields& fields) const override;

    void setPicture(const QPixmap& picture);

private:
    QPlainTextEdit* makeMemo(const char* name, const char* hint);
    void selectLogo();
    void clearLogo();

    TCLg& mLogoWindow;
    QPlainTextEdit* mCompanyInfo = nullptr;
    QPlainTextEdit* mPreparedBy = nullptr;
    QLabel* mPicture = nullptr;
    QLineEdit* mLogoFileName = nullptr;
};
