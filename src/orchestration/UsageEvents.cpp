/*
 * Sends named events to a web address and page reports to the analytics. The level methods choose
 * an event name and a saved key, sendOnce drops an event whose key exists, and send starts a
 * coroutine on the owner that builds the address and makes the request a frame later. The address
 * and game name are therefore read at that later moment, not when the event is raised.
 */
#include "orchestration/UsageEvents.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "orchestration/UrlText.h"
#include "services/Network.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {
constexpr int kLastNamedLevel = 9;  // levels up to this send their own one-time events

// A task of the events' owner, so it ends with it; so does the request's answer.
engine::Task sendOnNextFrame(const engine::Component* owner, const UsageEvents* events, std::string event) {
    // events is read only after this wait, so an address set later in the same frame still counts,
    // and the UsageEvents object must still exist. The event text is a by-value parameter because
    // the caller's string may be gone by then.
    co_await engine::wait::nextFrame();
    if (events->address.empty()) {
        engine::logInfo("---- PassEvent ", event, ": no usage-event address set, not sent");
        co_return;
    }
    // The quotes belong to the address; the values are escaped so a name cannot add parameters.
    const std::string url = events->address + "passedValue='" + UrlText::escape(event) + "'&gameName='" +
                            UrlText::escape(events->gameName) + "'";
    engine::logInfo("-------FinalUrl=", url);
    Network::get(url, platform::HttpKind::Text, owner->lifetime(),
                 [](const platform::HttpResponse&) { engine::logInfo("---- URL Hit Successfully"); });
}
}  // namespace

void UsageEvents::send(const std::string& event) {
    engine::logInfo(LogText::passEvent, event);
    owner_.startCoroutine(sendOnNextFrame(&owner_, this, event));
}

void UsageEvents::sendOnce(const std::string& event, std::string_view key) {
    if (Prefs::hasKey(key)) return;
    send(event);
    // Saved even when the address is empty and nothing is sent, so such an event has used up its
    // one chance.
    Prefs::setPresence(key);
}

void UsageEvents::levelStarted(int level) {
    // Level 9 still has its own name and key. Level 10 sends "Start", after which level 11 finds
    // that key saved and sends nothing.
    if (level <= kLastNamedLevel)
        sendOnce(SavedKeys::levelStartEvent(level).name, SavedKeys::levelStartEvent(level).name);
    else
        sendOnce("Start", SavedKeys::StartEvent.name);
}

void UsageEvents::levelCompleted(int level) {
    if (level <= kLastNamedLevel)
        sendOnce(SavedKeys::levelCompleteEvent(level).name, SavedKeys::levelCompleteEvent(level).name);
    else
        sendOnce("Complete", SavedKeys::CompleteEvent.name);
}

void UsageEvents::levelFailed(int level) {
    if (level <= kLastNamedLevel)
        sendOnce(SavedKeys::levelFailEvent(level).name, SavedKeys::levelFailEvent(level).name);
    else
        sendOnce("Fail", SavedKeys::FailEvent.name);
}

void UsageEvents::reportPage(PageType page, int level) const {
    engine::logInfo("SetGameAnalyticsEvent pageType=", toString(page), " level=", level);
    const char* content = nullptr;
    if (page == PageType::InGame)
        content = "Level Start";
    else if (page == PageType::LC)
        content = "Level Complete";
    else if (page == PageType::LF)
        content = "Level Fail";
    // Pages other than the three above are logged but not reported.
    if (!content) return;
    // The event name is the same for all three pages; content_type tells them apart.
    Network::logEvent("level_start",
                      {{"level_name", "Level" + std::to_string(level)}, {"content_type", content}});
}

}  // namespace game
