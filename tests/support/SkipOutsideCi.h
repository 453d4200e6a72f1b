#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace testing_support {

// CI=true: the machine has everything the tests need (the offscreen video driver, Xvfb, xdotool).
inline bool runningInCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string_view(ci) == "true";
}

}  // namespace testing_support

// Leaves a test that cannot get what it needs from this machine (a display, a program): a skip on a
// developer's machine, a failure under CI=true, where a skipped test would hide a broken display or
// a missing package. Use it where GTEST_SKIP() would go; `reason` is what a gtest message takes
// (`"no video: " << display.error()`). A fixture's derived SetUp returns when IsSkipped() or
// HasFatalFailure().
#define SKIP_OUTSIDE_CI(reason)                                                           \
    do {                                                                                  \
        if (::testing_support::runningInCi()) GTEST_FAIL() << "needed in CI: " << reason; \
        GTEST_SKIP() << reason;                                                           \
    } while (false)
