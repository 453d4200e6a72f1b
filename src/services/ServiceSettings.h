#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Identifiers the outside services know the game by, from assets/settings/services.json: the
// game-services leaderboard and ten achievements (as the console issues them), the application
// identifier and product name the phone shows, and whether desktop sign-in succeeds. A missing or
// bad file logs why and leaves the defaults.
struct ServiceSettings {
    static constexpr std::size_t kAchievementCount = 10;

    std::string leaderboardId = "CgkI7pinfishEAIQAA";
    std::array<std::string, kAchievementCount> achievementIds{
        "CgkI7pinfishEAIQAQ", "CgkI7pinfishEAIQAg", "CgkI7pinfishEAIQAw", "CgkI7pinfishEAIQBA",
        "CgkI7pinfishEAIQBQ", "CgkI7pinfishEAIQBg", "CgkI7pinfishEAIQBw", "CgkI7pinfishEAIQCA",
        "CgkI7pinfishEAIQCQ", "CgkI7pinfishEAIQCg"};
    std::string applicationId = "com.pinfish.game";
    std::string productName = "Pinfish";
    bool desktopSignInSucceeds = true;

    // Null with `error` set when the text is not a settings object of the right shape. Members it
    // leaves out keep their defaults.
    static std::optional<ServiceSettings> fromJsonText(std::string_view text, std::string& error);

    // The bundled file, read on first use.
    static const ServiceSettings& get();
    // Replaces what get() answers (tests); nullopt reads the file again on the next get().
    static void override(std::optional<ServiceSettings> settings);
};

}  // namespace game
