#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Screen.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Input;
}  // namespace engine

namespace app {
class Runtime;
}

namespace journey {

// What one frame showed and took, for the invariants.
struct Moment {
    app::Runtime& runtime;
    const Screen& before;
    const Screen& now;
    double frameSeconds;  // unscaled length of the frame
    // Counts level attempts: a level shown anew (next, retry, a scene load) starts one.
    int attempt;
    engine::GameObject* level;  // the current level's object, or null
    bool pressed;               // the frame took a press
    engine::Vec2 pressedAt;     // canvas pixels
    bool backPressed;           // the frame took the back key
    std::string backTaker;      // who took the latest back press, as the UI's back-key route names it
};

// One rule the game keeps in every frame of every journey.
class Invariant {
  public:
    virtual ~Invariant() = default;
    virtual const char* name() const = 0;
    // Why the rule is broken in this frame, or nothing.
    virtual std::optional<std::string> check(const Moment& m) = 0;
    // The longest stretch of something the rule bounds, for the journey's summary: what it is
    // ("longest stretch without a button") and its seconds; empty when the rule measures nothing.
    virtual std::string measures() const { return {}; }
    virtual double longest() const { return 0; }
};

// The rules below, checked after every frame. They hold across a launch's whole session.
class Invariants {
  public:
    Invariants();
    ~Invariants();

    // The first broken rule of this frame, as "RULE: why".
    std::optional<std::string> afterFrame(app::Runtime& runtime, const engine::Input& input,
                                          const Screen& before, const Screen& now, double frameSeconds);
    // Each measured rule's longest stretch, by what it measures.
    std::vector<std::pair<std::string, double>> figures() const;

  private:
    std::vector<std::unique_ptr<Invariant>> rules_;
    engine::Ref<engine::GameObject> level_;
    int attempt_ = 0;
};

// Seconds a level may be played after the player's latest tap in it without being won, lost or
// tapped again.
inline constexpr double kLevelEndsWithinSeconds = 15.0;
// Seconds the screen may offer no button at all (the launch's wait and the loading bar pass).
inline constexpr double kWayOutWithinSeconds = 12.0;
// Seconds within which the back key changes what is shown.
inline constexpr double kBackAnswersWithinSeconds = 1.5;

}  // namespace journey
