// The fuzzer's seed corpus under the ordinary build, through the fuzzer's own entry point.

#include "ProjectFileReaderFuzz.h"
#include "ProjectFileTestSupport.h"

using namespace pftest;

// File names say what the reader must make of a seed: "valid_" files are accepted in the
// full variant, "error_" files refused in the standard one (some are refused only there:
// a cooling tower, a multi-system project). Every file must leave the reader consistent.
TEST(ProjectFileFuzzCorpus, EverySeedReadsConsistentlyAndAsItsNameSays) {
    setFileErrorSink([](const QString&) {});
    const QDir corpus(QStringLiteral(DOVKEL_PROJECT_FILES_DIR));
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    int valid = 0;
    int refused = 0;
    for (const QString& name : names) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const pffuzz::Outcome outcome = pffuzz::ReadInBothModes(file.readAll());
        EXPECT_EQ(outcome.problem, QString()) << name.toStdString();
        if (name.startsWith(QLatin1String("valid_"))) {
            EXPECT_TRUE(outcome.accepted[1]) << name.toStdString();
            ++valid;
        } else if (name.startsWith(QLatin1String("error_"))) {
            EXPECT_FALSE(outcome.accepted[0]) << name.toStdString();
            ++refused;
        }
    }
    setFileErrorSink({});
    // All three layouts and their faults: a corpus that lost its seeds tests nothing.
    EXPECT_GE(valid, 3);
    EXPECT_GE(refused, 3);
}
