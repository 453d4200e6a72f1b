/*
 * Hands each libFuzzer input to savedStore; a non-empty outcome aborts the process.
 */
#include "FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::runOrAbort(&fuzz::savedStore, data, size);
}
