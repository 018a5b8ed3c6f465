/*
 * Checks that report templates load from JSON and that the energy report template lays out as a
 * reader expects. Small and deliberately malformed templates go through loadReportTemplate and
 * parseReportTemplate, with each failure checked by a fragment of its error text. The
 * EnergyReportTemplate fixture loads the energy template afresh before every test, and its page()
 * finds a page by name. memosOf, findMemo and readsAsOneLine turn "caption beside value" and
 * "column under heading" into geometric checks on the memos' rectangles. The last test prepares
 * the report through ReportEngine with WideValues hooks that supply long sample texts, then
 * measures each memo's text against its padded box at the painter's layout resolution.
 */
#include "MeasuredFont.h"
#include "ReportEngine.h"
#include "ReportPainter.h"
#include "ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace {

// The name is read as Latin-1 and appended to the test data folder. The file's existence is not
// checked here; a missing file is left for the loader to report, as the "no such file.json" case
// expects.
QString dataFile(const char* name) {
    return QStringLiteral(DOVKEL_TEST_DATA_DIR "/") + QString::fromLatin1(name);
}

// Compares names exactly and case-sensitively and returns the first match, or nullptr when no page
// has the name. The pointer refers into t.pages, so it stays usable only while that template is
// alive and its page list is unchanged.
const ReportTemplatePage* findPage(const ReportTemplate& t, const QString& name) {
    for (const ReportTemplatePage& page : t.pages) {
        if (page.name == name) {
            return &page;
        }
    }
    return nullptr;
}

// Unlike findPage, this ignores case, so "FRAME1" also finds an object named "Frame1". It returns
// the first match in object order, or nullptr when there is none.
const ReportItem* findObject(const ReportTemplatePage& page, const QString& name) {
    for (const ReportItem& item : page.objects) {
        if (item.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &item;
        }
    }
    return nullptr;
}

// Only memos count, and their text must equal the argument exactly; a picture or shape with the
// same text does not match.
bool hasMemoText(const ReportTemplatePage& page, const QString& text) {
    return std::any_of(page.objects.begin(), page.objects.end(), [&](const ReportItem& item) {
        return item.kind == ReportItemKind::Memo && item.text == text;
    });
}

// Every test gets its own freshly loaded copy in report, so a test may change it, as the
// wide-values test does with the font family, without affecting the others.
class EnergyReportTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        // When loading fails, the loader's reason is printed with the assertion. The fatal failure
        // stops SetUp, and the test body is then not run.
        const auto loaded = loadEnergyReportTemplate(&error);
        ASSERT_TRUE(loaded.has_value()) << error.toStdString();
        report = *loaded;
    }
    // A page that is missing records a failure and falls back to the first page. Callers always
    // get a reference and the test carries on with a failed expectation instead of dereferencing
    // null.
    const ReportTemplatePage& page(const char* name) const {
        const ReportTemplatePage* found = findPage(report, QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr ? *found : report.pages.front();
    }
    ReportTemplate report;
};

} // namespace

// One small template exercises every object kind, the style chain, per-object overrides and the
// defaults an object gets without a style.
TEST(ReportTemplateLoader, ReadsEveryKindWithStylesAndOverrides) {
    QString error;
    const auto t = loadReportTemplate(dataFile("template_small.json"), &error);
    ASSERT_TRUE(t.has_value()) << error.toStdString();
    EXPECT_EQ(t->name, "Small");
    EXPECT_EQ(t->description, "Two pages of every object kind");
    EXPECT_EQ(t->dataSetName, "Rows");
    ASSERT_EQ(t->pages.size(), 2u);

    const ReportTemplatePage& cover = t->pages[0];
    EXPECT_EQ(cover.name, "Cover");
    EXPECT_TRUE(cover.titlePage);
    // The page size and margins are in millimetres; the margins are given in the order left, top,
    // right, bottom.
    EXPECT_EQ(cover.sizeMm, QSizeF(210, 297));
    EXPECT_EQ(cover.marginsMm, QMarginsF(5, 6, 7, 8));
    ASSERT_EQ(cover.objects.size(), 5u);

    // The style chain body <- amount, then the object's own font size on top.
    const ReportItem& total = cover.objects[0];
    EXPECT_EQ(total.kind, ReportItemKind::Memo);
    EXPECT_EQ(total.name, "Total");
    EXPECT_EQ(total.rectMm, QRectF(10, 20, 30, 5));
    // The memo text keeps the data-field reference, quotes included, exactly as written; nothing
    // is resolved at load time.
    EXPECT_EQ(total.text, "[Rows.\"Sum\"]");
    EXPECT_EQ(total.font.family, "Serif");
    // The point size of 11 is the object's own value, set on top of whatever the amount and body
    // styles give.
    EXPECT_EQ(total.font.pointSize, 11);
    EXPECT_TRUE(total.font.bold);
    EXPECT_FALSE(total.font.italic);
    EXPECT_EQ(total.alignment, Qt::AlignRight | Qt::AlignTop);
    EXPECT_FALSE(total.wordWrap);
    EXPECT_EQ(total.textColor, QColor("#336699"));

    const ReportItem& logo = cover.objects[1];
    EXPECT_EQ(logo.kind, ReportItemKind::Picture);
    EXPECT_EQ(logo.picturePath, ":/reports/header.svg");
    // A picture can be loaded as hidden; visible is false here and true for the detail object
    // below.
    EXPECT_FALSE(logo.visible);

    EXPECT_EQ(cover.objects[2].kind, ReportItemKind::Line);
    EXPECT_EQ(cover.objects[2].penWidthMm, 0.3);
    EXPECT_EQ(cover.objects[2].penColor, QColor("gray"));
    EXPECT_EQ(cover.objects[3].kind, ReportItemKind::Frame);
    EXPECT_EQ(cover.objects[4].kind, ReportItemKind::Shape);
    EXPECT_EQ(cover.objects[4].fillColor, QColor("#e0e0e0"));

    // Without a style an object keeps the defaults of ReportItem.
    const ReportTemplatePage& detail = t->pages[1];
    EXPECT_FALSE(detail.titlePage);
    ASSERT_EQ(detail.objects.size(), 1u);
    EXPECT_EQ(detail.objects[0].alignment, Qt::AlignLeft | Qt::AlignTop);
    // Compares with a default-constructed ReportFont, so the test keeps passing if that default
    // changes.
    EXPECT_EQ(detail.objects[0].font.pointSize, ReportFont{}.pointSize);
    EXPECT_TRUE(detail.objects[0].visible);
}

// Each case pairs a broken file with a fragment that the error text must contain, so a file
// refused for the wrong reason still fails.
TEST(ReportTemplateLoader, MalformedTemplatesAreRefusedWithTheReason) {
    struct Case {
        const char* file;
        const char* reason; // part of the error text
    };
    const std::vector<Case> cases{
        {"broken_json.json", "not JSON at offset"},
        {"unknown_kind.json", "unknown object kind \"barcode\""},
        {"no_page_size.json", "page \"Page1\" has no size"},
        {"unknown_key.json", "unknown key \"txt\""},
        {"unknown_style.json", "unknown style \"bdy\""},
        {"circular_styles.json", "circle"},
        {"bad_rect.json", "rect must be a list of four numbers"},
        {"bad_color.json", "not a colour"},
        {"bad_alignment.json", "unknown alignment \"middle\""},
        {"no_pages.json", "no pages"},
        {"no_data_set.json", "dataSet must be a text"},
        {"no such file.json", "no such file.json"},
    };
    for (const Case& c : cases) {
        QString error;
        // EXPECT rather than ASSERT lets every case run and report, and the file name tags each
        // failure.
        EXPECT_FALSE(loadReportTemplate(dataFile(c.file), &error).has_value()) << c.file;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason)))
            << c.file << ": " << error.toStdString();
    }
    // The error text names where in the template the fault is.
    QString error;
    // The return value is ignored; only the error text is examined for the page name and object
    // position of the fault.
    loadReportTemplate(dataFile("unknown_kind.json"), &error);
    EXPECT_TRUE(error.contains("page \"Page1\", object 1")) << error.toStdString();
    // A page named with '%' is named as it is.
    QFile file(dataFile("unknown_kind.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Renames the page to one containing an arg-style placeholder. The error must quote the name
    // literally, not with the placeholder replaced by another value.
    const QByteArray named = file.readAll().replace("\"Page1\"", "\"Page %1\"");
    error.clear();
    // parseReportTemplate takes the JSON bytes directly, so the altered text needs no file on
    // disk.
    EXPECT_FALSE(parseReportTemplate(named, &error).has_value());
    EXPECT_TRUE(error.contains("page \"Page %1\", object 1")) << error.toStdString();
}

// 215.9 by 279.4 mm is 8.5 by 11 inches at 25.4 mm per inch, which is US Letter.
TEST_F(EnergyReportTemplate, FiveUsLetterPagesWithTenMillimetreMargins) {
    EXPECT_EQ(report.name, "Report");
    EXPECT_EQ(report.description, "Standard Report");
    EXPECT_EQ(report.dataSetName, "ArrayDS");
    ASSERT_EQ(report.pages.size(), 5u);
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        const ReportTemplatePage& p = report.pages[i];
        // Pages are expected in order and named Page1 to Page5, the index plus one.
        EXPECT_EQ(p.name, QStringLiteral("Page%1").arg(i + 1));
        EXPECT_EQ(p.sizeMm, QSizeF(215.9, 279.4)) << p.name.toStdString();
        EXPECT_EQ(p.marginsMm, QMarginsF(10, 10, 10, 10)) << p.name.toStdString();
        // Only the first page, index 0, is a title page.
        EXPECT_EQ(p.titlePage, i == 0) << p.name.toStdString();
    }
}

// Lists every object the table expects by page, name and kind. Lookups go through findObject, so
// case is ignored.
TEST_F(EnergyReportTemplate, EveryObjectTheProgramFindsByNameIsThere) {
    struct Case {
        const char* page;
        const char* name;
        ReportItemKind kind;
    };
    using K = ReportItemKind;
    const std::vector<Case> cases{
        {"Page1", "Company_Info_Field", K::Memo},
        {"Page1", "Company_Logo_Field", K::Picture},
        {"Page1", "To_Field", K::Memo},
        {"Page1", "Customer_Info_Field", K::Memo},
        {"Page1", "PrepBy_Info_Field", K::Memo},
        {"Page1", "Project_Name_Field", K::Memo},
        {"Page1", "Summary_Page_Utility_Label", K::Memo},
        {"Page1", "Summary_Page_Base_Rate_Label", K::Memo},
        {"Page1", "Summary_Page_Present_System_Label", K::Memo},
        {"Page1", "Summary_Page_Drive_System_Label", K::Memo},
        {"Page1", "Summary_Page_Energy_Saved_Label", K::Memo},
        {"Page1", "Summary_Page_Present_System_Co2_Label", K::Memo},
        {"Page1", "Summary_Page_Drive_System_Co2_Label", K::Memo},
        {"Page1", "Summary_Page_Energy_Saved_Co2_Label", K::Memo},
        {"Page1", "Summary_Page_Energy_Saved_Per_Year_Label", K::Memo},
        {"Page1", "Summary_Page_Simple_Payback_Label", K::Memo},
        {"Page1", "fpvSummary_PaybackPerYear", K::Picture},
        {"Page1", "Co2Label", K::Memo},
        {"Page1", "WeightLabel", K::Memo},
        {"Page2", "Co2Label", K::Memo},
        {"Page2", "WeightLabel", K::Memo},
        {"Page2", "FRAME1", K::Frame},
        {"Page2", "Shape2", K::Shape},
        {"Page3", "ENERGY_PICTURE1", K::Picture},
        {"Page3", "ENERGY_PICTURE2", K::Picture},
        {"Page4", "ENERGY_PICTURE3", K::Picture},
        {"Page4", "ENERGY_PICTURE4", K::Picture},
        {"Page5", "ENERGY_PICTURE5", K::Picture},
        {"Page5", "ENERGY_PICTURE6", K::Picture},
    };
    for (const Case& c : cases) {
        const ReportItem* item = findObject(page(c.page), QString::fromLatin1(c.name));
        // ASSERT stops the test at the first missing object, which keeps the kind check from
        // dereferencing null.
        ASSERT_NE(item, nullptr) << c.page << " " << c.name;
        EXPECT_EQ(item->kind, c.kind) << c.page << " " << c.name;
    }
    // Pictures the program loads start empty; it fills them per run.
    for (const char* name : {"Company_Logo_Field", "fpvSummary_PaybackPerYear"}) {
        // Both names were already asserted present on Page1 by the loop above, so the dereference
        // cannot meet null.
        EXPECT_TRUE(findObject(page("Page1"), QString::fromLatin1(name))->picturePath.isEmpty());
    }
}

// Names are lowercased before insertion, which matches the case-blind lookup of findObject. Empty
// names are skipped, so any number of unnamed objects may share a page.
TEST_F(EnergyReportTemplate, NamesAreUniqueOnEachPage) {
    for (const ReportTemplatePage& p : report.pages) {
        std::set<QString> names;
        for (const ReportItem& item : p.objects) {
            if (!item.name.isEmpty()) {
                // insert returns false in second for a name already seen, which flags the
                // duplicate.
                EXPECT_TRUE(names.insert(item.name.toLower()).second)
                    << p.name.toStdString() << " " << item.name.toStdString();
            }
        }
    }
}

// What a reader of the report sees: each value beside its caption, left to right on one
// line, the columns of a table under their headings, and every page closing with the same
// footer. A caption missing, misspelt or standing beside the wrong value fails here.
namespace {

// The memos with the text, or with the object name when the key starts with '='.
std::vector<const ReportItem*> memosOf(const ReportTemplatePage& page, const QString& key) {
    // A key such as "=To_Field" matches the memo named To_Field, ignoring case, after the '=' is
    // dropped. A plain key must equal the memo text exactly, including any line breaks or trailing
    // space.
    std::vector<const ReportItem*> found;
    for (const ReportItem& item : page.objects) {
        if (item.kind == ReportItemKind::Memo &&
            (key.startsWith(u'=') ? item.name.compare(key.mid(1), Qt::CaseInsensitive) == 0
                                  : item.text == key)) {
            found.push_back(&item);
        }
    }
    return found;
}

// The first such memo.
const ReportItem* findMemo(const ReportTemplatePage& page, const QString& key) {
    // "First" means first in the page's object order, not leftmost or topmost. It returns nullptr
    // when no memo matches.
    const std::vector<const ReportItem*> found = memosOf(page, key);
    return found.empty() ? nullptr : found.front();
}

// field("Field_Flow100") gives [ArrayDS."Field_Flow100"], the text a memo bound to that data field
// carries.
QString field(const char* name) {
    return QStringLiteral("[ArrayDS.\"") + QLatin1String(name) + QStringLiteral("\"]");
}

// The memos stand on one line (their tops within half a millimetre), in this order from
// left to right without overlapping. A caption used on several lines ("Total") is taken on
// the line of the first memo that is found once.
::testing::AssertionResult readsAsOneLine(const ReportTemplatePage& page, const QStringList& keys) {
    // The line's height comes from the first key that matches exactly one memo. For {"Estimated
    // Savings:", "Total"}, "Total" matches several memos, so the caption sets the top.
    std::optional<double> top;
    for (const QString& key : keys) {
        const std::vector<const ReportItem*> found = memosOf(page, key);
        if (found.size() == 1) {
            top = found.front()->rectMm.top();
            break;
        }
    }
    // When every key is ambiguous or missing, there is no line to measure against and the check
    // fails at once.
    if (!top) {
        return ::testing::AssertionFailure() << "no memo of the line is found once";
    }
    // Greedy pass: for each key in turn, take the leftmost matching memo whose top is within 0.5
    // mm of the line and whose left edge is at or past the previous memo's right edge. This makes
    // the order left to right and forbids overlap in one step.
    const ReportItem* previous = nullptr;
    for (const QString& key : keys) {
        // The leftmost memo of the key on the line, after the one before.
        const ReportItem* item = nullptr;
        for (const ReportItem* candidate : memosOf(page, key)) {
            const QRectF box = candidate->rectMm;
            // The 0.01 mm allowance lets boxes that touch count as side by side despite rounding
            // in the millimetre values.
            if (std::abs(box.top() - *top) <= 0.5 &&
                (previous == nullptr || box.left() >= previous->rectMm.right() - 0.01) &&
                (item == nullptr || box.left() < item->rectMm.left())) {
                item = candidate;
            }
        }
        // The message names the first key with no memo on the line to the right of the one before.
        if (item == nullptr) {
            return ::testing::AssertionFailure()
                   << "no memo " << key.toStdString() << " on the line, to the right";
        }
        // The chosen memo, not the first match, becomes the left bound for the next key. A
        // repeated caption further along the line can then still be found.
        previous = item;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// Each entry lists a page and the captions and values that must read left to right on one line.
// Keys starting with '=' name memos; the rest are memo texts.
TEST_F(EnergyReportTemplate, EachValueStandsBesideItsCaption) {
    // Turns a braced list of QStrings into the QStringList that readsAsOneLine takes.
    const auto line = [](std::initializer_list<QString> keys) { return QStringList(keys); };
    const std::vector<std::pair<const char*, QStringList>> lines{
        {"Page1", line({"Energy Savings Estimation", "Date:", "[Date]"})},
        {"Page1", line({"To:", "=Customer_Info_Field", "Prepared by:", "=PrepBy_Info_Field"})},
        {"Page1", line({"Project:", "=Project_Name_Field"})},
        {"Page1", line({"Utility:", "=Summary_Page_Utility_Label"})},
        {"Page1", line({"Cost per kWh:", "=Summary_Page_Base_Rate_Label"})},
        {"Page1", line({"Estimated Energy Savings"})},
        {"Page1", line({"System", "Energy Usage"})},
        {"Page1", line({"Present System:", "=Summary_Page_Present_System_Label"})},
        {"Page1", line({"Drive System:", "=Summary_Page_Drive_System_Label"})},
        {"Page1", line({"Energy Saved:", "=Summary_Page_Energy_Saved_Label"})},
        {"Page1", line({"Estimated Carbon Dioxide Emissions"})},
        {"Page1", line({"System", "Carbon Footprint"})},
        {"Page1", line({"Present System:", "=Summary_Page_Present_System_Co2_Label"})},
        {"Page1", line({"Drive System:", "=Summary_Page_Drive_System_Co2_Label"})},
        {"Page1", line({"Carbon Dioxide Savings:", "=Summary_Page_Energy_Saved_Co2_Label"})},
        {"Page1", line({"Estimated Savings:", "Total"})},
        {"Page1", line({"Energy Saved/Year:", "=Summary_Page_Energy_Saved_Per_Year_Label"})},
        {"Page1", line({"Estimated Payback Time/ROI:", "=Summary_Page_Simple_Payback_Label"})},
        {"Page2", line({field("Application_Name")})},
        {"Page2", line({"System Data", field("Application_Field01")})},
        {"Page2", line({"System Identification:", field("System_ID01"), "Motor Data"})},
        {"Page2", line({"Type:", field("System_ID02"), "Power:", field("Field_MotorData02")})},
        {"Page2",
         line({"Flow Control:", field("System_ID03"), "Efficiency:", field("Field_MotorData04")})},
        {"Page2", line({"Utility", "Drive Data"})},
        {"Page2", line({"Cost per kWh:", field("Field_UtilityData01"),
                        "Drive Cost:", field("Field_DriveData01")})},
        {"Page2", line({"Alternate Rate:", field("Field_UtilityData02"),
                        "Install Cost:", field("Field_DriveData02")})},
        {"Page2", line({"Utility Incentive:", field("Field_UtilityData04"),
                        "# Systems:", field("Field_DriveData04")})},
        {"Page2", line({"Operation", "Duty Cycle Information"})},
        {"Page2", line({field("Field_OPR_LABEL1"), field("Field_Operation01"), "Flow (%)",
                        "Time (%)", "Time (Hours)"})},
        {"Page2", line({field("Field_OPR_LABEL2"), field("Field_Operation02")})},
        {"Page2", line({field("Field_OPR_LABEL3"), field("Field_Operation03")})},
        {"Page2", line({field("Field_TOTHOURS_LABEL"), field("Field_TotalHours")})},
        {"Page2", line({"Estimated Carbon Dioxide Emissions"})},
        {"Page2", line({"System", "Carbon Footprint\nSingle", "Carbon Footprint\nTotal"})},
        {"Page2",
         line({"Present System:", field("Field_Single_CFP01"), field("Field_Total_CFP01")})},
        {"Page2", line({"Drive System:", field("Field_Single_CFP02"), field("Field_Total_CFP02")})},
        {"Page2", line({"Savings:", field("Field_Single_CFP03"), field("Field_Total_CFP03")})},
        {"Page2", line({"Payback Analysis"})},
        {"Page2", line({"Year 1", "Year 2", "Year 3", "Year 4", "Year 5", "Total"})},
        {"Page2", line({"Equipment Cost:", field("Field_TotalPaybackY101"),
                        field("Field_TotalPaybackYT01")})},
        {"Page2", line({"Installation Cost:", field("Field_TotalPaybackY102"),
                        field("Field_TotalPaybackYT02")})},
        {"Page2",
         line({"Utility Rebate:", field("Field_TotalPaybackY103"), field("Field_TotalPaybackY203"),
               field("Field_TotalPaybackY303"), field("Field_TotalPaybackY403"),
               field("Field_TotalPaybackY503"), field("Field_TotalPaybackYT03")})},
        {"Page2",
         line({"Energy Saved:", field("Field_TotalPaybackY104"), field("Field_TotalPaybackY204"),
               field("Field_TotalPaybackY304"), field("Field_TotalPaybackY404"),
               field("Field_TotalPaybackY504"), field("Field_TotalPaybackYT04")})},
        {"Page2",
         line({"Total:", field("Field_TotalPaybackTotal01"), field("Field_TotalPaybackTotal02"),
               field("Field_TotalPaybackTotal03"), field("Field_TotalPaybackTotal04"),
               field("Field_TotalPaybackTotal05"), field("Field_TotalPaybackTTotal01")})},
        {"Page2", line({"Estimated Energy Savings"})},
        {"Page2",
         line({"Operating Info:", "Single", "Total", "Estimated Savings:", "Single", "Total"})},
        {"Page2", line({"Operating Hours:", field("Field_Savings01"), field("Field_SavingsTotal01"),
                        "Energy Saved/Year:", field("Field_EstimationSingle01"),
                        field("Field_EstimationTotal01")})},
        {"Page2", line({"Present System:", field("Field_Savings02"), field("Field_SavingsTotal02"),
                        "Demand Savings/Year:", field("Field_EstimationSingle02"),
                        field("Field_EstimationTotal02")})},
        {"Page2", line({"Drive System:", field("Field_Savings03"), field("Field_SavingsTotal03")})},
        {"Page2", line({"Yearly Savings:", field("Field_EstimationSingle03"),
                        field("Field_EstimationTotal03")})},
        {"Page2",
         line({"Energy Saved:", field("Field_SavingsTotal"), field("Field_SavingsTotalTotal")})},
        {"Page2", line({"Estimated Payback Time:", field("Field_SimplePaybackTime")})},
        {"Page3", line({field("Application_Name4")})},
        {"Page4", line({field("Application_Name5")})},
        {"Page5", line({field("Application_Name6")})},
    };
    // Every line is checked even after a failure, and the failure shows the page and the keys
    // joined by " | ".
    for (const auto& [name, keys] : lines) {
        EXPECT_TRUE(readsAsOneLine(page(name), keys))
            << name << ": " << keys.join(" | ").toStdString();
    }
    // Each chart page must also carry a memo whose text is exactly "Chart(s)".
    for (const char* chartPage : {"Page3", "Page4", "Page5"}) {
        EXPECT_TRUE(hasMemoText(page(chartPage), QStringLiteral("Chart(s)"))) << chartPage;
    }
}

// Values must share the left edge of their column heading exactly; the check uses
// EXPECT_DOUBLE_EQ, not a tolerance.
TEST_F(EnergyReportTemplate, TableColumnsStandUnderTheirHeadings) {
    const ReportTemplatePage& data = page("Page2");
    // A missing memo records a failure and returns -1. The comparison that follows then fails as
    // well instead of crashing.
    const auto left = [&data](const QString& key) {
        const ReportItem* item = findMemo(data, key);
        EXPECT_NE(item, nullptr) << key.toStdString();
        return item != nullptr ? item->rectMm.left() : -1.0;
    };
    const auto top = [&data](const QString& key) {
        const ReportItem* item = findMemo(data, key);
        EXPECT_NE(item, nullptr) << key.toStdString();
        return item != nullptr ? item->rectMm.top() : -1.0;
    };
    // Payback: the years and the total, each row's value under its heading.
    for (int row = 1; row <= 4; ++row) {
        for (int year = 1; year <= 5; ++year) {
            // Rows 1 and 2, the equipment and installation costs, have only a year 1 value, so
            // years 2 to 5 are skipped for them.
            if (row <= 2 && year > 1) {
                continue; // costs fall in year 1 alone
            }
            // The year comes first, then the row as two digits. Year 3 and row 4 give
            // Field_TotalPaybackY304.
            const QString value = QStringLiteral("[ArrayDS.\"Field_TotalPaybackY%1%2\"]")
                                      .arg(year)
                                      .arg(row, 2, 10, QLatin1Char('0'));
            EXPECT_DOUBLE_EQ(left(value), left(QStringLiteral("Year %1").arg(year)))
                << value.toStdString();
        }
        // The row's total field: row 4 gives Field_TotalPaybackYT04, compared with the "Total"
        // heading.
        const QString total = QStringLiteral("[ArrayDS.\"Field_TotalPaybackYT%1\"]")
                                  .arg(row, 2, 10, QLatin1Char('0'));
        // findMemo takes the first memo with the text "Total" in object order, so that is the
        // heading this column is measured against.
        EXPECT_DOUBLE_EQ(left(total), left(QStringLiteral("Total"))) << total.toStdString();
    }
    // Duty cycle: ten rows from 100 % down to 10 %, three columns under their headings.
    double above = top(QStringLiteral("Flow (%)"));
    // The flow goes 100, 90, down to 10, which gives ten rows.
    for (int flow = 100; flow >= 10; flow -= 10) {
        // Builds the cell key from a column name and the flow: Field_TimeHFlow with flow 30 gives
        // [ArrayDS."Field_TimeHFlow30"].
        const auto cell = [flow](const char* column) {
            return QStringLiteral("[ArrayDS.\"") + QLatin1String(column) + QString::number(flow) +
                   QStringLiteral("\"]");
        };
        EXPECT_DOUBLE_EQ(left(cell("Field_Flow")), left(QStringLiteral("Flow (%)"))) << flow;
        EXPECT_DOUBLE_EQ(left(cell("Field_TimeFlow")), left(QStringLiteral("Time (%)"))) << flow;
        EXPECT_DOUBLE_EQ(left(cell("Field_TimeHFlow")), left(QStringLiteral("Time (Hours)")))
            << flow;
        EXPECT_TRUE(readsAsOneLine(
            data, {cell("Field_Flow"), cell("Field_TimeFlow"), cell("Field_TimeHFlow")}))
            << flow;
        // The comparison is strict, so two rows at the same height fail.
        EXPECT_GT(top(cell("Field_Flow")), above) << flow;
        above = top(cell("Field_Flow"));
    }
}

// Every page must carry the disclaimer, and below it the maker and the page number on one line,
// with no other memo lower down.
TEST_F(EnergyReportTemplate, EveryPageClosesWithTheDisclaimerMakerAndPageNumber) {
    const QString disclaimer = QStringLiteral(
        "This Energy Estimation is based on available data, Dovrel assumes no responsibility "
        "for the accuracy of the supplied data on this report.");
    const QString maker = QStringLiteral("Dovrel Electric Corp. Kelvora");
    // The trailing space is part of the expected text, because memosOf compares texts exactly.
    const QString pageOf = QStringLiteral("Page [Page#] of [TotalPages#] ");
    for (const ReportTemplatePage& p : report.pages) {
        const ReportItem* said = findMemo(p, disclaimer);
        ASSERT_NE(said, nullptr) << p.name.toStdString();
        EXPECT_TRUE(readsAsOneLine(p, {maker, pageOf})) << p.name.toStdString();
        const ReportItem* last = findMemo(p, maker);
        ASSERT_NE(last, nullptr);
        // The maker line may start exactly at the disclaimer's bottom, but not above it.
        EXPECT_GE(last->rectMm.top(), said->rectMm.bottom()) << p.name.toStdString();
        // Nothing else stands below the disclaimer's top.
        for (const ReportItem& item : p.objects) {
            // The disclaimer is excluded by address, the footer memos by text; every other memo
            // must end above the disclaimer's top, within 0.01 mm. Only memos are checked.
            if (item.kind == ReportItemKind::Memo && &item != said && item.text != maker &&
                item.text != pageOf) {
                EXPECT_LE(item.rectMm.bottom(), said->rectMm.top() + 0.01)
                    << p.name.toStdString() << ": " << item.text.toStdString();
            }
        }
    }
}

TEST_F(EnergyReportTemplate, EverythingLiesInsideTheMarginsAndNoMemosOverlap) {
    for (const ReportTemplatePage& p : report.pages) {
        // The printable area runs from the top-left margin corner to the page size minus the right
        // and bottom margins, all in millimetres.
        const QRectF printable(QPointF(p.marginsMm.left(), p.marginsMm.top()),
                               QPointF(p.sizeMm.width() - p.marginsMm.right(),
                                       p.sizeMm.height() - p.marginsMm.bottom()));
        constexpr double Tolerance = 1e-6;
        // Every object, whatever its kind, must lie inside the margins.
        for (const ReportItem& item : p.objects) {
            const QRectF r = item.rectMm;
            EXPECT_TRUE(r.left() >= printable.left() - Tolerance &&
                        r.top() >= printable.top() - Tolerance &&
                        r.right() <= printable.right() + Tolerance &&
                        r.bottom() <= printable.bottom() + Tolerance)
                << p.name.toStdString() << " " << item.name.toStdString() << " "
                << item.text.toStdString();
        }
        // Each unordered pair of objects is visited once, since j starts after i.
        for (std::size_t i = 0; i < p.objects.size(); ++i) {
            for (std::size_t j = i + 1; j < p.objects.size(); ++j) {
                const ReportItem& a = p.objects[i];
                const ReportItem& b = p.objects[j];
                // Frames, shapes and pictures may sit behind or across memos; only two memos may
                // not overlap.
                if (a.kind != ReportItemKind::Memo || b.kind != ReportItemKind::Memo) {
                    continue;
                }
                // Boxes that merely touch give an intersection of zero width or height, which the
                // tolerance lets pass.
                const QRectF overlap = a.rectMm.intersected(b.rectMm);
                EXPECT_FALSE(overlap.width() > Tolerance && overlap.height() > Tolerance)
                    << p.name.toStdString() << ": \"" << a.text.toStdString() << "\" "
                    << a.name.toStdString() << " and \"" << b.text.toStdString() << "\" "
                    << b.name.toStdString();
            }
        }
    }
}

// Only pictures with a path set at load time are checked; those with an empty path are filled per
// run. QFile::exists also resolves Qt resource paths starting with ":/".
TEST_F(EnergyReportTemplate, FixedArtworkIsCompiledInAndDraws) {
    int pictures = 0;
    for (const ReportTemplatePage& p : report.pages) {
        for (const ReportItem& item : p.objects) {
            if (item.kind == ReportItemKind::Picture && !item.picturePath.isEmpty()) {
                ++pictures;
                // The file must also render as a valid SVG, not just exist.
                EXPECT_TRUE(QFile::exists(item.picturePath)) << item.picturePath.toStdString();
                EXPECT_TRUE(QSvgRenderer(item.picturePath).isValid())
                    << item.picturePath.toStdString();
            }
        }
    }
    // A header on every page and the carbon dioxide picture of the summary page.
    EXPECT_EQ(pictures, 6);
}

TEST_F(EnergyReportTemplate, ChartPagesAskForTheSystemBeforeTheirPictures) {
    // The first value of a record loads its system and writes its chart pictures, so a
    // chart page must ask for its title before the hook looks for the picture files.
    for (const char* name : {"Page3", "Page4", "Page5"}) {
        const auto& objects = page(name).objects;
        // A value is any object whose text contains "[ArrayDS.", ignoring case. The two searches
        // compare positions in the page's object order, not positions on paper.
        const auto firstValue = std::find_if(objects.begin(), objects.end(), [](const auto& o) {
            return o.text.contains("[ArrayDS.", Qt::CaseInsensitive);
        });
        const auto firstChart = std::find_if(objects.begin(), objects.end(), [](const auto& o) {
            return o.name.startsWith("ENERGY_PICTURE", Qt::CaseInsensitive);
        });
        // A chart page with no data value at all fails here.
        ASSERT_NE(firstValue, objects.end()) << name;
        EXPECT_LT(firstValue - objects.begin(), firstChart - objects.begin()) << name;
    }
}

namespace {

// The widest texts a real project gives each memo: long names and addresses, seven-digit
// amounts with a sign, energy without the MWh scaling, every customer line filled.
class WideValues : public ReportHooks {
public:
    // Nothing to reset: the samples do not depend on a position in the data.
    void rewound() override {}
    // Reports the end of data for every record number above zero.
    bool endOfData(int recordNumber) override { return recordNumber > 0; }
    // Names are lowercased and tried against the prefixes in order; the first match wins, so
    // longer prefixes must come before shorter ones they begin with. "Field_SavingsTotal01"
    // matches "field_savingstotal01" before "field_savings" can. "Field_TotalPaybackY304" reaches
    // only the catch-all "field_" and gets "$ -1,234,567".
    QString value(const QString& name, int) override {
        const QString n = name.toLower();
        const std::vector<std::pair<const char*, const char*>> byPrefix{
            {"application_field01", "Cooling Tower System"},
            {"application_name", "Cooling tower fan, north building, line 2 ext"},
            {"system_id01", "Cooling tower fan, north building, line 2 ext"},
            {"system_id02", "Cooling Tower System"},
            {"system_id03", "Across the Line (Two Speed)"},
            {"field_utilitydata04", "$ 1,000 per system; One-time"},
            {"field_utilitydata", "$ 0.12345"},
            {"field_motordata02", "1,250.5 HP"},
            {"field_motordata04", "95.4 %"},
            {"field_drivedata04", "999"},
            {"field_drivedata", "$ 1,234,567"},
            {"field_opr_label1", "Hours per Year of Operation:"},
            {"field_opr_label2", "Days per Week of Operation:"},
            {"field_opr_label3", "Weeks per Year of Operation:"},
            {"field_operation", "8,760 Hours"},
            {"field_tothours_label", "Total Hours:"},
            {"field_totalhours", "8,760 Hours/Year"},
            {"field_timehflow", "8,760"},
            {"field_timeflow", "100 %"},
            {"field_flow", "100 %"},
            {"field_single_cfp", "12,345.67 Ton(s)"},
            {"field_total_cfp", "12,345.67 Ton(s)"},
            {"field_savings01", "8,760 Hrs"},
            {"field_savingstotal01", "875,124 Hrs"},
            {"field_savings", "12,345,678 kWh"},
            {"field_simplepaybacktime", "Immediately"},
            {"field_", "$ -1,234,567"},
        };
        for (const auto& [prefix, text] : byPrefix) {
            if (n.startsWith(QLatin1String(prefix))) {
                return QString::fromUtf8(text);
            }
        }
        // A name matching no prefix records a non-fatal failure and gets an empty text, so the
        // layout check still runs.
        ADD_FAILURE() << "no sample for " << name.toStdString();
        return {};
    }
    // Memos filled at print time get their sample by exact lowercase name. Summary names are then
    // overridden by rule.
    void beforePrint(Object& object) override {
        ReportItem& item = object.item;
        const QString n = item.name.toLower();
        const std::vector<std::pair<const char*, const char*>> memos{
            {"company_info_field", "Dovrel Drives Sales Office, Midwest Region\n1200 Industrial "
                                   "Parkway, Suite 400\nSpringfield, IL 62704\nPhone (217) "
                                   "555-0142"},
            {"customer_info_field", "Riverside Water Authority\nAttn: Patricia Morgan-Hughes\n455 "
                                    "River Road, Building 7\nRiverside, CA 92501\n(951) "
                                    "555-0199\npmorgan@riverside-water.example"},
            {"prepby_info_field", "Jordan Smith\nApplication Engineer\n(217) 555-0143\n"
                                  "jordan.smith@dovrel.example"},
            {"project_name_field", "Pump and fan retrofit, Riverside treatment plant"},
            {"summary_page_utility_label", "Riverside Public Utilities Department"},
            {"summary_page_base_rate_label", "$ 0.12345"},
            {"summary_page_simple_payback_label", "Immediately"},
            {"summary_page_energy_saved_per_year_label", "$ -12,345,678"},
            {"co2label", "Carbon Dioxide (CO2) savings estimation based on electricity produced "
                         "from Municipal waste incineration with heat recovery at 1.234 of "
                         "CO2/Lbs"},
            {"weightlabel", "Weight Units: English"},
        };
        for (const auto& [name, text] : memos) {
            if (n == QLatin1String(name)) {
                item.text = QString::fromUtf8(text);
            }
        }
        // The co2 test comes first, so "summary_page_present_system_co2_label" gets tonnes,
        // although its name also contains "system".
        if (n.startsWith("summary_page_") && n.contains("co2")) {
            item.text = "123,456.78 Ton(s)";
        } else if (n.startsWith("summary_page_") && n.contains("system")) {
            item.text = "123,456,789 kWh";
        } else if (n == "summary_page_energy_saved_label") {
            item.text = "123,456,789 kWh";
        }
        // A picture left empty by the template gets the test SVG, so every picture has something
        // to draw. Pictures that already have a path keep it.
        if (item.kind == ReportItemKind::Picture && item.picturePath.isEmpty()) {
            item.picturePath = QStringLiteral(DOVKEL_TEST_DATA_DIR "/chart_stand_in.svg");
        }
    }
    // The run is never cancelled, whatever progress is reported.
    bool keepGoing(int, int) override { return true; }
};

// One layout resolution for measuring: 25.4 mm maps to 1200 units, so 10 mm is about 472.4 units.
constexpr double LayoutDpi = 1200;
double units(double mm) {
    return mm / 25.4 * LayoutDpi;
}

} // namespace

// Every memo's text, as prepared with the wide samples, must fit inside its box less the padding,
// both across and down.
TEST_F(EnergyReportTemplate, WideValuesStayInsideTheirBoxes) {
    // Measured in the family the layout was made with, whatever fonts the machine has.
    ASSERT_TRUE(reporttest::measuredFontLoaded());
    // Every object gets the test's measured font family, so the results do not depend on the fonts
    // installed on the machine.
    for (ReportTemplatePage& p : report.pages) {
        for (ReportItem& item : p.objects) {
            item.font.family = reporttest::MeasuredFamily;
        }
    }
    WideValues hooks;
    const auto prepared = ReportEngine(report).prepare(hooks, QDate(2026, 12, 31));
    ASSERT_TRUE(prepared.has_value());
    // Five pages means the single record produced one page for each template page.
    ASSERT_EQ(prepared->pages.size(), 5u);
    for (const PreparedPage& page : prepared->pages) {
        for (const ReportItem& item : page.items) {
            // Pictures, lines, frames, shapes and memos that ended up empty have no text to
            // measure.
            if (item.kind != ReportItemKind::Memo || item.text.isEmpty()) {
                continue;
            }
            // Measured as the painter lays text out: at one resolution, inside the padding.
            const double padding = units(ReportLayout::memoPaddingMm);
            // The box is converted to layout units, then shrunk by the padding on all four sides,
            // as the painter draws text.
            const QRectF box = QRectF(units(item.rectMm.x()), units(item.rectMm.y()),
                                      units(item.rectMm.width()), units(item.rectMm.height()))
                                   .adjusted(padding, padding, -padding, -padding);
            // The memo's alignment, plus word wrap when set, gives the same flags the painter lays
            // the text out with.
            const int flags = int(item.alignment) | (item.wordWrap ? Qt::TextWordWrap : 0);
            // boundingRect returns the size the text needs within the box. With wrapping, a word
            // too long for the width can still make it wider than the box.
            const QRectF needed = QFontMetricsF(ReportLayout::font(item.font, LayoutDpi))
                                      .boundingRect(box, flags, item.text);
            // 0.05 mm, about 2.4 units at 1200 dpi, absorbs rounding in the font metrics.
            const double slack = units(0.05);
            EXPECT_LE(needed.width(), box.width() + slack)
                << page.templatePage.toStdString() << ": " << item.text.toStdString();
            EXPECT_LE(needed.height(), box.height() + slack)
                << page.templatePage.toStdString() << ": " << item.text.toStdString();
        }
    }

    // DOVKEL_REPORT_PAGES=folder keeps the pages as pictures, to look at the layout.
    const QString folder = qEnvironmentVariable("DOVKEL_REPORT_PAGES");
    // Without the variable, no files are written and the test only measures.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        ReportPainter painter;
        // At 110 dpi a Letter page of 215.9 by 279.4 mm becomes 935 by 1210 pixels.
        constexpr double Dpi = 110;
        for (std::size_t i = 0; i < prepared->pages.size(); ++i) {
            const PreparedPage& page = prepared->pages[i];
            QImage image(int(page.sizeMm.width() / 25.4 * Dpi),
                         int(page.sizeMm.height() / 25.4 * Dpi), QImage::Format_RGB32);
            // The image starts white, so unpainted areas show as white paper.
            image.fill(Qt::white);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            painter.paintPage(p, page, Dpi);
            // The painter is ended before saving, so everything drawn is in the image when it is
            // written.
            p.end();
            // Files are numbered from 1, as wide-page1.png to wide-page5.png.
            EXPECT_TRUE(image.save(QStringLiteral("%1/wide-page%2.png").arg(folder).arg(i + 1)));
        }
    }
}
