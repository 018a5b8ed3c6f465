// libFuzzer target: project file bytes through the reader in check and load mode.

#include "ProjectFileReaderFuzz.h"
#include "QfnShared.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // "File Error." has no window to go to here.
    static const bool quiet = [] {
        setFileErrorSink([](const QString&) {});
        return true;
    }();
    (void)quiet;

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const pffuzz::Outcome outcome = pffuzz::ReadInBothModes(bytes);
    if (!outcome.problem.isEmpty()) {
        std::fprintf(stderr, "project file reader: %s\n", qPrintable(outcome.problem));
        std::abort();
    }
    return 0;
}
