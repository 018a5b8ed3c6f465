#include "ReportEngine.h"

#include <QLocale>

#include <utility>

namespace {

// A memo text cut at its expressions. Values are put in as plain text, so a value or a text
// the program filled in that happens to contain "[Page#]" is printed as it stands.
struct Piece {
    enum Kind { Literal, Value, Date, Page, TotalPages };
    Kind kind = Literal;
    QString text; // the literal text or the variable name
};
using Pieces = std::vector<Piece>;

// "[ArrayDS."name"]" with the data set's name in any case; the end of the variable name
// when found at position, else -1.
qsizetype valueExpressionEnd(const QString& text, qsizetype position, const QString& dataSet,
                             QString& name) {
    const QString head = QLatin1Char('[') + dataSet + QStringLiteral(".\"");
    if (!QStringView(text).mid(position).startsWith(head, Qt::CaseInsensitive)) {
        return -1;
    }
    const qsizetype nameStart = position + head.size();
    const qsizetype close = text.indexOf(QStringLiteral("\"]"), nameStart);
    if (close < 0) {
        return -1;
    }
    name = text.mid(nameStart, close - nameStart);
    return close + 2;
}

Pieces cut(const QString& text, const QString& dataSet) {
    static const std::pair<QString, Piece::Kind> Words[] = {
        {QStringLiteral("[Date]"), Piece::Date},
        {QStringLiteral("[Page#]"), Piece::Page},
        {QStringLiteral("[TotalPages#]"), Piece::TotalPages},
    };
    Pieces pieces;
    QString literal;
    const auto flush = [&] {
        if (!literal.isEmpty()) {
            pieces.push_back({Piece::Literal, std::exchange(literal, {})});
        }
    };
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('[')) {
            literal += text[i++];
            continue;
        }
        QString name;
        if (const qsizetype end = valueExpressionEnd(text, i, dataSet, name); end >= 0) {
            flush();
            pieces.push_back({Piece::Value, name});
            i = end;
            continue;
        }
        bool matched = false;
        for (const auto& [word, kind] : Words) {
            if (QStringView(text).mid(i).startsWith(word, Qt::CaseInsensitive)) {
                flush();
                pieces.push_back({kind, {}});
                i += word.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            // Not an expression the engine knows: printed as written.
            literal += text[i++];
        }
    }
    flush();
    return pieces;
}

bool needsPageNumbers(const Pieces& pieces) {
    for (const Piece& piece : pieces) {
        if (piece.kind == Piece::Page || piece.kind == Piece::TotalPages) {
            return true;
        }
    }
    return false;
}

QString join(const Pieces& pieces, int page, int totalPages) {
    QString result;
    for (const Piece& piece : pieces) {
        switch (piece.kind) {
        case Piece::Page:
            result += QString::number(page);
            break;
        case Piece::TotalPages:
            result += QString::number(totalPages);
            break;
        default:
            result += piece.text;
        }
    }
    return result;
}

// A memo whose page numbers are known only once every page exists.
struct PendingMemo {
    std::size_t page;
    std::size_t item;
    Pieces pieces; // values and the date already put in
};

} // namespace

ReportEngine::ReportEngine(const ReportTemplate& reportTemplate) : mTemplate(reportTemplate) {}

std::optional<PreparedReport> ReportEngine::prepare(ReportHooks& hooks, QDate date,
                                                    std::optional<int> knownPageCount) const {
    const QString dateText = QLocale().toString(date, QLocale::ShortFormat);

    // The expressions of every template memo, cut once per run.
    std::vector<std::vector<Pieces>> templatePieces;
    for (const ReportTemplatePage& page : mTemplate.pages) {
        auto& pagePieces = templatePieces.emplace_back();
        for (const ReportItem& object : page.objects) {
            pagePieces.push_back(object.kind == ReportItemKind::Memo
                                     ? cut(object.text, mTemplate.dataSetName)
                                     : Pieces{});
        }
    }

    PreparedReport report;
    report.name = mTemplate.name;
    std::vector<PendingMemo> pending;
    std::vector<bool> pageVisible(mTemplate.pages.size(), true);
    bool titlePrinted = false;

    hooks.rewound();
    for (int record = 0; !hooks.endOfData(record); ++record) {
        for (std::size_t p = 0; p < mTemplate.pages.size(); ++p) {
            const ReportTemplatePage& page = mTemplate.pages[p];
            if (!pageVisible[p] || (page.titlePage && titlePrinted)) {
                continue;
            }
            if (!hooks.keepGoing(record, static_cast<int>(report.pages.size()))) {
                return std::nullopt;
            }
            titlePrinted = titlePrinted || page.titlePage;
            PreparedPage& out = report.pages.emplace_back();
            out.templatePage = page.name;
            out.record = record;
            out.sizeMm = page.sizeMm;
            out.marginsMm = page.marginsMm;

            // Once begun, the page is finished even when a hook hides it meanwhile.
            for (std::size_t o = 0; o < page.objects.size(); ++o) {
                const ReportItem& object = page.objects[o];
                ReportItem item = object;
                ReportHooks::Object hookObject{page, record, item, pageVisible};
                hooks.beforePrint(hookObject);
                if (!item.visible) {
                    continue;
                }
                // A text the hook put in is printed as it stands: typed data is never read
                // as expressions.
                if (item.kind == ReportItemKind::Memo && item.text == object.text) {
                    Pieces pieces = templatePieces[p][o];
                    for (Piece& piece : pieces) {
                        if (piece.kind == Piece::Value) {
                            piece = {Piece::Literal, hooks.value(piece.text, record)};
                        } else if (piece.kind == Piece::Date) {
                            piece = {Piece::Literal, dateText};
                        }
                    }
                    if (needsPageNumbers(pieces)) {
                        pending.push_back(
                            {report.pages.size() - 1, out.items.size(), std::move(pieces)});
                    } else {
                        item.text = join(pieces, 0, 0);
                    }
                }
                out.items.push_back(std::move(item));
            }
            if (knownPageCount) {
                const int index = static_cast<int>(report.pages.size()) - 1;
                for (const PendingMemo& memo : pending) {
                    if (memo.page == report.pages.size() - 1) {
                        out.items[memo.item].text = join(memo.pieces, index + 1, *knownPageCount);
                    }
                }
                hooks.pageDone(out, index);
            }
        }
    }

    const int totalPages = static_cast<int>(report.pages.size());
    for (const PendingMemo& memo : pending) {
        report.pages[memo.page].items[memo.item].text =
            join(memo.pieces, static_cast<int>(memo.page) + 1, totalPages);
    }
    return report;
}
