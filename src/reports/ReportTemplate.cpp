/*
 * Turns a JSON report template into a ReportTemplate and rejects anything it does not know.
 * parseReportTemplate parses the bytes and hands the root object to reportTemplate. That builds a
 * Parser from the styles and reads each page, and each page reads its objects through
 * Parser::item, where apply() lays a style's keys under the object's own. Every check throws a
 * TemplateError whose text names the place in the template, and only parseReportTemplate catches
 * it, so reading stops at the first problem. loadReportTemplate registers the built-in resources,
 * reads a file and prefixes errors with its path.
 */
#include "ReportTemplate.h"

#include "RegularFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

#include <array>
#include <utility>

// The resources of a static library are registered only when something asks for them.
static void registerReportResources() {
    // A function-local static is initialised once, so the registration runs only on the first
    // call, even from several threads.
    static const bool registered = [] {
        Q_INIT_RESOURCE(reporttemplates);
        return true;
    }();
    (void)registered;
}

namespace {

// Thrown inside the parser only; the public functions turn it into an error text.
struct TemplateError {
    QString text;
};

// Marked noreturn so each checker below can go on to use the value after a failed test.
[[noreturn]] void fail(const QString& text) {
    throw TemplateError{text};
}

// Object kinds as spelled in the template's kind key.
constexpr std::array<std::pair<const char*, ReportItemKind>, 5> Kinds{{
    {"memo", ReportItemKind::Memo},
    {"picture", ReportItemKind::Picture},
    {"line", ReportItemKind::Line},
    {"frame", ReportItemKind::Frame},
    {"shape", ReportItemKind::Shape},
}};

// "center" sets both the horizontal and the vertical centre bit.
constexpr std::array<std::pair<const char*, Qt::Alignment::Int>, 8> AlignmentWords{{
    {"left", Qt::AlignLeft},
    {"right", Qt::AlignRight},
    {"hcenter", Qt::AlignHCenter},
    {"justify", Qt::AlignJustify},
    {"top", Qt::AlignTop},
    {"bottom", Qt::AlignBottom},
    {"vcenter", Qt::AlignVCenter},
    {"center", Qt::AlignCenter},
}};

// The keys a style may set; an object may also give kind, name and rect.
const QStringList StyleKeys{"style", "visible", "text", "font",     "align", "color",
                            "wrap",  "picture", "pen",  "penColor", "fill"};
const QStringList ObjectOnlyKeys{"kind", "name", "rect"};
const QStringList FontKeys{"family", "size", "bold", "italic", "underline"};

// Accepts JSON numbers only; a numeric text such as "12" fails.
double number(const QJsonValue& value, const QString& where) {
    if (!value.isDouble()) {
        fail(QStringLiteral("%1 must be a number").arg(where));
    }
    return value.toDouble();
}

bool boolean(const QJsonValue& value, const QString& where) {
    if (!value.isBool()) {
        fail(QStringLiteral("%1 must be true or false").arg(where));
    }
    return value.toBool();
}

QString string(const QJsonValue& value, const QString& where) {
    if (!value.isString()) {
        fail(QStringLiteral("%1 must be a text").arg(where));
    }
    return value.toString();
}

QJsonObject object(const QJsonValue& value, const QString& where) {
    if (!value.isObject()) {
        fail(QStringLiteral("%1 must be an object").arg(where));
    }
    return value.toObject();
}

// A value that is not an array converts to an empty one, so it fails the check too. Each of the
// four entries must itself be a number.
std::array<double, 4> numbers4(const QJsonValue& value, const QString& where) {
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() != 4) {
        fail(QStringLiteral("%1 must be a list of four numbers").arg(where));
    }
    std::array<double, 4> result{};
    for (qsizetype i = 0; i < 4; ++i) {
        result[static_cast<std::size_t>(i)] = number(array[i], where);
    }
    return result;
}

QColor color(const QJsonValue& value, const QString& where) {
    // QColor::fromString accepts forms such as "#rrggbb" or colour names; an unreadable text
    // fails, with the text quoted in the message.
    const QColor result = QColor::fromString(string(value, where));
    if (!result.isValid()) {
        fail(QStringLiteral("%1 is not a colour: \"%2\"").arg(where, value.toString()));
    }
    return result;
}

Qt::Alignment alignment(const QJsonValue& value, const QString& where) {
    Qt::Alignment result;
    // Space-separated words are or-ed together: "right bottom" gives AlignRight|AlignBottom. An
    // unknown word fails, and a repeated word is harmless.
    const QStringList words = string(value, where).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        bool known = false;
        for (const auto& [name, flag] : AlignmentWords) {
            if (word == QLatin1String(name)) {
                result |= Qt::Alignment(flag);
                known = true;
            }
        }
        if (!known) {
            fail(QStringLiteral("%1: unknown alignment \"%2\"").arg(where, word));
        }
    }
    // A missing direction keeps the memo's default of left and top.
    if (!(result & Qt::AlignHorizontal_Mask)) {
        result |= Qt::AlignLeft;
    }
    if (!(result & Qt::AlignVertical_Mask)) {
        result |= Qt::AlignTop;
    }
    return result;
}

// Every key must be in allowed, so a misspelt key is an error instead of being ignored.
void checkKeys(const QJsonObject& json, const QStringList& allowed, const QString& where) {
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!allowed.contains(it.key())) {
            fail(QStringLiteral("%1: unknown key \"%2\"").arg(where, it.key()));
        }
    }
}

// Only the keys present change the font, so an object's font block overrides single fields from
// its style and keeps the rest.
void applyFont(ReportFont& font, const QJsonObject& json, const QString& where) {
    checkKeys(json, FontKeys, where);
    if (json.contains("family")) {
        font.family = string(json["family"], where + " family");
    }
    if (json.contains("size")) {
        font.pointSize = number(json["size"], where + " size");
        // A size of 0 or below is an error.
        if (font.pointSize <= 0) {
            fail(QStringLiteral("%1 size must be above 0").arg(where));
        }
    }
    if (json.contains("bold")) {
        font.bold = boolean(json["bold"], where + " bold");
    }
    if (json.contains("italic")) {
        font.italic = boolean(json["italic"], where + " italic");
    }
    if (json.contains("underline")) {
        font.underline = boolean(json["underline"], where + " underline");
    }
}

// Holds the template's styles and turns object JSON into report items.
class Parser {
public:
    // Each style is checked up front to be an object holding only style keys, so kind, name and
    // rect are rejected in a style. A reference to an unknown style is caught only when some
    // object uses it.
    explicit Parser(const QJsonObject& styles) : mStyles(styles) {
        for (auto it = styles.begin(); it != styles.end(); ++it) {
            const QString where = QStringLiteral("style \"%1\"").arg(it.key());
            checkKeys(object(it.value(), where), StyleKeys, where);
        }
    }

    // kind and rect are required, and kind must be one of Kinds. x and y may be negative but width
    // and height may not; a zero-size rect passes. Styles and the object's own keys are then
    // applied onto a default ReportItem.
    ReportItem item(const QJsonObject& json, const QString& where) const {
        checkKeys(json, StyleKeys + ObjectOnlyKeys, where);
        ReportItem result;
        const QString kind = string(json["kind"], where + " kind");
        bool known = false;
        for (const auto& [name, value] : Kinds) {
            if (kind == QLatin1String(name)) {
                result.kind = value;
                known = true;
            }
        }
        if (!known) {
            fail(QStringLiteral("%1: unknown object kind \"%2\"").arg(where, kind));
        }
        if (json.contains("name")) {
            result.name = string(json["name"], where + " name");
        }
        const auto rect = numbers4(json["rect"], where + " rect");
        if (rect[2] < 0 || rect[3] < 0) {
            fail(QStringLiteral("%1 rect has a negative size").arg(where));
        }
        result.rectMm = QRectF(rect[0], rect[1], rect[2], rect[3]);
        apply(result, json, where, 0);
        return result;
    }

private:
    // A style first, then the keys that the object (or style) gives itself.
    void apply(ReportItem& item, const QJsonObject& json, const QString& where, int depth) const {
        if (json.contains("style")) {
            const QString name = string(json["style"], where + " style");
            if (!mStyles.contains(name)) {
                fail(QStringLiteral("%1: unknown style \"%2\"").arg(where, name));
            }
            // The object is depth 0, so at most nine styles can chain. A style at depth 9 that
            // names another fails, which also ends a chain that leads back to itself.
            if (depth > 8) {
                fail(QStringLiteral("%1: styles based on each other in a circle").arg(where));
            }
            // The base style is applied before the keys below, so keys given by the object or
            // style that named it override the base.
            apply(item, mStyles[name].toObject(), QStringLiteral("style \"%1\"").arg(name),
                  depth + 1);
        }
        if (json.contains("visible")) {
            item.visible = boolean(json["visible"], where + " visible");
        }
        if (json.contains("text")) {
            item.text = string(json["text"], where + " text");
        }
        if (json.contains("font")) {
            applyFont(item.font, object(json["font"], where + " font"), where + " font");
        }
        if (json.contains("align")) {
            item.alignment = alignment(json["align"], where + " align");
        }
        if (json.contains("color")) {
            item.textColor = color(json["color"], where + " color");
        }
        if (json.contains("wrap")) {
            item.wordWrap = boolean(json["wrap"], where + " wrap");
        }
        if (json.contains("picture")) {
            item.picturePath = string(json["picture"], where + " picture");
        }
        if (json.contains("pen")) {
            item.penWidthMm = number(json["pen"], where + " pen");
            // A pen width of 0 is allowed; only negative widths fail.
            if (item.penWidthMm < 0) {
                fail(QStringLiteral("%1 pen must not be negative").arg(where));
            }
        }
        if (json.contains("penColor")) {
            item.penColor = color(json["penColor"], where + " penColor");
        }
        if (json.contains("fill")) {
            item.fillColor = color(json["fill"], where + " fill");
        }
    }

    QJsonObject mStyles;
};

// position is 1-based and names the page in messages until the page's name is read; after that,
// messages use the name.
ReportTemplatePage page(const Parser& parser, const QJsonObject& json, int position) {
    ReportTemplatePage result;
    QString where = QStringLiteral("page %1").arg(position);
    checkKeys(json, {"name", "size", "margins", "titlePage", "objects"}, where);
    result.name = string(json["name"], where + " name");
    where = QStringLiteral("page \"%1\"").arg(result.name);
    if (!json.contains("size")) {
        fail(where + " has no size");
    }
    const QJsonArray size = json["size"].toArray();
    if (!json["size"].isArray() || size.size() != 2 || number(size[0], where + " size") <= 0 ||
        number(size[1], where + " size") <= 0) {
        fail(where + " size must be a width and a height above 0");
    }
    result.sizeMm = QSizeF(size[0].toDouble(), size[1].toDouble());
    if (!json.contains("margins")) {
        fail(where + " has no margins");
    }
    const auto margins = numbers4(json["margins"], where + " margins");
    // Margins are listed left, top, right, bottom, the order QMarginsF takes.
    result.marginsMm = QMarginsF(margins[0], margins[1], margins[2], margins[3]);
    if (json.contains("titlePage")) {
        result.titlePage = boolean(json["titlePage"], where + " titlePage");
    }
    // objects is required; an empty list gives a page without objects.
    const QJsonValue objects = json["objects"];
    if (!objects.isArray()) {
        fail(where + " objects must be a list");
    }
    int index = 0;
    for (const QJsonValue& value : objects.toArray()) {
        ++index;
        // Objects are counted from 1 in messages, as in page "Front", object 3.
        const QString objectWhere =
            QStringLiteral("%1, object %2").arg(where, QString::number(index));
        result.objects.push_back(parser.item(object(value, objectWhere), objectWhere));
    }
    return result;
}

// name, dataSet and at least one page are required, while description and styles are optional.
// Without styles, any object that names a style fails.
ReportTemplate reportTemplate(const QJsonObject& json) {
    checkKeys(json, {"name", "description", "dataSet", "styles", "pages"}, "the template");
    ReportTemplate result;
    result.name = string(json["name"], "the template's name");
    if (json.contains("description")) {
        result.description = string(json["description"], "the template's description");
    }
    result.dataSetName = string(json["dataSet"], "the template's dataSet");
    const Parser parser(json.contains("styles") ? object(json["styles"], "styles") : QJsonObject());
    const QJsonValue pages = json["pages"];
    if (!pages.isArray() || pages.toArray().isEmpty()) {
        fail("the template has no pages");
    }
    int position = 0;
    for (const QJsonValue& value : pages.toArray()) {
        ++position;
        result.pages.push_back(
            page(parser, object(value, QStringLiteral("page %1").arg(position)), position));
    }
    return result;
}

} // namespace

// A syntax error and any template error leave through the same catch. error is left untouched on
// success, and a null error just drops the message.
std::optional<ReportTemplate> parseReportTemplate(const QByteArray& json, QString* error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    try {
        // Failing inside the try sends the syntax error down the same error path.
        if (parseError.error != QJsonParseError::NoError) {
            fail(QStringLiteral("not JSON at offset %1: %2")
                     .arg(parseError.offset)
                     .arg(parseError.errorString()));
        }
        if (!document.isObject()) {
            fail("the template must be a JSON object");
        }
        return reportTemplate(document.object());
    } catch (const TemplateError& templateError) {
        if (error != nullptr) {
            *error = templateError.text;
        }
        return std::nullopt;
    }
}

// Errors lead with the path: an open failure gives "path: reason" and a template error gives
// "path: message".
std::optional<ReportTemplate> loadReportTemplate(const QString& path, QString* error) {
    // Registration comes before opening, so templates held in the library's resources can be
    // found.
    registerReportResources();
    QFile file(path);
    if (QString problem; !openRegularFile(file, &problem)) {
        if (error != nullptr) {
            *error = path + QStringLiteral(": ") + problem;
        }
        return std::nullopt;
    }
    QString parseError;
    auto result = parseReportTemplate(file.readAll(), &parseError);
    if (!result && error != nullptr) {
        *error = QStringLiteral("%1: %2").arg(path, parseError);
    }
    return result;
}

// Loads the template at EnergyReportTemplatePath through the same checks and error messages.
std::optional<ReportTemplate> loadEnergyReportTemplate(QString* error) {
    return loadReportTemplate(QString::fromLatin1(EnergyReportTemplatePath), error);
}
