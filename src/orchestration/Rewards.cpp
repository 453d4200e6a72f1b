/*
 * Gives a RewardType its name as text, backed by string literals, so the returned view stays
 * valid.
 */
#include "orchestration/Rewards.h"

namespace game {

std::string_view toString(RewardType type) {
    switch (type) {
        case RewardType::WelcomeGift:
            return "WelcomeGift";
        case RewardType::Coins:
            return "Coins";
        case RewardType::DoubleCoins:
            return "DoubleCoins";
        case RewardType::Resume:
            return "Resume";
        case RewardType::WatchVideoAgain:
            return "WatchVideoAgain";
        case RewardType::fullNitro:
            return "fullNitro";
    }
    // Reached only by a value outside the cases above.
    return "?";
}

}  // namespace game
