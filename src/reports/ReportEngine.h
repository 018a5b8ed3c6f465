#pragma once
// The report engine: builds a prepared report from a template and a user-driven data set.
//
// A run rewinds the data set and then, record by record until the data set reports its end,
// prints every visible page of the template in order (a title page at most once per run).
// For every object it calls the before-print hook (which may change the object, hide it, or
// change which pages are visible; a page that has begun is finished), then replaces the
// expressions of a memo: [ArrayDS."name"] by the value callback, [Date] by the run's date;
// [Page#] and [TotalPages#] once all pages exist. A memo text the hook replaced, and every
// value, is printed as it stands: typed data is never read as an expression.

#include "ReportDocument.h"

#include <QDate>

#include <optional>
#include <vector>

// What the engine asks of the program while it prepares a report.
class ReportHooks {
public:
    virtual ~ReportHooks() = default;
    // The data set moved to its first record (the start of every run).
    virtual void rewound() = 0;
    // Asked before each record, the first included.
    virtual bool endOfData(int recordNumber) = 0;
    // The text of [ArrayDS."name"] for the record; an unknown name gives an empty text.
    virtual QString value(const QString& name, int recordNumber) = 0;
    // Before an object is printed. The page visibility is indexed like the template's pages.
    struct Object {
        const ReportTemplatePage& page;
        int recordNumber;
        ReportItem& item; // a copy of the template object, for this page only
        std::vector<bool>& pageVisible;
    };
    virtual void beforePrint(Object& object) = 0;
    // Called before each page is begun; false cancels the run.
    virtual bool keepGoing(int recordNumber, int pagesSoFar) = 0;
    // A page finished, when the page count was known in advance (index 0-based).
    virtual void pageDone(const PreparedPage& /*page*/, int /*index*/) {}
};

class ReportEngine {
public:
    explicit ReportEngine(const ReportTemplate& reportTemplate);

    // Every page starts visible; std::nullopt when the hooks cancelled the run.
    // With the page count known in advance, [TotalPages#] takes it, so each page is finished
    // as soon as its objects are printed and handed to pageDone; should the count come out
    // otherwise, the returned report carries the true one.
    std::optional<PreparedReport> prepare(ReportHooks& hooks, QDate date,
                                          std::optional<int> knownPageCount = {}) const;

private:
    const ReportTemplate& mTemplate;
};
