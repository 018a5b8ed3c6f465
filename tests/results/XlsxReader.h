#pragma once
// Reads an XLSX workbook back as a spreadsheet program would: the zip container (stored or
// deflated entries, through zlib's raw inflate), the sheet names in order, the shared
// strings, every cell's type, stored text and number format, and whether it holds a formula.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstdint>
#include <optional>

namespace testsupport {

struct XlsxCell {
    QString type;   // "s" shared string, "inlineStr", "str" formula text, "n" number, ...
    QString value;  // the stored text: a number as written, or the string itself
    QString format; // the number format's code ("General" when none)
    bool formula = false;
};

struct XlsxSheet {
    QMap<QString, XlsxCell> cells; // by reference, "B3"

    const XlsxCell* at(int row, int column) const { // 1-based
        const auto it = cells.find(reference(row, column));
        return it == cells.end() ? nullptr : &*it;
    }
    QString text(int row, int column) const {
        const XlsxCell* c = at(row, column);
        return c == nullptr ? QString() : c->value;
    }
    // The first row at or after `from` whose column A reads label; 0 when none.
    int rowOf(const QString& label, int from = 1) const {
        for (int row = from, last = lastRow(); row <= last; ++row) {
            if (text(row, 1) == label) {
                return row;
            }
        }
        return 0;
    }
    int lastRow() const {
        int last = 0;
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            last = std::max(last, rowNumber(it.key()));
        }
        return last;
    }
    static QString reference(int row, int column) {
        QString letters;
        for (int c = column; c > 0; c = (c - 1) / 26) {
            letters.prepend(QChar(u'A' + (c - 1) % 26));
        }
        return letters + QString::number(row);
    }
    static int rowNumber(const QString& ref) {
        qsizetype i = 0;
        while (i < ref.size() && ref[i].isLetter()) {
            ++i;
        }
        return ref.mid(i).toInt();
    }
};

struct XlsxWorkbook {
    QStringList sheetNames;
    QHash<QString, XlsxSheet> sheets;
    QString error; // why the file could not be read
};

namespace xlsxdetail {

inline std::uint32_t le(const QByteArray& b, qsizetype at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    }
    return v;
}

inline std::optional<QByteArray> inflateRaw(const QByteArray& in, qsizetype size) {
    QByteArray out(size, '\0');
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        return std::nullopt;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (result != Z_STREAM_END || z.total_out != static_cast<uLong>(size)) {
        return std::nullopt;
    }
    return out;
}

// Entries of the zip by name, from its central directory.
inline std::optional<QHash<QString, QByteArray>> unzip(const QByteArray& zip) {
    qsizetype end = zip.size() - 22;
    while (end >= 0 && le(zip, end, 4) != 0x06054b50) {
        --end;
    }
    if (end < 0) {
        return std::nullopt;
    }
    const std::uint32_t count = le(zip, end + 10, 2);
    qsizetype at = le(zip, end + 16, 4);
    QHash<QString, QByteArray> entries;
    for (std::uint32_t n = 0; n < count; ++n) {
        if (at + 46 > zip.size() || le(zip, at, 4) != 0x02014b50) {
            return std::nullopt;
        }
        const std::uint32_t method = le(zip, at + 10, 2);
        const qsizetype packed = le(zip, at + 20, 4);
        const qsizetype size = le(zip, at + 24, 4);
        const qsizetype nameLength = le(zip, at + 28, 2);
        const qsizetype extra = le(zip, at + 30, 2);
        const qsizetype comment = le(zip, at + 32, 2);
        const qsizetype local = le(zip, at + 42, 4);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        const qsizetype data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
        const QByteArray bytes = zip.mid(data, packed);
        if (method == 0) {
            entries.insert(name, bytes);
        } else if (method == 8) {
            const auto inflated = inflateRaw(bytes, size);
            if (!inflated) {
                return std::nullopt;
            }
            entries.insert(name, *inflated);
        } else {
            return std::nullopt;
        }
        at += 46 + nameLength + extra + comment;
    }
    return entries;
}

// The text of a <si> or <is> element: every <t> inside it, joined.
inline QString richText(QXmlStreamReader& xml) {
    const QString element = xml.name().toString();
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("t")) {
            text += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == element) {
            break;
        }
    }
    return text;
}

inline QStringList sharedStrings(const QByteArray& bytes) {
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si")) {
            strings << richText(xml);
        }
    }
    return strings;
}

// Number format code of each cell style index.
inline QList<QString> styleFormats(const QByteArray& bytes) {
    static const QHash<int, QString> builtIn{{0, QStringLiteral("General")},
                                             {1, QStringLiteral("0")},
                                             {2, QStringLiteral("0.00")},
                                             {3, QStringLiteral("#,##0")},
                                             {4, QStringLiteral("#,##0.00")}};
    QHash<int, QString> custom;
    QList<QString> formats;
    QXmlStreamReader xml(bytes);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt")) {
            custom.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                          xml.attributes().value(QLatin1String("formatCode")).toString());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            formats << custom.value(id, builtIn.value(id, QStringLiteral("#%1").arg(id)));
        }
    }
    return formats;
}

inline XlsxSheet sheet(const QByteArray& bytes, const QStringList& strings,
                       const QList<QString>& formats) {
    XlsxSheet s;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("c")) {
            continue;
        }
        XlsxCell cell;
        const QString ref = xml.attributes().value(QLatin1String("r")).toString();
        cell.type = xml.attributes().hasAttribute(QLatin1String("t"))
                        ? xml.attributes().value(QLatin1String("t")).toString()
                        : QStringLiteral("n");
        const int style = xml.attributes().value(QLatin1String("s")).toInt();
        cell.format = style < formats.size() ? formats[style] : QStringLiteral("General");
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("v")) {
                cell.value = xml.readElementText();
            } else if (xml.name() == QLatin1String("f")) {
                cell.formula = true;
                xml.skipCurrentElement();
            } else if (xml.name() == QLatin1String("is")) {
                cell.value = richText(xml);
            } else {
                xml.skipCurrentElement();
            }
        }
        if (cell.type == QLatin1String("s")) {
            const int index = cell.value.toInt();
            cell.value = index < strings.size() ? strings[index] : QString();
        }
        s.cells.insert(ref, cell);
    }
    return s;
}

} // namespace xlsxdetail

inline XlsxWorkbook readXlsx(const QString& path) {
    XlsxWorkbook book;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        book.error = file.errorString();
        return book;
    }
    const auto entries = xlsxdetail::unzip(file.readAll());
    if (!entries) {
        book.error = QStringLiteral("not a zip file");
        return book;
    }
    // Sheets by relationship id, in the workbook's order.
    QHash<QString, QString> targets;
    QXmlStreamReader rels(entries->value(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd()) {
        if (rels.readNext() == QXmlStreamReader::StartElement &&
            rels.name() == QLatin1String("Relationship")) {
            targets.insert(rels.attributes().value(QLatin1String("Id")).toString(),
                           rels.attributes().value(QLatin1String("Target")).toString());
        }
    }
    const QStringList strings =
        xlsxdetail::sharedStrings(entries->value(QStringLiteral("xl/sharedStrings.xml")));
    const QList<QString> formats =
        xlsxdetail::styleFormats(entries->value(QStringLiteral("xl/styles.xml")));
    QXmlStreamReader xml(entries->value(QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("sheet")) {
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            const QString id = xml.attributes().value(QLatin1String("r:id")).toString();
            book.sheetNames << name;
            book.sheets.insert(
                name, xlsxdetail::sheet(entries->value(QStringLiteral("xl/") + targets.value(id)),
                                        strings, formats));
        }
    }
    if (book.sheetNames.isEmpty()) {
        book.error = QStringLiteral("no sheets");
    }
    return book;
}

} // namespace testsupport
