#pragma once

namespace testing_support {

// This build runs under AddressSanitizer: several times slower, and its memory holds freed blocks
// in quarantine, so long runs are shortened and memory bounds loosened.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace testing_support
