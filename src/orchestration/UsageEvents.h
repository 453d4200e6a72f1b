#pragma once
#include <string>
#include <string_view>

#include "levelplay/PageType.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

// The usage events (a GET of the event address naming the event and the game, on the owner's next
// frame) and the analytics report of every page. The page events go out at most once per install:
// each saves its key, whether or not the request gets through, and a failed one is not repeated.
class UsageEvents {
  public:
    explicit UsageEvents(engine::Component& owner) : owner_(owner) {}

    std::string address;  // the event address; empty: events are logged and not sent
    std::string gameName;

    void send(const std::string& event);
    // The event unless its key is saved.
    void sendOnce(const std::string& event, std::string_view key);
    // Levels up to 9 have their own events (level + "_Start", ...); later ones share one.
    void levelStarted(int level);
    void levelCompleted(int level);
    void levelFailed(int level);
    // The analytics event of a page report; level starts, completes and fails name their level.
    void reportPage(PageType page, int level) const;

  private:
    engine::Component& owner_;
};

}  // namespace game
