#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The phone's game-services client: sign-in, one leaderboard, achievements. Results come back
// through the callbacks, possibly before the call returns (the desktop client answers at once).
class GameServices {
  public:
    using Result = std::function<void(bool success)>;
    enum class Screen { Leaderboards, Achievements };

    virtual ~GameServices() = default;

    // Default configuration, diagnostic log on, initialised and made the game's social service.
    virtual void activate(bool diagnosticLog) = 0;
    // The leaderboard the service's own leaderboard screen opens on.
    virtual void setDefaultLeaderboard(const std::string& leaderboardId) = 0;

    virtual bool isSignedIn() const = 0;
    // Without any prompt (for a player who signed in before).
    virtual void signInSilently(Result done) = 0;
    // May show the service's sign-in prompt.
    virtual void signIn(Result done) = 0;

    virtual void showLeaderboards() = 0;
    virtual void showAchievements() = 0;
    virtual void reportScore(long long score, const std::string& leaderboardId, Result done) = 0;
    // percent 100 unlocks.
    virtual void reportProgress(const std::string& achievementId, double percent, Result done) = 0;

    // How the client names itself in log lines.
    virtual std::string describe() const = 0;

    // A client without screens of its own (desktop) asks the game to draw them; phone clients
    // never call it.
    virtual void setInGameScreens(std::function<void(Screen)> show) { (void)show; }

    // What a client that keeps the data itself can tell (desktop); phones answer nothing.
    struct Score {
        std::string leaderboardId;
        long long best = 0;
        int submissions = 0;
    };
    struct Achievement {
        std::string id;
        double percent = 0;
        bool unlocked() const { return percent >= 100; }
    };
    virtual std::vector<Score> scores() const { return {}; }
    virtual std::vector<Achievement> achievements() const { return {}; }
};

}  // namespace platform
