#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class SoundManager;

// The page switch of a screen controller: the scene's indexed page list, the switch itself and the
// actions tied to each page index (music, the orchestrator's page report). Its sequences run on
// the controller that owns it.
class PageSwitcher {
  public:
    explicit PageSwitcher(engine::Component& owner);

    // The scene's pages by index; an entry may be empty.
    std::vector<engine::Ref<engine::GameObject>> pages;
    // The highest active page that the latest switch hid.
    int lastPageIndex = -1;
    // The page the latest switch asked for.
    int currentPageIndex = -1;
    // The music of the pages; unset, the sound player of the scene.
    engine::Ref<SoundManager> soundManager;
    // Runs when page 0 has come in, before its music and report.
    std::function<void()> onMainPage;

    // Every active page leaves within the call; `index` comes in after `delay` seconds, and never
    // within the call (a delay of 0 shows it on the next frame). Then its actions run.
    void show(int index, float delay = 0);

    // Entry `index`, or null when it is empty or outside the list.
    engine::GameObject* page(int index) const;
    // Writes text into the Text of the object named `object` on page `index`; nothing when
    // either is missing.
    void setText(int index, std::string_view object, const std::string& text) const;
    SoundManager* sound() const;

  private:
    engine::Task switchRoutine(int index, float delay);
    // What follows a switch to `index`, by the table of the level scene or of the others.
    void runActions(int index);

    engine::Component& owner_;
};

}  // namespace game
