#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "FuzzEntries.h"

namespace fuzz {

// A broken promise is a crash, so libFuzzer keeps the input as a finding.
inline int runOrAbort(Outcome (*entry)(std::string_view), const std::uint8_t* data, std::size_t size) {
    const Outcome outcome = entry(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!outcome.empty()) {
        std::fprintf(stderr, "pinfish-fuzz: %s\n", outcome.c_str());
        std::abort();
    }
    return 0;
}

}  // namespace fuzz
