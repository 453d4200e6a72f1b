#pragma once
#include <string_view>

namespace game {

// What a rewarded video pays when no caller waits for its outcome (the default dispatch). The
// numbers are fixed.
enum class RewardType {
    WelcomeGift = 0,
    Coins = 1,
    DoubleCoins = 2,
    Resume = 3,
    WatchVideoAgain = 4,
    fullNitro = 5
};

// What a coin payment is for: the coin claim popup's text. The numbers are fixed.
enum class RewardDescType {
    WelcomeGift = 0,
    WatchVideo = 1,
    Sharing = 2,
    Rating = 3,
    Notification = 4,
    Other = 5
};

// The modes the fish-for-a-video popup opens in; the orchestrator asks only for the one after a
// level complete.
enum class UpgradeUnlockMode { LevelComplete = 2 };

std::string_view toString(RewardType type);

}  // namespace game
