// The libFuzzer target of one check, built once per check with KARTAVO_FUZZ_CHECK
// naming it: a finding aborts, so that libFuzzer keeps the input.
#include "FuzzEntries.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string finding = KARTAVO_FUZZ_CHECK(data, size);
    if (!finding.empty()) {
        std::fprintf(stderr, "finding: %s\n", finding.c_str());
        std::abort();
    }
    return 0;
}
