/*
 * Logs each URL before isWebLink judges it; accepted ones go to opened_ too, refusals return
 * false.
 */
#include "platform/FakeLinkOpener.h"

namespace platform {

bool FakeLinkOpener::open(const std::string& url) {
    requested_.push_back(url);
    if (!isWebLink(url)) return false;
    opened_.push_back(url);
    return true;
}

void FakeLinkOpener::clear() {
    requested_.clear();
    opened_.clear();
}

}  // namespace platform
