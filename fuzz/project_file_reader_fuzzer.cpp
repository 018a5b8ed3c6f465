// libFuzzer target: project file bytes through the reader in check and load mode.

#include "ProjectFileReaderFuzz.h"
#include "QfnShared.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Allocation stacks end at the allocating function: deeper frames pass through Qt, which
// keeps no frame pointers, so nearly every stack would be a new one that ASan keeps for
// the rest of the run (3 million in 8,000 inputs, memory growing without end). The
// smaller quarantine still catches a use after free within an input. Both can be set
// again through ASAN_OPTIONS to see the whole allocation stack of a finding.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=2:quarantine_size_mb=64";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // "File Error." has no window to go to here.
    static const bool quiet = [] {
        setFileErrorSink([](const QString&) {});
        return true;
    }();
    (void)quiet;

    if (size > static_cast<std::size_t>(pffuzz::MaxInputSize)) {
        return -1; // not worth keeping in the corpus
    }
    // The bytes stay the fuzzer's; the reader only reads them.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const pffuzz::Outcome outcome = pffuzz::ReadInBothModes(bytes);
    if (!outcome.problem.isEmpty()) {
        std::fprintf(stderr, "project file reader: %s\n", qPrintable(outcome.problem));
        std::abort();
    }
    return 0;
}
