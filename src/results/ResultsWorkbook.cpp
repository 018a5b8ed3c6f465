#include "ResultsWorkbook.h"

#include "FileModes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <clocale>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <locale.h>
#endif

namespace {

// The spreadsheet programs' own name for a sheet they keep for themselves.
const QString ReservedSheetName = QStringLiteral("History");
constexpr int LabelColumnWidth = 30;
constexpr int NumberColumnWidth = 16;
// The longest text a cell holds.
constexpr qsizetype MaxCellText = 32767;

// libxlsxwriter writes numbers with printf, which follows LC_NUMERIC: in a German locale a
// value would be written "1,5" and the workbook would be corrupt. The C locale holds for
// this thread while the workbook is written.
class CNumericLocale {
public:
#ifdef Q_OS_WIN
    CNumericLocale()
        : mPerThread(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE)),
          mSaved(std::setlocale(LC_NUMERIC, nullptr)) {
        std::setlocale(LC_NUMERIC, "C");
    }
    ~CNumericLocale() {
        std::setlocale(LC_NUMERIC, mSaved.c_str());
        _configthreadlocale(mPerThread);
    }

private:
    int mPerThread;
    std::string mSaved;
#else
    CNumericLocale()
        : mC(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))),
          mPrevious(mC != static_cast<locale_t>(nullptr) ? uselocale(mC)
                                                         : static_cast<locale_t>(nullptr)) {}
    ~CNumericLocale() {
        if (mC != static_cast<locale_t>(nullptr)) {
            uselocale(mPrevious);
            freelocale(mC);
        }
    }

private:
    locale_t mC;
    locale_t mPrevious;
#endif
public:
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;
};

bool forbiddenInSheetName(uint c) {
    return c < 0x20 || c == 0x7F || c == U'[' || c == U']' || c == U':' || c == U'*' || c == U'?' ||
           c == U'/' || c == U'\\';
}

QString fromCodePoints(const QList<uint>& points, qsizetype count) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()),
                             std::min(count, points.size()));
}

// The number format of a value: thousands separators and its decimals, the currency symbol
// and a space first for money (every character of the symbol escaped, whatever it is).
QString numberFormat(int decimals, bool money, const QString& currencySymbol) {
    QString format;
    if (money) {
        for (const QChar c : currencySymbol) {
            format += QLatin1Char('\\');
            format += c;
        }
        format += QStringLiteral("\\ ");
    }
    format += QStringLiteral("#,##0");
    if (decimals > 0) {
        format += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    }
    return format;
}

// Puts from in the place of to in one step: a reader of to sees the old file or the new
// one, never a part. "" when done, else why not.
QString replaceFile(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    const QString source = QDir::toNativeSeparators(from);
    const QString target = QDir::toNativeSeparators(to);
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(source.utf16()),
                    reinterpret_cast<LPCWSTR>(target.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        return QStringLiteral("the file could not be replaced (error %1)").arg(GetLastError());
    }
#else
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
#endif
    return {};
}

QByteArray cellText(const QString& text) {
    return text.left(MaxCellText).toUtf8();
}

// One workbook being written; the first failure is kept and ends the writing.
class Writer {
public:
    Writer(lxw_workbook* workbook, QString currencySymbol)
        : mWorkbook(workbook), mCurrency(std::move(currencySymbol)) {
        mBold = workbook_add_format(mWorkbook);
        format_set_bold(mBold);
        mHeading = workbook_add_format(mWorkbook);
        format_set_bold(mHeading);
        format_set_font_size(mHeading, 13);
    }

    lxw_error error() const { return mError; }

    void startSheet(const QString& name) {
        mSheet = workbook_add_worksheet(mWorkbook, name.toUtf8().constData());
        mRow = 0;
        if (mSheet == nullptr) {
            fail(LXW_ERROR_PARAMETER_VALIDATION);
            return;
        }
        check(worksheet_set_column(mSheet, 0, 0, LabelColumnWidth, nullptr));
        check(worksheet_set_column(mSheet, 1, CashFlowColumnCount, NumberColumnWidth, nullptr));
    }

    void title(const QString& text) {
        string(0, text, mHeading);
        mRow += 2;
    }

    void section(const QString& heading) {
        string(0, heading, mBold);
        ++mRow;
    }

    void fields(const QString& heading, const std::vector<ResultsField>& list) {
        section(heading);
        for (const ResultsField& f : list) {
            field(f);
        }
        ++mRow;
    }
    template <std::size_t N>
    void fields(const QString& heading, const std::array<ResultsField, N>& list) {
        section(heading);
        for (const ResultsField& f : list) {
            field(f);
        }
        ++mRow;
    }

    void cashFlow(const std::vector<ResultsCashFlowLine>& lines) {
        section(QStringLiteral("Five-Year Cash Flow"));
        for (int c = 1; c <= CashFlowColumnCount; ++c) {
            string(static_cast<lxw_col_t>(c), cashFlowColumnTitle(c), mBold);
        }
        ++mRow;
        for (const ResultsCashFlowLine& line : lines) {
            string(0, line.label, nullptr);
            for (int c = 1; c <= CashFlowColumnCount; ++c) {
                value(
                    static_cast<lxw_col_t>(c),
                    ResultsValue::ofNumber(line.values[static_cast<std::size_t>(c - 1)], 0, true));
            }
            ++mRow;
        }
        ++mRow;
    }

    void points(const std::array<ResultsPoint, 10>& list) {
        section(QStringLiteral("Duty Cycle"));
        string(0, QStringLiteral("Point"), mBold);
        for (int f = 0; f < PointFigureCount; ++f) {
            string(static_cast<lxw_col_t>(f + 1), pointFigureHeading(static_cast<PointFigure>(f)),
                   mBold);
        }
        ++mRow;
        for (std::size_t p = 0; p < list.size(); ++p) {
            value(0, ResultsValue::ofNumber(static_cast<double>(p + 1), 0));
            for (int f = 0; f < PointFigureCount; ++f) {
                value(static_cast<lxw_col_t>(f + 1),
                      ResultsValue::ofNumber(list[p][static_cast<std::size_t>(f)],
                                             pointFigureDecimals(static_cast<PointFigure>(f))));
            }
            ++mRow;
        }
        ++mRow;
    }

private:
    void field(const ResultsField& f) {
        string(0, f.label, nullptr);
        value(1, f.value);
        if (!f.unit.isEmpty()) {
            string(2, f.unit, nullptr);
        }
        ++mRow;
    }

    void string(lxw_col_t column, const QString& text, lxw_format* format) {
        if (mSheet == nullptr || mError != LXW_NO_ERROR || text.isEmpty()) {
            return;
        }
        check(worksheet_write_string(mSheet, mRow, column, cellText(text).constData(), format));
    }

    void value(lxw_col_t column, const ResultsValue& v) {
        if (mSheet == nullptr || mError != LXW_NO_ERROR) {
            return;
        }
        if (v.isText) {
            string(column, v.text, nullptr);
        } else if (std::isfinite(v.number)) {
            check(worksheet_write_number(mSheet, mRow, column, v.number,
                                         numberFormatOf(v.decimals, v.money)));
        }
        // A figure that is no number stays an empty cell.
    }

    lxw_format* numberFormatOf(int decimals, bool money) {
        const auto key = std::make_pair(decimals, money);
        const auto found = mFormats.find(key);
        if (found != mFormats.end()) {
            return found->second;
        }
        lxw_format* format = workbook_add_format(mWorkbook);
        format_set_num_format(format,
                              numberFormat(decimals, money, mCurrency).toUtf8().constData());
        mFormats.emplace(key, format);
        return format;
    }

    void check(lxw_error e) {
        if (e != LXW_NO_ERROR) {
            fail(e);
        }
    }
    void fail(lxw_error e) {
        if (mError == LXW_NO_ERROR) {
            mError = e;
        }
    }

    lxw_workbook* mWorkbook;
    QString mCurrency;
    lxw_worksheet* mSheet = nullptr;
    lxw_row_t mRow = 0;
    lxw_format* mBold = nullptr;
    lxw_format* mHeading = nullptr;
    std::map<std::pair<int, bool>, lxw_format*> mFormats;
    lxw_error mError = LXW_NO_ERROR;
};

void writeProjectSheet(Writer& w, const QString& name, const ResultsTable& t) {
    w.startSheet(name);
    w.title(t.projectName.isEmpty() ? QStringLiteral("Project") : t.projectName);
    w.fields(QStringLiteral("Customer"), t.customer);
    w.fields(QStringLiteral("Utility"), t.utility);
    w.fields(QStringLiteral("Settings"), t.settings);
    w.fields(QStringLiteral("Project Totals"), t.totals);
    w.cashFlow(t.cashFlow);
}

void writeSystemSheet(Writer& w, const QString& name, const ResultsSystem& s) {
    w.startSheet(name);
    w.title(s.name);
    std::vector<ResultsField> inputs{
        {QStringLiteral("System"), ResultsValue::ofText(s.name), {}},
        {QStringLiteral("Application"), ResultsValue::ofText(s.application), {}},
        {QStringLiteral("Flow Control"), ResultsValue::ofText(s.flowControl), {}},
    };
    inputs.insert(inputs.end(), s.inputs.begin(), s.inputs.end());
    w.fields(QStringLiteral("Inputs"), inputs);
    w.points(s.points);
    w.cashFlow(s.cashFlow);
    w.fields(QStringLiteral("Results"), s.figures);
}

} // namespace

QString safeSheetName(const QString& wanted, QSet<QString>& taken) {
    QList<uint> points = wanted.toUcs4();
    for (uint& c : points) {
        if (forbiddenInSheetName(c)) {
            c = U'_';
        }
    }
    while (!points.isEmpty() && points.front() == U'\'') {
        points.removeFirst();
    }
    while (!points.isEmpty() && points.back() == U'\'') {
        points.removeLast();
    }
    if (points.isEmpty()) {
        points = QStringLiteral("Sheet").toUcs4();
    }
    const auto isTaken = [&taken](const QString& name) {
        const QString folded = name.toCaseFolded();
        return taken.contains(folded) || folded == ReservedSheetName.toCaseFolded();
    };
    QString name = fromCodePoints(points, MaxSheetNameLength);
    for (int n = 2; isTaken(name); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        QString stem = fromCodePoints(points, MaxSheetNameLength - suffix.size());
        // A cut may leave an apostrophe at the end, which no sheet name may have.
        while (stem.endsWith(QLatin1Char('\''))) {
            stem.chop(1);
        }
        name = stem + suffix;
    }
    taken.insert(name.toCaseFolded());
    return name;
}

QStringList resultsSheetNames(const ResultsTable& table) {
    QSet<QString> taken;
    QStringList names{safeSheetName(QStringLiteral("Project"), taken)};
    for (const ResultsSystem& s : table.systems) {
        names << safeSheetName(s.name, taken);
    }
    return names;
}

ResultsFileResult writeResultsWorkbook(const ResultsTable& table, const QString& path) {
    const auto failed = [&path](const QString& why) {
        return ResultsFileResult{false, QStringLiteral("%1: %2").arg(path, why)};
    };
    const QFileInfo target(path);
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!temp.open()) {
        return failed(temp.errorString());
    }
    temp.close();

    const QStringList names = resultsSheetNames(table);
    lxw_error error = LXW_NO_ERROR;
    {
        const CNumericLocale cLocale;
        lxw_workbook* workbook = workbook_new(QFile::encodeName(temp.fileName()).constData());
        if (workbook == nullptr) {
            return failed(QStringLiteral("the workbook could not be started"));
        }
        Writer w(workbook, table.currencySymbol);
        writeProjectSheet(w, names.front(), table);
        for (std::size_t i = 0; i < table.systems.size(); ++i) {
            writeSystemSheet(w, names[static_cast<qsizetype>(i) + 1], table.systems[i]);
        }
        error = w.error();
        // Closing writes the file and frees the workbook whatever went wrong before.
        const lxw_error closed = workbook_close(workbook);
        if (error == LXW_NO_ERROR) {
            error = closed;
        }
    }
    if (error != LXW_NO_ERROR) {
        return failed(QString::fromUtf8(lxw_strerror(error)));
    }
    // The temporary file is private to the user; the workbook gets the rights of the file it
    // replaces, or those the user's umask gives a new file.
    QFile::setPermissions(temp.fileName(), QFileInfo::exists(path) ? QFile::permissions(path)
                                                                   : newFilePermissions());
    if (const QString why = replaceFile(temp.fileName(), path); !why.isEmpty()) {
        return failed(why);
    }
    return {true, {}};
}
