#pragma once
#include <string>
#include <string_view>

#include "state/GameEnums.h"
#include "state/SavedKey.h"

// Every key the game saves, with its stored form and its default on read. Use these with
// Prefs::get / Prefs::set instead of writing key strings or defaults at the call site.
// A constant is named as its key string without a leading underscore (with the spelling mended
// where the key is misspelt: challengesDone, SocialBtnType); keys built at run time come from
// functions.
namespace game::SavedKeys {

// Level play and progression.

// Highest level reached; also the level that is played. Level init reads it with the current
// level as the default.
inline constexpr IntKey<> challengesDone{GameEnums::levelsCompleted, 1};
// Keys held toward a chest, 0 to 3 (see ChestKeys).
inline constexpr IntKey<> keysCollected{GameEnums::keysCollected, 0};
inline constexpr IntKey<> bestScore{GameEnums::bestScore, 0};
inline constexpr IntKey<> fishesAvail{GameEnums::fishesAvailable, 0};
// One entry per fish of the collection: owned or not.
inline constexpr BoolArrayKey<> vehicleBought{GameEnums::charactersBought};
// Coin balance. The wallet reads it with its cached total as the default.
inline constexpr IntKey<> totalCoins{GameEnums::totalCoins, 0};
// Tutorial hint n (1-6) finished.
inline constexpr int kHelpCount = 6;
inline FlagKey<std::string> help(int n) {
    return {"help" + std::to_string(n), false};
}
inline constexpr FlagKey<> vibration{"_vibration", true};
// The player has dragged something (a dragger pin, a pipe): the drag hand is not shown again.
inline constexpr FlagKey<> dragLearned{"_dragLearned", false};
// Read once for a diagnostic line; nothing writes it.
inline constexpr IntKey<> Music{"Music", 1};
inline constexpr IntKey<> Dailyrewardpopup{"Dailyrewardpopup", 0};

// Session, prompts, advertising and services.

// Number of launches. 0 is the default when the launch counts itself; every later read passes 1.
inline constexpr IntKey<> SessionCount{"SessionCount", 0};
inline constexpr IntKey<> LevelsPageNavigationCount{"LevelsPageNavigationCount", 0};
inline constexpr IntKey<> UpgradePageNavigationCount{"UpgradePageNavigationCount", 0};
inline constexpr IntKey<> MenuPageNavigationCount{"MenuPageNavigationCount", 0};
// Also tested for presence.
inline constexpr TextFlagKey<> IsGotWelcomeGift{"IsGotWelcomeGift", false};
inline constexpr TextFlagKey<> IsRated{"IsRated", false};
inline constexpr TextFlagKey<> IsFBShared{"IsFBShared", false};
inline constexpr TextFlagKey<> YoutubeUsed{"YoutubeUsed", false};
inline constexpr TextFlagKey<> TwitterUsed{"TwitterUsed", false};
inline constexpr TextFlagKey<> FacebookUsed{"FacebookUsed", false};
inline constexpr TextFlagKey<> InstagramUsed{"InstagramUsed", false};
inline constexpr IntKey<> SocialBtnType{"ScocialBtnType", 0};

// One-time page events.
inline constexpr PresenceKey<> MenuEvent{"MenuEvent"};
inline constexpr PresenceKey<> LevelSelectionEvent{"LevelSelectionEvent"};
inline constexpr PresenceKey<> UpgradeEvent{"UpgradeEvent"};
inline constexpr PresenceKey<> StartEvent{"StartEvent"};
inline constexpr PresenceKey<> CompleteEvent{"CompleteEvent"};
inline constexpr PresenceKey<> FailEvent{"FailEvent"};
// One-time level events: the level number followed by "_Start", "_Complete" or "_Fail".
inline PresenceKey<std::string> levelStartEvent(int level) {
    return {std::to_string(level) + "_Start"};
}
inline PresenceKey<std::string> levelCompleteEvent(int level) {
    return {std::to_string(level) + "_Complete"};
}
inline PresenceKey<std::string> levelFailEvent(int level) {
    return {std::to_string(level) + "_Fail"};
}
inline constexpr PresenceKey<> FBlikeEvent{"FBlikeEvent"};

// First interstitial of a network on a page, and first rewarded video of a network.
inline PresenceKey<std::string> admobNormal(std::string_view page) {
    return {"Admob_Normal_" + std::string(page)};
}
inline PresenceKey<std::string> fbNormal(std::string_view page) {
    return {"FB_Normal_" + std::string(page)};
}
inline constexpr PresenceKey<> Admob_Reward{"Admob_Reward"};
inline constexpr PresenceKey<> FB_Reward{"FB_Reward"};

// File names of downloaded house-ad videos, index counted from 1.
inline StringKey<std::string> gameVideoFileName(int index) {
    return {"GameVideoFileName_" + std::to_string(index), ""};
}
inline StringKey<std::string> miniGameVideoFileName(int index) {
    return {"MiniGameVideoFileName_" + std::to_string(index), ""};
}
inline constexpr IntKey<> MiniGameAdIndex{"MiniGameAdIndex", 0};
inline constexpr IntKey<> LastShownMGIndex{"LastShownMGIndex", -1};

inline constexpr TextFlagKey<> IsGoogleAuthenticate{"IsGoogleAuthenticate", false};
// 1 stops local notifications.
inline constexpr IntKey<> Stopnotification{"Stopnotification", 0};
inline constexpr IntKey<> Notificationtimerindex{"Notificationtimerindex", 0};

}  // namespace game::SavedKeys
