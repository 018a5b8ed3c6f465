/*
 * Reads project-file text through ReadFixture, either from fixture files or from texts built on
 * currentHeader(), and judges each read by its result, its messages, the loaded system count and
 * the setup values passed on. When a text has no item end, it also judges the scratch system,
 * which still holds the item. A ReadFixture made without switches serves as the standard variant
 * here, and allSwitchesOn() makes every key applied as well as checked. The cases cover key
 * limits, error labels with their line numbers, section trimming, item and key counts, paths that
 * are no regular file, and layouts that fail without a message.
 */
#include "NamedPipe.h"
#include "ProjectFileTestSupport.h"

using namespace pftest;

namespace {

QByteArray item(const QByteArray& keyLines) {
    return currentHeader() + "[SYSTEM ITEM START]\r\n" + keyLines + "[SYSTEM ITEM END]\r\n\r\n";
}

// Forty valid key lines, one for each key.
const QByteArray kEveryKey = "APP=Fan\r\nATP=0\r\nASC=0\r\nASD=0\r\nBYR=0\r\nCAT=X1\r\nINC=0\r\n"
                             "DME=0.5\r\nSPR=3000\r\nPRS=0,0,0,0,0,0,0,0,0,0;\r\nMHR=10.0\r\n"
                             "FTC=100,90,80,70,60,50,40,30,20,10;\r\nFPL=,,,,,,,,,;\r\n"
                             "DTC=1,2,9,17,24,17,13,11,6,0;\r\nFLW=1\r\nCHU=0\r\nMEF=95.0\r\n"
                             "MEL=1\r\nMFL=10.0\r\nMNR=1\r\nMHP=10.0\r\nMPR=100\r\nMRM=1750\r\n"
                             "MVL=1\r\nNSY=1\r\nDPW=7\r\nHPD=24\r\nHPY=8760\r\nHSL=0\r\nWPY=52\r\n"
                             "ART=0.050\r\nDCH=1.00\r\nDMR=1.00\r\nURB=1.0\r\nURI=1\r\nUMR=1.0\r\n"
                             "UMI=1\r\nURP=0\r\nUNM=Power Co\r\nURT=0.100\r\n";

} // namespace

// Each fixture must fail in both Check and Load with one message naming its label and line. It
// must also leave systemCount at 0 and settings.taken empty, so a refused file loads nothing and
// passes on no setup values.
TEST(ProjectFileReaderCheck, FixtureErrorsNameTheirLabelAndLine) {
    struct Case {
        const char* file;
        const char* message;
    };
    const std::vector<Case> cases{
        {"error_motor_rpm.DovrelEProj", "Motor RPM Error: LINE 12."},
        {"error_flow_time_total.DovrelEProj", "Flow Time Error: LINE 10."},
        {"error_is_peak_nine.DovrelEProj", "Is Peak Error: LINE 11."},
        {"error_cooling_tower.DovrelEProj", "Application Type Error: LINE 10."},
        {"error_cfp_ratio.DovrelEProj", "CFP Ratio Error: LINE 10."},
        {"error_project_type.DovrelEProj", "Project Type Error: LINE 10."},
        {"error_curve_blank.DovrelEProj", "Outlet Damper Efficiency Error: LINE 10."},
        {"error_application.DovrelEProj", "Application Type Error: LINE 4."},
        {"error_data_energy_saver.DovrelEProj", "Data Energy Saver Error: LINE 3."},
        {"error_item_not_closed.DovrelEProj", "ITEM NOT CLOSED ERROR !"},
    };
    for (const Case& c : cases) {
        for (const ReadMode mode : {ReadMode::Check, ReadMode::Load}) {
            ReadFixture f;
            EXPECT_FALSE(f.read(dataFile(c.file), mode)) << c.file;
            // Comparing the whole list means a read that went on after its first fault and
            // reported more would fail here.
            EXPECT_EQ(f.messages(), QStringList{QString::fromLatin1(c.message)}) << c.file;
            EXPECT_EQ(f.systemCount, 0) << c.file;
            EXPECT_TRUE(f.settings.taken.empty()) << c.file;
        }
    }
}

// Each value lies just outside what its key accepts, such as NSY=251 against the 250 items a load
// takes, or HPD=25 where kEveryKey's 24 passes. The error must name the key's label. "PRS=" with
// nothing after it shows that an empty list is refused rather than skipped, and FXP=100 fails
// while FXP=90 passes.
TEST(ProjectFileReaderCheck, EveryCheckedKeyReportsItsLabel) {
    struct Case {
        const char* line;
        const char* label;
    };
    const std::vector<Case> cases{
        {"ATP=3", "Application Type"},
        {"ASC=2", "Auto Search Changed"},
        {"ASD=2", "Auto Search Drive"},
        {"BYR=2", "Bypass Required"},
        {"INC=1000001", "Drive Installation Cost"},
        {"DME=1.5", "Drive Motor Efficiency"},
        {"SPR=1000001", "Drive Price"},
        {"PRS=0,0,0,0,0,0,0,0,0,2;", "Is Peak"},
        {"PRS=", "Is Peak"},
        {"MHR=1000.1", "Minimum Head"},
        {"FTC=101,90,80,70,60,50,40,30,20,10;", "Flow Percent"},
        {"FTC=-1,90,80,70,60,50,40,30,20,10;", "Flow Percent"},
        {"FPL=a,b;", "Flow Percent Label"},
        {"DTC=101,0,0,0,0,0,0,0,0,0;", "Flow Time"},
        {"FLW=5", "Flow Type"},
        {"CHU=2", "kW/kVA"},
        {"MEF=100.1", "Motor Efficiency"},
        {"MEL=6", "Motor Efficiency Lost Per Rewind"},
        {"MFL=2000.1", "Motor FLA"},
        {"MNR=11", "Number of Times Rewound"},
        {"MHP=5000.1", "Motor Power"},
        {"MPR=1000001", "Motor Price"},
        {"MRM=-1", "Motor RPM"},
        {"MVL=8", "Motor Voltage"},
        {"NSY=251", "Number of Systems"},
        {"DPW=0", "Days per Week"},
        {"HPD=25", "Hours per Day"},
        {"HPY=8761", "Hours per Year"},
        {"HSL=2", "Hours Selection"},
        {"WPY=53", "Weeks per Year"},
        {"ART=10.001", "Utility Alternate Rate"},
        {"DCH=100.01", "Demand Charge"},
        {"DMR=100.01", "Demand Charge Rebate"},
        {"URB=99999.1", "Incentive Rebate"},
        {"URI=2", "Incentive Rebate Interval"},
        {"UMR=9999.1", "Motor Power Rebate"},
        {"UMI=2", "Motor Power Rebate Interval"},
        {"URP=2", "Motor Power Rebate Per"},
        {"URT=10.001", "Utility Rate"},
        {"FXP=90.1", "Fixed Pressure Share"},
        {"FXP=-0.1", "Fixed Pressure Share"},
        {"FXP=100", "Fixed Pressure Share"},
        {"HPD=99999999999999999999", "Hours per Day"}, // not a number in full: 0
    };
    for (const Case& c : cases) {
        // Keys whose switch is off in this variant are still tested.
        ReadFixture f;
        EXPECT_FALSE(f.readText(item(QByteArray(c.line) + "\r\n"))) << c.line;
        EXPECT_EQ(f.messages(),
                  QStringList{QString::fromLatin1(c.label) + QStringLiteral(" Error: LINE 9.")})
            << c.line;
    }
}

TEST(ProjectFileReaderCheck, ValuesAtTheLimitsAreAccepted) {
    struct Case {
        const char* lines;
        std::function<bool(const TQfnEnergySystem&)> holds;
    };
    // Every value stays inside its limits, so the read may fail only for the missing item end and
    // must record no error. DTC totalling exactly 100 passes. An empty value is accepted, a later
    // key replaces an earlier one, and "1x" reads as 0. Keys match in lower case with blanks
    // around them, FLW=4 sets NoSpeedControl, a value keeps every '=' after the first, and unknown
    // keys and lines without '=' are passed over.
    const std::vector<Case> cases{
        {"DTC=20,20,20,20,20,0,0,0,0,0;", [](const auto& s) { return s.FlowTime(5) == 20; }},
        // Semicolons are dropped wherever they stand, not only at the end.
        {"DTC=1;0,20,20,20,20,0,0,0,0,0", [](const auto& s) { return s.FlowTime(1) == 10; }},
        {"DTC=2;,20,;20,20,20,0,0,0,0,0;;", [](const auto& s) { return s.FlowTime(1) == 2; }},
        {"MRM=3600", [](const auto& s) { return s.MotorRpm() == 3600; }},
        {"INC=\r\nSPR=5", [](const auto& s) { return s.DrivePrice() == 5.0f; }},
        {"APP=x\r\nAPP=", [](const auto& s) { return s.SystemName().empty(); }},
        {"ATP=1x", [](const auto& s) { return s.ApplicationType() == 0; }},
        {"  flw=2  ", [](const auto& s) { return s.FlowType() == 2; }},
        {"FLW=4", [](const auto& s) { return s.NoSpeedControl(); }},
        {"FPL=Low, mid = 1,,,,,,,,z;",
         [](const auto& s) { return s.FlowPercentLabel(2) == "mid = 1"; }},
        {"CAT=a=b,c", [](const auto& s) { return s.CatalogNumber() == "a=b,c"; }},
        {"XYZ=1\r\nnot a key", [](const auto& s) { return s.SystemName().empty(); }},
        {"FXP=90", [](const auto& s) { return s.FixedPressureShare() == 90; }},
        {" fxp=12.5 ", [](const auto& s) { return s.FixedPressureShare() == 12.5; }},
        {"FXP=40\r\nFXP=0", [](const auto& s) { return s.FixedPressureShare() == 0; }},
    };
    for (const Case& c : cases) {
        // Every switch is on, so keys such as MRM, FPL and FXP are applied and can be seen in the
        // scratch system.
        ReadFixture f(allSwitchesOn());
        // No item end, so the scratch system still holds the item when the read stops.
        const QByteArray text = currentHeader() + "[SYSTEM ITEM START]\r\n" + c.lines + "\r\n";
        EXPECT_FALSE(f.readText(text)) << c.lines;
        EXPECT_EQ(f.messagesDouble.errors, QStringList{}) << c.lines;
        EXPECT_TRUE(c.holds(f.scratch)) << c.lines;
    }
    // A file of the header and a CFP01 section holding 3.0 must read as a success, so a read needs
    // no system item to pass.
    ReadFixture f;
    EXPECT_TRUE(f.readText(currentHeader() + "[CFP01]\r\n3.0\r\n"));
}

// The drive curve: ten numbers, each within the drive efficiency's 50..100, or the error
// on the line of the values.
TEST(ProjectFileReaderCheck, DriveEfficiencyCurveIsCheckedLikeTheOtherCurves) {
    const struct Case {
        const char* values;
        bool accepted;
    } cases[] = {
        {"50,100,97,96,95,94,93,92,91,90", true},
        {"97.0,96.5,96.0,95.5,95.0,94.5,94.0,93.5,93.0,92.5", true},
        {"49.9,97,97,97,97,97,97,97,97,97", false},
        {"97,97,97,97,97,97,97,97,97,100.1", false},
        {"97,97,97,97,97,97,97,97,97", false},
        {"97,97,97,97,97,97,97,97,97,97,97", false},
        {"97,,97,97,97,97,97,97,97,97", false},
        {"97,97,97,97,97,97,97,97,97,x", false},
        {"0,0,0,0,0,0,0,0,0,0", false},
    };
    for (const auto& switches : {standardSwitches(), allSwitchesOn()}) {
        for (const Case& c : cases) {
            ReadFixture f(switches);
            const QByteArray text =
                currentHeader() + "[DRIVE EFFICIENCY CURVE]\r\n" + c.values + "\r\n";
            EXPECT_EQ(f.readText(text), c.accepted) << c.values;
            EXPECT_EQ(f.messages(),
                      c.accepted
                          ? QStringList{}
                          : QStringList{QStringLiteral("Drive Efficiency Curve Error: LINE 9.")})
                << c.values;
        }
    }
}

// With no item end the scratch system keeps the item, so the standard reader's values (false, 0,
// 0, empty) and the full reader's (true, 0.2, 1750, "a") can be compared after the same text.
TEST(ProjectFileReaderCheck, SwitchedOffKeysAreTestedButNotApplied) {
    const QByteArray text = currentHeader() + "[SYSTEM ITEM START]\r\nPRS=1,0,0,0,0,0,0,0,0,0;\r\n"
                                              "ART=0.2\r\nMRM=1750\r\nFPL=a,,,,,,,,,;\r\n";
    ReadFixture standard;
    standard.readText(text);
    EXPECT_FALSE(standard.scratch.IsPeak(1));
    EXPECT_EQ(standard.scratch.UtilityAlternateRate(), 0.0f);
    EXPECT_EQ(standard.scratch.MotorRpm(), 0);
    EXPECT_EQ(standard.scratch.FlowPercentLabel(1), "");

    ReadFixture full(allSwitchesOn());
    full.readText(text);
    EXPECT_TRUE(full.scratch.IsPeak(1));
    EXPECT_EQ(full.scratch.UtilityAlternateRate(), 0.2f);
    EXPECT_EQ(full.scratch.MotorRpm(), 1750);
    EXPECT_EQ(full.scratch.FlowPercentLabel(1), "a");
}

// kEveryKey names each key once, forty lines, and is accepted; doubled, it gives 80 applied key
// lines and is refused at the end marker.
TEST(ProjectFileReaderCheck, MoreThanFortyAppliedKeysIsItemInformation) {
    ReadFixture once(allSwitchesOn());
    EXPECT_TRUE(once.readText(item(kEveryKey)));
    EXPECT_EQ(once.messages(), QStringList{});

    ReadFixture twice(allSwitchesOn());
    EXPECT_FALSE(twice.readText(item(kEveryKey + kEveryKey)));
    // 7 header lines, the start header, 80 key lines: the end header is line 89.
    EXPECT_EQ(twice.messages(), QStringList{QStringLiteral("Item Information Error: LINE 89.")});

    // Keys whose switch is off in this variant do not count.
    const QByteArray offKeys = "BYR=0\r\nDME=0.5\r\nPRS=0,0,0,0,0,0,0,0,0,0;\r\nMHR=10.0\r\n"
                               "FPL=,,,,,,,,,;\r\nMEL=1\r\nMFL=10.0\r\nMNR=1\r\nMPR=100\r\n"
                               "MRM=1750\r\nMVL=1\r\nART=0.050\r\nDCH=1.00\r\nDMR=1.00\r\n"
                               "URB=1.0\r\nURI=1\r\nURP=0\r\n";
    // offKeys holds 17 keys, so three copies make 51 lines. Under the standard switches none of
    // them counts and the item passes; with every switch on, all 51 count and exceed forty.
    ReadFixture standard;
    EXPECT_TRUE(standard.readText(item(offKeys + offKeys + offKeys)));
    ReadFixture full(allSwitchesOn());
    EXPECT_FALSE(full.readText(item(offKeys + offKeys + offKeys)));
}

// Exactly 250 items load. The 251st makes Load fail with no message and a systemCount of 0,
// recording TooManySystems as the reason.
TEST(ProjectFileReaderCheck, MoreThan250ItemsFailsWithoutAMessage) {
    for (const int items : {250, 251}) {
        QByteArray text = currentHeader();
        for (int i = 0; i < items; ++i) {
            text += "[SYSTEM ITEM START]\r\nAPP=x\r\n[SYSTEM ITEM END]\r\n";
        }
        ReadFixture f;
        EXPECT_EQ(f.readText(text, ReadMode::Load), items == 250) << items;
        EXPECT_EQ(f.messages(), QStringList{});
        EXPECT_EQ(f.systemCount, items == 250 ? 250 : 0);
        EXPECT_EQ(f.target.silentFailure,
                  items == 250 ? SilentFailure::None : SilentFailure::TooManySystems);
    }
}

// "[Power]" and the lower-case value "kw" are still taken. Number lines are trimmed ("  2  " reads
// as 2) while text lines keep their leading blanks, and texts are cut to their field: the state to
// 2 characters ("Te"), the currency symbol to 3 (" CH").
TEST(ProjectFileReaderCheck, HeadersAndValueLinesFollowTheirTrimmingRules) {
    ReadFixture f;
    const QByteArray text = "[file info]\r\n[Power]\r\nkw\r\n[CURRENCY MODE]\r\n  2  \r\n"
                            "[CURRENCY MODE]\r\n7\r\n[DIMENSION MODE]\r\n1\r\n"
                            "[ADDRESS]\r\n  1 Mill Road\r\n[STATE]\r\nTexas\r\n"
                            "[CUSTOM CURRENCY]\r\n CHF\r\n";
    EXPECT_TRUE(f.readText(text));
    EXPECT_TRUE(f.project.PowerInKw());
    EXPECT_EQ(f.settings.currencyMode, 2); // "7" is skipped silently
    EXPECT_TRUE(f.settings.metric);
    EXPECT_EQ(f.buffer.customer.address, QStringLiteral("  1 Mill Road"));
    EXPECT_EQ(f.buffer.customer.state, QStringLiteral("Te"));
    EXPECT_EQ(f.settings.currencySymbol, QStringLiteral(" CH"));

    // Blanks inside the brackets: not a header, so "KW" lands in the dimension section.
    ReadFixture g;
    EXPECT_FALSE(
        g.readText("[CURRENCY MODE]\r\n1\r\n[DIMENSION MODE]\r\n0\r\n[ POWER ]\r\nKW\r\n"));
    EXPECT_FALSE(g.project.PowerInKw());
    EXPECT_EQ(g.messages(), QStringList{}); // an unknown layout fails silently
}

// Each path that is no readable regular file is one "File Error.", in both kinds of read.
// Read, a pipe would wait for a writer and a device would never end.
TEST(ProjectFileReaderCheck, WhatIsNoRegularFileIsFileError) {
    ReadFixture f;
    const testsupport::NamedPipe pipe(f.dir.filePath(QStringLiteral("pipe.DovrelEProj")));
    ASSERT_TRUE(pipe.isValid());
    const QString paths[] = {f.dir.filePath(QStringLiteral("missing.DovrelEProj")), f.dir.path(),
                             pipe.path(), QStringLiteral("/dev/zero")};
    for (const QString& path : paths) {
        for (const ReadMode mode : {ReadMode::Check, ReadMode::Load}) {
            f.fileErrors.clear();
            EXPECT_FALSE(f.read(path, mode)) << path.toStdString();
            EXPECT_EQ(f.fileErrors, QStringList{QStringLiteral("File Error.")})
                << path.toStdString();
        }
    }
    // readerWasStuck() must stay false, showing that no read of the pipe path waited on it.
    EXPECT_FALSE(pipe.readerWasStuck());
}

// Load of this fixture returns false with no message, keeps no system and records UnknownLayout as
// its reason.
TEST(ProjectFileReaderCheck, UnknownLayoutFailsSilently) {
    ReadFixture f;
    EXPECT_FALSE(f.read(dataFile("error_unknown_layout.DovrelEProj"), ReadMode::Load));
    EXPECT_EQ(f.messages(), QStringList{});
    EXPECT_EQ(f.systemCount, 0);
    EXPECT_EQ(f.target.silentFailure, SilentFailure::UnknownLayout);
}
