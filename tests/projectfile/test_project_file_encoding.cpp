/*
 * Checks the text encoding of project files. Every Windows-1252 byte survives a decode and an
 * encode. The reader uses UTF-8 only when the bytes are valid UTF-8 and Windows-1252 otherwise.
 * Lines split at any of the three line ends, and whatever the writer encodes decodes back to the
 * same text.
 */
#include "ProjectFileEncoding.h"
#include "ProjectFileTestSupport.h"

using namespace pftest;

// Decoding maps byte b to text[b], so 0x80 becomes the euro sign. A character the code page lacks
// makes encoding return nullopt.
TEST(ProjectFileEncoding, EveryWindows1252ByteSurvivesDecodeAndEncode) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    const QString text = DecodeWindows1252(all);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0xA3], QChar(0x00A3));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(EncodeWindows1252(text), std::optional<QByteArray>(all));
    EXPECT_EQ(EncodeWindows1252(QStringLiteral("\u0416")), std::nullopt);
}

// "Caf\xE9 \xA3" is not valid UTF-8, so it is read as Windows-1252. Each case also goes through a
// whole file into the project name.
TEST(ProjectFileEncoding, ReaderTellsUtf8FromWindows1252) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    const std::vector<Case> cases{
        {"ascii", QByteArray("Plant A"), QStringLiteral("Plant A")},
        {"windows-1252 euro", QByteArray("100\x80"), QStringLiteral("100\u20AC")},
        {"windows-1252 that is not utf-8", QByteArray("Caf\xE9 \xA3"),
         QStringLiteral("Caf\u00E9 \u00A3")},
        {"utf-8", QStringLiteral("\u041D\u0430\u0441\u043E\u0441 \u20AC").toUtf8(),
         QStringLiteral("\u041D\u0430\u0441\u043E\u0441 \u20AC")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeProjectFileText(c.bytes), c.text) << c.name;
        ReadFixture f;
        EXPECT_TRUE(f.readText(currentHeader() + "[PROJECT]\r\n" + c.bytes + "\r\n")) << c.name;
        EXPECT_EQ(f.buffer.customer.projectName, c.text) << c.name;
    }
}

TEST(ProjectFileEncoding, LineEndsAreCrLfLfOrCr) {
    EXPECT_EQ(SplitProjectFileLines(QStringLiteral("a\r\nb\nc\rd")),
              (QStringList{"a", "b", "c", "d"}));
    // A final line end adds no empty line, so "a\r\n\r\n" gives "a" and a single empty line.
    EXPECT_EQ(SplitProjectFileLines(QStringLiteral("a\r\n\r\n")), (QStringList{"a", ""}));
}

TEST(ProjectFileEncoding, WrittenTextReadsBackUnchanged) {
    const std::vector<QString> texts{
        QStringLiteral("Plant A"),
        QStringLiteral("Caf\u00E9 100\u20AC \u00A3"),
        // Windows-1252 bytes C3 A9 that form valid UTF-8: must not be written that way.
        QStringLiteral("Caf\u00C3\u00A9 \u00C2\u00A3"),
        QStringLiteral("\u041D\u0430\u0441\u043E\u0441 \u6CF5"),
    };
    for (const QString& text : texts) {
        EXPECT_EQ(DecodeProjectFileText(EncodeProjectFileText(text)), text);
    }
}
