#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace app {
class Runtime;
}

namespace journey {

// A button a tap would reach now: shown, interactable and the topmost UI at its centre.
struct Tappable {
    std::string name;
    engine::Vec2 centre;  // canvas pixels
    engine::Button* button = nullptr;
};

// What a player sees in one frame, read from the running game without changing it.
struct Screen {
    std::string scene;
    // Every shown element directly under a visible root canvas, as "Canvas/Element" (pages, popups,
    // overlays, the in-level display), in drawing order.
    std::vector<std::string> shown;
    // The screen controller's shown pages by index.
    std::vector<int> pages;
    // "test ad" (an interstitial), "rewarded test video", "house video" or empty: a full-screen ad
    // is up.
    std::string fullScreenAd;
    std::vector<Tappable> tappable;

    // The level scene's state (zero and false elsewhere).
    int level = 0;
    bool levelShown = false;
    bool gameActive = false;
    bool paused = false;
    float timeScale = 1;
    double gameTime = 0;
    int savedProgress = 1;

    bool pageShown(int index) const;
    // A level is in play: shown, active, not paused, its display (page 0) up and no ad over it.
    bool playing() const;
    bool canTap(std::string_view name) const;
    // The same pages, popups, overlays and ad (what the back key or a button is expected to change).
    bool looksLike(const Screen& other) const;
    // For failure messages: scene, pages, shown elements, ad, level state, tappable buttons.
    std::string describe() const;
};

Screen look(app::Runtime& runtime);

// The object of that name a tap could reach, or the first active one: "Name", or "Parent/Name"
// for a name that several pages use (any ancestor may be the parent).
engine::GameObject* findShown(app::Runtime& runtime, std::string_view path);

}  // namespace journey
