#include "ProjectFileReader.h"

#include "ApplicationTypes.h"
#include "FeatureSwitches.h"
#include "ProjectFileEncoding.h"
#include "ProjectFileTables.h"
#include "QfnShared.h"
#include "RegularFile.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

using namespace ProjectFile;

namespace {

// A project file is a few hundred kilobytes at most; anything far larger is not one.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
constexpr qint64 kReadPiece = 1024 * 1024;
constexpr int kInfoLineCount = 12;
constexpr double kMaxCo2Factor = 3.0;
constexpr int kMaxFlowTimeTotal = 100;

// Lines of the older "INFO" section, in order.
constexpr std::array<QLatin1String, kInfoLineCount> kInfoSections{
    QLatin1String("CONTACT"), QLatin1String("TITLE"),         QLatin1String("COMPANY"),
    QLatin1String("ADDRESS"), QLatin1String("ZIP"),           QLatin1String("COUNTRY"),
    QLatin1String("TELNUM"),  QLatin1String("FAXNUM"),        QLatin1String("EMAIL"),
    QLatin1String("PROJECT"), QLatin1String("CUSTOM1 TITLE"), QLatin1String("CUSTOM2 TITLE")};

// The lines and fields of a file are views into its text: a file of a few thousand lines
// is read without copying a line.

QStringView trimBlanks(QStringView line) {
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && line[first] == QLatin1Char(' ')) {
        ++first;
    }
    while (last > first && line[last - 1] == QLatin1Char(' ')) {
        --last;
    }
    return line.sliced(first, last - first);
}

QChar asciiUpper(QChar c) {
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 'a' + 'A') : c;
}

// ASCII only, so the upper-cased line has the length of the line and the same positions.
// Written into upper, whose storage is kept from line to line.
void asciiUpperInto(QStringView text, QString& upper) {
    upper.resize(text.size());
    QChar* out = upper.data();
    for (const QChar c : text) {
        *out++ = asciiUpper(c);
    }
}

bool asciiUpperEquals(std::string_view text, QStringView upper) {
    return std::equal(text.begin(), text.end(), upper.begin(), upper.end(),
                      [](char a, QChar b) { return asciiUpper(QLatin1Char(a)) == b; });
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The number parsers take a QString; one that only points at the view copies nothing.
QString unowned(QStringView text) {
    return QString::fromRawData(text.data(), text.size());
}

// Exact in a double: 10^0 ... 10^15.
constexpr std::array<double, 16> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Most numbers of a file are a few digits, perhaps with a sign and a decimal point: with at
// most 15 digits they are their digits over a power of ten, one correctly rounded division,
// which is what the general parsers give them too. Nothing for any other text.
std::optional<double> shortDecimal(QStringView text, bool wholeOnly) {
    const QChar* p = text.begin();
    const QChar* const end = text.end();
    const bool negative = p != end && *p == QLatin1Char('-');
    p += negative ? 1 : 0;
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = -1; // digits after the point; -1 without one
    for (; p != end; ++p) {
        const unsigned digit = p->unicode() - u'0';
        if (digit < 10) {
            digits = digits * 10 + digit;
            ++count;
            fraction += fraction >= 0 ? 1 : 0;
        } else if (*p == QLatin1Char('.') && fraction < 0 && !wholeOnly && count > 0) {
            fraction = 0;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0 || count > 15 || fraction == 0) {
        return std::nullopt;
    }
    if (wholeOnly) {
        // As an integer first: "-0" is 0, not -0.
        const auto whole = static_cast<std::int64_t>(digits);
        return static_cast<double>(negative ? -whole : whole);
    }
    const double value =
        static_cast<double>(digits) / kPowersOfTen[static_cast<std::size_t>(std::max(fraction, 0))];
    return negative ? -value : value;
}

double readWhole(QStringView text) {
    if (const std::optional<double> value = shortDecimal(text, true)) {
        return *value;
    }
    return static_cast<double>(ParseInteger64(unowned(text), 0, kFixedNotation));
}

double readReal(QStringView text) {
    if (const std::optional<double> value = shortDecimal(text, false)) {
        return *value;
    }
    return ParseReal(unowned(text), kFixedNotation, 0.0);
}

// The first c in text from the start, or -1; QStringView's own search takes a longer road
// for a single character.
qsizetype indexOfChar(QStringView text, QChar c) {
    const auto it = std::find(text.begin(), text.end(), c);
    return it == text.end() ? -1 : it - text.begin();
}

// Calls f with each line of text; CR LF, LF and CR each end a line.
template <class F> bool forEachLine(QStringView text, F f) {
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            continue;
        }
        if (!f(text.sliced(start, i - start))) {
            return false;
        }
        if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n')) {
            ++i;
        }
        start = i + 1;
    }
    return start >= size || f(text.sliced(start));
}

// The fields of text between commas, at most N of them; the count says how many there are
// in all.
template <std::size_t N> struct Fields {
    std::array<QStringView, N> field;
    qsizetype count = 0;
};
template <std::size_t N> Fields<N> splitFields(QStringView text) {
    Fields<N> out;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QLatin1Char(',')) {
            continue;
        }
        if (out.count < static_cast<qsizetype>(N)) {
            out.field[static_cast<std::size_t>(out.count)] = text.sliced(start, i - start);
        }
        ++out.count;
        start = i + 1;
    }
    return out;
}

const Section& sectionNamed(QLatin1String name) {
    return *FindSection(QLatin1Char('[') + name + QLatin1Char(']'));
}

class Reader {
public:
    Reader(ReadMode mode, ProjectReadTarget& target)
        : mMode(mode), mT(target), mKeys{target.scratch, target.buffer, target.switches} {}

    bool read(const QString& path);
    bool readBytes(const QByteArray& bytes);
    void start();

private:
    enum class Outcome { Continue, Failed };

    using Pieces = Fields<PointCount>;

    Outcome processLine(QStringView line);
    Outcome header(const Section& section);
    Outcome value(QStringView line, QStringView trimmed, QStringView upper);
    Outcome keyLine(QStringView trimmed, QStringView upper);
    Outcome keyValue(const ItemKey& key, QStringView text);
    Outcome scalar(const ItemKey& key, double v, bool checked);
    Outcome list(const ItemKey& key, const Pieces& pieces, bool checked);
    Outcome curveList(const Section& section, QStringView upper);
    std::optional<std::array<double, PointCount>> curveValues(QStringView upper) const;
    Outcome dataEnergySaver(QStringView upper);
    void storeText(const Section& section, QStringView line);
    bool endOfFile();
    bool finishLoad();

    bool fails(const ItemKey& key, double v) const;
    bool switchedOff(const ItemKey& key) const;
    bool isLoad() const { return mMode == ReadMode::Load; }
    void copyScratchTo(int i) {
        if (TQfnEnergySystem* system = mT.project.System(i)) {
            system->CopyFrom(mT.scratch);
        }
    }
    double maximum(int parameter) const { return mT.settings.Maximum(parameter); }
    Outcome error(QLatin1String label);

    ReadMode mMode;
    ProjectReadTarget& mT;
    KeyTarget mKeys;

    const Section* mSection = nullptr;
    bool mItemOpen = false;
    int mLineNumber = 0;
    int mItemsRead = 0;
    int mKeysApplied = 0;
    int mInfoLines = 0;
    bool mCurrencySeen = false;
    bool mDimensionSeen = false;
    bool mPowerSeen = false;
    std::optional<int> mCo2Source;
    std::optional<QString> mCo2Title;
    std::array<std::optional<double>, 4> mCo2Factor;
    std::array<std::optional<bool>, 2> mCustomSelected;
    std::array<std::optional<std::array<double, PointCount>>, 5> mCurve;
    std::optional<double> mDriveEfficiency;
    std::optional<std::array<double, PointCount>> mDriveCurve;
    // Points collected from the numbered lines of the older layout.
    std::array<double, PointCount> mOldFlowTime{};
    std::array<QString, PointCount> mOldCurve;
    // Storage kept from line to line: the upper-cased line and a list without semicolons.
    QString mUpper;
    QString mList;
};

void Reader::start() {
    mT.silentFailure = SilentFailure::None;
    mT.buffer = ProjectReadBuffer{};
    mT.buffer.customTitle = {mT.settings.CustomTitle(1), mT.settings.CustomTitle(2)};
    if (!mT.scratch.IsReady()) {
        mT.scratch.Create();
    }
    mT.scratch.ApplyDefaults();
}

bool Reader::read(const QString& path) {
    start();
    QFile file(path);
    if (!openRegularFile(file) || file.size() > kMaxFileSize) {
        ReportFileError(1);
        return false;
    }
    // In pieces: read(kMaxFileSize + 1) would set aside the whole limit for every file.
    QByteArray bytes;
    while (!file.atEnd() && bytes.size() <= kMaxFileSize) {
        const QByteArray piece = file.read(kReadPiece);
        if (piece.isEmpty()) {
            break;
        }
        bytes += piece;
    }
    if (file.error() != QFileDevice::NoError) {
        ReportFileError(1);
        return false;
    }
    file.close();
    return readBytes(bytes);
}

bool Reader::readBytes(const QByteArray& bytes) {
    if (bytes.size() > kMaxFileSize) {
        ReportFileError(1);
        return false;
    }
    const QString text = DecodeProjectFileText(bytes);
    const bool read = forEachLine(text, [this](QStringView line) {
        ++mLineNumber;
        return processLine(line) == Outcome::Continue;
    });
    return read && endOfFile();
}

Reader::Outcome Reader::error(QLatin1String label) {
    mT.messages.ShowError(label + QStringLiteral(" Error: LINE ") + QString::number(mLineNumber) +
                          QLatin1Char('.'));
    return Outcome::Failed;
}

Reader::Outcome Reader::processLine(QStringView line) {
    const QStringView trimmed = trimBlanks(line);
    asciiUpperInto(trimmed, mUpper);
    const QStringView upper = mUpper;
    if (const Section* section = FindSection(upper)) {
        return header(*section);
    }
    if (mSection == nullptr) {
        return Outcome::Continue;
    }
    return value(line, trimmed, upper);
}

Reader::Outcome Reader::header(const Section& section) {
    mSection = &section;
    if (section.rule == SectionRule::ItemStart) {
        mItemOpen = true;
        mKeysApplied = 0;
        mT.scratch.ApplyDefaults();
    } else if (section.rule == SectionRule::ItemEnd) {
        mItemOpen = false;
        ++mItemsRead;
        if (mItemsRead > MaxItems) {
            mT.silentFailure = SilentFailure::TooManySystems; // no message of its own
            return Outcome::Failed;
        }
        if (mKeysApplied > MaxKeysPerItem) {
            return error(QLatin1String("Item Information"));
        }
        if (isLoad()) {
            copyScratchTo(mItemsRead);
        }
    }
    return Outcome::Continue;
}

void Reader::storeText(const Section& section, QStringView line) {
    if (section.rule == SectionRule::Text) {
        mT.buffer.customer.*section.text = line.left(section.cut).toString();
    } else if (section.rule == SectionRule::CustomTitle) {
        mT.buffer.customTitle[section.index] = line.left(section.cut).toString();
    }
}

Reader::Outcome Reader::value(QStringView line, QStringView trimmed, QStringView upper) {
    const Section& section = *mSection;
    if (upper.isEmpty() && section.rule != SectionRule::Info) {
        return Outcome::Continue;
    }
    const auto oneOf = [&upper](std::initializer_list<const char*> values) {
        return std::any_of(values.begin(), values.end(),
                           [&upper](const char* v) { return upper == QLatin1String(v); });
    };
    switch (section.rule) {
    case SectionRule::Text:
    case SectionRule::CustomTitle:
        storeText(section, line);
        break;
    case SectionRule::CustomCurrency:
        mT.settings.SetCurrencySymbol(line.left(section.cut).left(3).toString());
        break;
    case SectionRule::Co2Title:
        mCo2Title = line.left(section.cut).toString();
        break;
    case SectionRule::Power:
        if (oneOf({"KW", "HP"})) {
            mT.project.SetPowerInKw(upper == QLatin1String("KW"));
            mPowerSeen = true;
        }
        break;
    case SectionRule::CurrencyMode:
        if (oneOf({"0", "1", "2", "3"})) {
            mT.settings.SetCurrencyMode(upper[0].unicode() - '0');
            mCurrencySeen = true;
        }
        break;
    case SectionRule::DimensionMode:
        if (oneOf({"0", "1"})) {
            mT.settings.SetMetric(upper == QLatin1String("1"));
            mDimensionSeen = true;
        }
        break;
    case SectionRule::Co2Mode:
        if (oneOf({"0", "1", "2", "3"})) {
            mCo2Source = upper[0].unicode() - '0';
        }
        break;
    case SectionRule::CustomSelected:
        if (oneOf({"0", "1"})) {
            mCustomSelected[section.index] = upper == QLatin1String("1");
        }
        break;
    case SectionRule::Co2Factor: {
        const double v = readReal(upper);
        if (v > kMaxCo2Factor) {
            return error(section.label);
        }
        mCo2Factor[section.index] = v;
        break;
    }
    case SectionRule::DriveEfficiency:
        mDriveEfficiency = readReal(upper);
        break;
    case SectionRule::ProjectType: {
        const double v = readWhole(upper);
        if (!isDigit(upper[0]) || v > 1 ||
            (v == 1 && mT.switches.IsSwitchOff(FeatureSwitch::ProjectTypeChoice))) {
            return error(section.label);
        }
        mT.buffer.projectMode = static_cast<int>(v);
        break;
    }
    case SectionRule::CurveList:
        return curveList(section, upper);
    case SectionRule::DriveEfficiencyCurve: {
        const auto values = curveValues(upper);
        const bool inRange = values && std::all_of(values->begin(), values->end(), [&](double v) {
                                 return v >= mT.settings.Minimum(section.parameter) &&
                                        v <= maximum(section.parameter);
                             });
        if (!inRange) {
            return error(section.label);
        }
        mDriveCurve = values;
        break;
    }
    case SectionRule::Application: {
        // Older files name the type in capitals.
        const auto it = std::find_if(ApplicationTypes.begin(), ApplicationTypes.end(),
                                     [&upper](const ApplicationTypeEntry& type) {
                                         return asciiUpperEquals(type.name, upper);
                                     });
        if (it == ApplicationTypes.end()) {
            return error(section.label);
        }
        return scalar(FindKey(QLatin1String("ATP")), it->code, true);
    }
    case SectionRule::DataEnergySaver:
        return dataEnergySaver(upper);
    case SectionRule::Info:
        if (++mInfoLines <= kInfoLineCount) {
            storeText(sectionNamed(kInfoSections[mInfoLines - 1]), line);
        }
        break;
    case SectionRule::ItemStart:
        return keyLine(trimmed, upper);
    case SectionRule::Skipped:
    case SectionRule::ItemEnd:
        break;
    }
    return Outcome::Continue;
}

Reader::Outcome Reader::curveList(const Section& section, QStringView upper) {
    const auto values = curveValues(upper);
    if (!values) {
        return error(section.label);
    }
    mCurve[section.index] = values;
    return Outcome::Continue;
}

// Ten numbers between commas, none of them empty but the last; nothing otherwise.
std::optional<std::array<double, PointCount>> Reader::curveValues(QStringView upper) const {
    const bool allowed = std::all_of(upper.begin(), upper.end(), [](QChar c) {
        return isDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('.') ||
               c == QLatin1Char(',');
    });
    const Pieces fields = splitFields<PointCount>(upper);
    if (!allowed || fields.count != PointCount) {
        return std::nullopt;
    }
    const bool emptyBeforeComma = std::any_of(fields.field.begin(), fields.field.end() - 1,
                                              [](QStringView f) { return f.isEmpty(); });
    if (emptyBeforeComma) {
        return std::nullopt;
    }
    std::array<double, PointCount> values{};
    for (int p = 0; p < PointCount; ++p) {
        values[p] = readReal(fields.field[p]);
    }
    return values;
}

// A line "KEY=value" of a known key; other lines of an item are passed over.
Reader::Outcome Reader::keyLine(QStringView trimmed, QStringView upper) {
    const qsizetype equals = indexOfChar(upper, QLatin1Char('='));
    const ItemKey* key = equals < 0 ? nullptr : FindItemKey(upper.first(equals));
    if (key == nullptr) {
        return Outcome::Continue;
    }
    // Texts keep the case the user typed; everything else is read upper-cased.
    const bool text = key->kind == KeyKind::Text || key->kind == KeyKind::TextList;
    return keyValue(*key, (text ? trimmed : upper).sliced(equals + 1));
}

Reader::Outcome Reader::keyValue(const ItemKey& key, QStringView text) {
    if (text.isEmpty()) {
        if (key.kind == KeyKind::Text) {
            key.setText(mKeys, QString());
            ++mKeysApplied;
        } else if (key.isList()) {
            return error(key.label);
        }
        return Outcome::Continue;
    }
    switch (key.kind) {
    case KeyKind::Text:
        key.setText(mKeys, text.toString());
        ++mKeysApplied;
        return Outcome::Continue;
    case KeyKind::Whole:
    case KeyKind::WholeAsReal:
        return scalar(key, readWhole(text), true);
    case KeyKind::Real:
        return scalar(key, readReal(text), true);
    case KeyKind::FlagList:
    case KeyKind::WholeList:
    case KeyKind::TextList: {
        // Semicolons are dropped wherever they stand, then the list splits at its commas.
        // Lists end in one as written: that one needs no copy of the list to drop.
        QStringView items = text;
        const qsizetype semicolon = indexOfChar(text, QLatin1Char(';'));
        if (semicolon == text.size() - 1) {
            items.chop(1);
        } else if (semicolon >= 0) {
            mList = text.toString();
            mList.remove(QLatin1Char(';'));
            items = mList;
        }
        Pieces pieces = splitFields<PointCount>(items);
        for (QStringView& piece : pieces.field) {
            piece = trimBlanks(piece);
        }
        return list(key, pieces, true);
    }
    }
    return Outcome::Continue;
}

bool Reader::switchedOff(const ItemKey& key) const {
    return std::any_of(key.switches.begin(), key.switches.end(),
                       [this](int n) { return mT.switches.IsSwitchOff(n); });
}

bool Reader::fails(const ItemKey& key, double v) const {
    switch (key.check) {
    case KeyCheck::None:
        return false;
    case KeyCheck::Range:
    case KeyCheck::Application:
        return v < key.low || v > key.high;
    case KeyCheck::ParameterRange:
        return v < std::trunc(mT.settings.Minimum(key.parameter)) ||
               v > std::trunc(maximum(key.parameter));
    case KeyCheck::ParameterMax:
        // List elements are whole numbers and land in unsigned fields.
        return key.isList() ? v < 0 || v > std::trunc(maximum(key.parameter))
                            : v > maximum(key.parameter);
    case KeyCheck::RunningTotal:
        return v < 0 || v > std::trunc(maximum(key.parameter));
    }
    return false;
}

Reader::Outcome Reader::scalar(const ItemKey& key, double v, bool checked) {
    if (checked && fails(key, v)) {
        return error(key.label);
    }
    if (!key.applied || switchedOff(key)) {
        return Outcome::Continue;
    }
    if (key.check == KeyCheck::Application && v >= 0 && v < double(ApplicationTypes.size())) {
        const ApplicationTypeEntry* type = findApplicationType(static_cast<int>(v));
        if (type != nullptr && mT.switches.IsSwitchOff(type->featureSwitch)) {
            return error(key.label);
        }
    }
    key.setNumber(mKeys, v);
    ++mKeysApplied;
    return Outcome::Continue;
}

Reader::Outcome Reader::list(const ItemKey& key, const Pieces& pieces, bool checked) {
    if (pieces.count != PointCount) {
        return error(key.label);
    }
    std::array<double, PointCount> values{};
    double total = 0;
    for (int p = 0; p < PointCount; ++p) {
        if (key.kind == KeyKind::TextList) {
            continue;
        }
        values[p] = readWhole(pieces.field[p]);
        total += values[p];
        const bool tooMuch = key.check == KeyCheck::RunningTotal && total > kMaxFlowTimeTotal;
        if (checked && (fails(key, values[p]) || tooMuch)) {
            return error(key.label);
        }
    }
    if (switchedOff(key)) {
        return Outcome::Continue;
    }
    for (int p = 1; p <= PointCount; ++p) {
        if (key.kind == KeyKind::TextList) {
            key.setTextElement(mT.scratch, p, pieces.field[p - 1].toString());
        } else {
            key.setElement(mT.scratch, p, values[p - 1]);
        }
    }
    ++mKeysApplied;
    return Outcome::Continue;
}

Reader::Outcome Reader::dataEnergySaver(QStringView upper) {
    const QLatin1String label = mSection->label;
    const auto at = [&upper](int position) { return upper[position - 1]; };
    if (upper.size() < 13 || at(1) != QLatin1Char('P') || !isDigit(at(2)) || !isDigit(at(3)) ||
        !isDigit(at(4)) || at(5) != QLatin1Char('=') || at(6) != QLatin1Char('A') ||
        at(7) != QLatin1Char('1') || at(8) != QLatin1Char('-') || !isDigit(at(9)) ||
        !isDigit(at(10)) || at(11) != QLatin1Char('=')) {
        return error(label);
    }
    QStringView value = upper.sliced(11);
    value = value.first(value.indexOf(QLatin1Char(';')) < 0 ? value.size()
                                                            : value.indexOf(QLatin1Char(';')));
    const bool allowed = std::all_of(value.begin(), value.end(), [](QChar c) {
        return isDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('.');
    });
    if (!allowed) {
        return error(label);
    }
    if (value.isEmpty()) {
        return Outcome::Continue;
    }
    const int item =
        (at(2).unicode() - '0') * 100 + (at(3).unicode() - '0') * 10 + (at(4).unicode() - '0');
    const auto key = [](const char* name) -> const ItemKey& {
        return FindKey(QLatin1String(name));
    };
    // The numbered lines carry values from before the keys existed: no checks apply.
    switch (item) {
    case 1:
        return scalar(key("HPD"), readWhole(value), false);
    case 2:
        return scalar(key("DPW"), readWhole(value), false);
    case 3:
        return scalar(key("WPY"), readWhole(value), false);
    case 4:
        return scalar(key("URT"), readReal(value), false);
    case 5:
        return scalar(key("MHP"), readReal(value), false);
    case 6:
        return scalar(key("MEF"), readReal(value), false);
    case 7:
    case 20:
        mDriveEfficiency = readReal(value);
        return Outcome::Continue;
    case 8:
        return scalar(key("UMR"), readReal(value), false);
    case 9:
        return scalar(key("SPR"), readReal(value), false);
    case 71:
    case 72:
        if (value != QLatin1String("0") && value != QLatin1String("1")) {
            return error(label);
        }
        mCustomSelected[item - 71] = value == QLatin1String("1");
        return Outcome::Continue;
    case 73:
        return scalar(key("UMI"), readWhole(value), false);
    case 74:
        mCo2Factor[0] = readReal(value);
        return Outcome::Continue;
    case 75:
        return Outcome::Continue;
    case 76:
    case 77:
    case 78:
        mCo2Factor[item - 75] = readReal(value);
        return Outcome::Continue;
    default:
        break;
    }
    if (item >= 10 && item <= 19) {
        mOldFlowTime[item - 10] = readWhole(value);
        if (item == 19) {
            std::array<QString, PointCount> texts;
            Pieces pieces;
            for (std::size_t p = 0; p < PointCount; ++p) {
                texts[p] = QString::number(mOldFlowTime[p], 'f', 0);
                pieces.field[p] = texts[p];
            }
            pieces.count = PointCount;
            return list(key("DTC"), pieces, false);
        }
        return Outcome::Continue;
    }
    if (item >= 21 && item <= 70) {
        mOldCurve[(item - 21) % PointCount] = value.toString();
        if ((item - 20) % PointCount == 0) {
            std::array<double, PointCount> values{};
            for (int p = 0; p < PointCount; ++p) {
                values[p] = readReal(mOldCurve[p]);
            }
            mCurve[(item - 21) / PointCount] = values;
        }
        return Outcome::Continue;
    }
    return error(label);
}

bool Reader::endOfFile() {
    if (mItemOpen) {
        mT.messages.ShowConfirmation(QStringLiteral("ITEM NOT CLOSED ERROR !"));
        return false;
    }
    const bool allSeen = mCurrencySeen && mDimensionSeen && mPowerSeen;
    const bool beforeUnits = mCurrencySeen && mPowerSeen && !mDimensionSeen;
    const bool oldest = !mCurrencySeen && !mDimensionSeen && !mPowerSeen;
    if (!allSeen && !beforeUnits && !oldest) {
        mT.silentFailure = SilentFailure::UnknownLayout;
        return false;
    }
    if (oldest) {
        mT.settings.SetCurrencyMode(1);
        mT.project.SetPowerInKw(false);
    }
    // Both older layouts hold one system, collected in the scratch system.
    const bool oneSystem = beforeUnits || (oldest && mItemsRead == 0);
    if (!allSeen) {
        mT.settings.SetMetric(false);
    }
    if (oneSystem) {
        mItemsRead = 1;
        if (isLoad()) {
            mT.buffer.projectMode = 0;
            copyScratchTo(1);
        }
    }
    return isLoad() ? finishLoad() : true;
}

bool Reader::finishLoad() {
    for (const Section& section : Sections()) {
        if (section.rule == SectionRule::CurveList && mCurve[section.index] &&
            !mT.switches.IsSwitchOff(section.loadSwitch)) {
            for (int p = 0; p < PointCount; ++p) {
                mT.settings.SetValue(section.parameter + p, (*mCurve[section.index])[p]);
            }
        }
    }
    // A file without the curve has a flat drive: every point takes the single value.
    const Section& drive = SectionOfRule(SectionRule::DriveEfficiency);
    if (!mT.switches.IsSwitchOff(drive.loadSwitch)) {
        if (mDriveCurve) {
            mT.settings.SetDriveEfficiencyCurve(*mDriveCurve);
        } else if (mDriveEfficiency) {
            ProjectFileSettings::DriveCurve flat;
            flat.fill(*mDriveEfficiency);
            mT.settings.SetDriveEfficiencyCurve(flat);
        }
    }

    FileSetupValues values;
    values.customTitle = mT.buffer.customTitle;
    values.customSelected = mCustomSelected;
    values.powerInKw = mT.project.PowerInKw();
    values.metric = mT.settings.Metric();
    values.currencyMode = mT.settings.CurrencyMode();
    values.currencySymbol = mT.settings.CurrencySymbol();
    values.co2Source = mCo2Source;
    values.co2Title = mCo2Title;
    values.co2Factor = mCo2Factor;
    mT.settings.TakeFileSettings(values);

    mT.systemCount = mItemsRead;
    for (int i = 1; i <= mItemsRead; ++i) {
        if (!mT.project.PushSettingsTo(i)) {
            mT.systemCount = 0;
            mT.silentFailure = SilentFailure::SystemSettingsRejected;
            return false;
        }
    }
    return true;
}

} // namespace

QStringList SplitProjectFileLines(const QString& text) {
    QStringList lines;
    forEachLine(text, [&lines](QStringView line) {
        lines << line.toString();
        return true;
    });
    return lines;
}

bool ReadProjectFile(const QString& path, ReadMode mode, ProjectReadTarget& target) {
    Reader reader(mode, target);
    return reader.read(path);
}

bool ReadProjectFileBytes(const QByteArray& bytes, ReadMode mode, ProjectReadTarget& target) {
    Reader reader(mode, target);
    reader.start();
    return reader.readBytes(bytes);
}
