/*
 * Builds the text of a project file from the project, its settings and the window's read buffer,
 * then saves it as bytes in one piece. ProjectFileText writes the FILE INFO header and then walks
 * the section table, giving each written section its header and value. It then writes each system
 * to include as an item: a start header, one KEY=value line for each item key that has a value, an
 * end header and a blank line. Lines collects everything with CR LF line ends. WriteProjectFile
 * encodes that text and passes it to SaveProjectFileBytes, whose QSaveFile leaves the old file in
 * place when a write or commit fails.
 */
#include "ProjectFileWriter.h"

#include "ProjectFileEncoding.h"
#include "ProjectFileTables.h"
#include "QfnShared.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <QLocale>
#include <QSaveFile>

#include <algorithm>

using namespace ProjectFile;

namespace {

const QLatin1String kLineEnd("\r\n");

// Collects the file text in memory. Every line, headers included, ends in CR LF, so text() already
// carries the file's line ends; a header wraps its name in brackets, e.g. "[FILE INFO]".
class Lines {
public:
    void header(QLatin1String name) { line(QLatin1Char('[') + name + QLatin1Char(']')); }
    void line(const QString& text) { mText += text + kLineEnd; }
    // A project value or key line is left out when its value is empty.
    void value(const QString& text) {
        if (!text.isEmpty()) {
            line(text);
        }
    }
    QString text() const { return mText; }

private:
    QString mText;
};

QString flag(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Formats a value with the decimal count the settings give its parameter; after the clamp, an
// entry of 15 writes nine decimals and an entry of -2 writes none.
QString real(const ProjectFileSettings& settings, int parameter, double value) {
    // The table is the setup's; a nonsense decimals count must not make a huge text.
    const int decimals = std::clamp(settings.Decimals(parameter), 0, 9);
    return FormatNumber(0, decimals, kFixedNotation, value);
}

// Rounds to no decimals in fixed notation; modes and list elements are written this way.
QString whole(double value) {
    return FormatNumber(0, 0, kFixedNotation, value);
}

// Turns a section's rule into its value text. Rules with no case here (Skipped, Application,
// DataEnergySaver, Info, ItemStart, ItemEnd) give an empty string, which Lines::value then leaves
// out.
QString sectionValue(const Section& section, const ProjectWriteSource& source) {
    const ProjectFileSettings& settings = source.settings;
    switch (section.rule) {
    case SectionRule::Text:
        // The member pointer picks which customer field a Text section writes, so it must be set
        // on every Text section.
        return source.window.customer.*section.text;
    case SectionRule::Power:
        return source.project.PowerInKw() ? QStringLiteral("KW") : QStringLiteral("HP");
    case SectionRule::CurrencyMode:
        return whole(settings.CurrencyMode());
    case SectionRule::CustomCurrency:
        return settings.CurrencySymbol();
    case SectionRule::DimensionMode:
        return flag(settings.Metric());
    case SectionRule::Co2Mode:
        return whole(source.project.Co2Source());
    case SectionRule::Co2Title:
        return settings.Co2Title();
    case SectionRule::Co2Factor:
    case SectionRule::DriveEfficiency:
        return real(settings, section.parameter, settings.Value(section.parameter));
    case SectionRule::ProjectType:
        // A project mode of -1 (not given) writes "0", the same as single-system.
        return flag(source.window.projectMode == 1);
    case SectionRule::CustomSelected:
        // Sections index custom entries 0..1, while the settings count them from 1.
        return flag(settings.CustomSelected(section.index + 1));
    case SectionRule::CustomTitle:
        return settings.CustomTitle(section.index + 1);
    case SectionRule::DriveEfficiencyCurve: {
        // Written only when some point differs from the single value as the file shows it.
        const QString single = real(settings, section.parameter, settings.Value(section.parameter));
        QStringList values;
        for (const double v : settings.DriveEfficiencyCurve()) {
            values << real(settings, section.parameter, v);
        }
        // Compares the texts, not the doubles. With two decimals, a point of 0.954 and a single
        // value of 0.95 both show "0.95" and count as flat, so the value is empty, and a section
        // marked omittedWhenEmpty loses its header as well.
        const bool flat = std::all_of(values.begin(), values.end(),
                                      [&single](const QString& v) { return v == single; });
        return flat ? QString() : values.join(QLatin1Char(','));
    }
    case SectionRule::CurveList: {
        QStringList values;
        // Ten consecutive parameters starting at section.parameter: a curve based at P writes P
        // through P+9.
        for (int p = 0; p < PointCount; ++p) {
            const int parameter = section.parameter + p;
            values << real(settings, parameter, settings.Value(parameter));
        }
        return values.join(QLatin1Char(','));
    }
    default:
        return {};
    }
}

// An empty return means the key line is left out. List kinds always end in ';', so list keys are
// always written.
QString keyValue(const ItemKey& key, const TQfnEnergySystem& system,
                 const ProjectWriteSource& source) {
    QStringList list;
    switch (key.kind) {
    case KeyKind::Text:
        return key.text(system, source.window);
    case KeyKind::Whole:
        return whole(key.number(system, source.window));
    case KeyKind::WholeAsReal:
    case KeyKind::Real: {
        const double v = key.number(system, source.window);
        if (key.omittedAtZero && v == 0) {
            return {};
        }
        // A fixed decimals count on the key wins; otherwise the key's parameter decides, as for
        // sections.
        return key.decimals >= 0 ? FormatNumber(0, key.decimals, kFixedNotation, v)
                                 : real(source.settings, key.parameter, v);
    }
    case KeyKind::FlagList:
    case KeyKind::WholeList:
        // Flags and whole numbers are both written as wholes, one per point from 1 to 10.
        for (int p = 1; p <= PointCount; ++p) {
            list << whole(key.element(system, p));
        }
        break;
    case KeyKind::TextList:
        for (int p = 1; p <= PointCount; ++p) {
            list << key.textElement(system, p);
        }
        break;
    }
    // Scalar kinds have returned already, so only lists get here, e.g. "1,0,0,0,0,0,0,0,0,0;".
    return list.join(QLatin1Char(',')) + QLatin1Char(';');
}

// A project not in multi-system mode, including one whose mode was never given, writes system 1
// alone if any system exists. A multi-system project follows the tree order, dropping entries
// outside 1..count. The count is first clamped to 0..MaxSystems.
std::vector<int> systemsToWrite(const ProjectWriteSource& source) {
    const int count = std::clamp(source.systemCount, 0, TQfnEnergyProjectAnalysis::MaxSystems);
    if (source.window.projectMode != 1) {
        return count >= 1 ? std::vector<int>{1} : std::vector<int>{};
    }
    std::vector<int> systems;
    for (const int i : source.order) {
        if (i >= 1 && i <= count) {
            systems.push_back(i);
        }
    }
    return systems;
}

} // namespace

QString ProjectFileText(const ProjectWriteSource& source) {
    Lines out;
    out.header(FileInfoSection);
    out.line(QStringLiteral("FILE TYPE  : KELVORA FILE 1.01.40"));
    out.line(QStringLiteral("DATE       : ") +
             QLocale().toString(source.date, QLocale::ShortFormat));
    for (const Section& section : Sections()) {
        if (!section.written) {
            continue;
        }
        const QString value = sectionValue(section, source);
        if (section.omittedWhenEmpty && value.isEmpty()) {
            continue;
        }
        out.header(section.name);
        // value() drops an empty text, so a section that is not omittedWhenEmpty keeps its header
        // line on its own.
        out.value(value);
    }
    for (const int i : systemsToWrite(source)) {
        const TQfnEnergySystem* system = source.project.System(i);
        if (system == nullptr) {
            continue;
        }
        out.header(SectionOfRule(SectionRule::ItemStart).name);
        for (const ItemKey& key : ItemKeys()) {
            const QString value = keyValue(key, *system, source);
            if (!value.isEmpty()) {
                out.line(key.key + QLatin1Char('=') + value);
            }
        }
        out.header(SectionOfRule(SectionRule::ItemEnd).name);
        // A blank line separates each item from the next.
        out.line(QString());
    }
    return out.text();
}

bool SaveProjectFileBytes(const QString& path, const QByteArray& bytes,
                          const std::function<void(QSaveFile&)>& beforeCommit) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ReportFileError(1);
        return false;
    }
    // cancelWriting makes the later commit return false, so a short write ends in the error report
    // and leaves the existing file untouched.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
    }
    // The hook runs while the file is still open and uncommitted.
    if (beforeCommit) {
        beforeCommit(file);
    }
    if (!file.commit()) {
        ReportFileError(1);
        return false;
    }
    return true;
}

bool WriteProjectFile(const QString& path, const ProjectWriteSource& source) {
    return SaveProjectFileBytes(path, EncodeProjectFileText(ProjectFileText(source)));
}
