#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game::popup_motion {

inline constexpr float kSlideFrom = 1000.0f;
inline constexpr float kSlideSeconds = 0.4f;

// Shows nothing by itself: puts the panel at its rest (0, 0) and springs it back there from
// local y = 1000 over 0.4 s.
void slideIn(engine::Engine& engine, engine::GameObject* panel);
// The button starts at zero size and springs to its scale (1, 1) after `delay`.
void growIn(engine::Engine& engine, engine::GameObject* button, float delay, float seconds = 0.5f);

}  // namespace game::popup_motion
