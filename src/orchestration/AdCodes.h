#pragma once
#include <cstddef>
#include <optional>

namespace game {

// Which ad network an interstitial or a rewarded video goes through.
enum class AdNetworkKind { Primary, Secondary };

// The ad-type codes of the remote rotation lists (RotationAdsList, RotationVideoAdsList). Any other
// code (the defaults hold 1 and 3) is a turn that shows nothing.
inline constexpr int kPrimaryNetworkCode = 2;
inline constexpr int kSecondaryNetworkCode = 4;
inline constexpr int kHouseVideoCode = 5;  // the full-screen house video; interstitial turns only

// The network a rotation code stands for; none for the house video and the codes that show nothing.
constexpr std::optional<AdNetworkKind> networkOfCode(int code) {
    if (code == kPrimaryNetworkCode) return AdNetworkKind::Primary;
    if (code == kSecondaryNetworkCode) return AdNetworkKind::Secondary;
    return std::nullopt;
}

// Index + 1, back to 0 at the end of a list of `count` (0 for an empty list): how each rotation of
// the remote settings moves on.
constexpr void advanceRotation(int& index, std::size_t count) {
    index += 1;
    if (count == 0 || std::size_t(index) >= count) index = 0;
}

// The interstitial switches of AdInPages, by slot. A slot is on when it holds its own number plus
// one (the level map's slot 1 holds 2, and so on), so a list shifted by one switches nothing on.
// Slot 0 is only logged.
enum class InterstitialPage { LevelMap = 1, FishPage = 2, LevelComplete = 3, PreFail = 4, LevelFailed = 5 };

// The menu house-ad switches of MenuAdInPages, by slot; a slot is on when it holds 1.
enum class MenuAdPage { Menu = 0, LevelMap = 1, FishPage = 2, LevelComplete = 3, Retry = 4 };

// A remote on/off switch held as a number (IsFBAdsOn, IsMenuAdOnlyOnce, a MenuAdInPages slot).
constexpr bool switchedOn(int value) {
    return value == 1;
}

}  // namespace game
