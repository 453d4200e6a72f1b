/*
 * Finds named buttons on the UI, taps them through injected pointer input and reports whether
 * something lies over the game. On a look, answer() first settles which full-screen ad is up, then
 * tries the answer table, then the way back from the fish page, and lastly checks for pages that
 * still wait. It makes at most one successful tap per look. The result is kept in held_, which the
 * frames between looks return unchanged.
 */
#include "Interruptions.h"

#include "Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

// Looked at every tenth of a second: a player's reaction, and a light load on long runs.
constexpr int kFramesBetweenLooks = 6;

// Prompts and pages answered by one tap, in the order they are looked for, and what is counted.
enum class Kind { Welcome, Prompt, NewFish, EndPage };
struct Answer {
    const char* button;
    Kind kind;
};
// The first entry whose button can be tapped wins the look; any other prompt waits for a later
// one.
constexpr Answer kAnswers[] = {
    {"WelcomeAcceptBtn", Kind::Welcome}, {"MenuAdCloseBtn", Kind::Prompt}, {"RateLaterBtn", Kind::Prompt},
    {"ShareCloseBtn", Kind::Prompt},     {"DailyClaimBtn1", Kind::Prompt}, {"DailyClaimBtn2", Kind::Prompt},
    {"DailyClaimBtn3", Kind::Prompt},    {"CoinsClaimBtn", Kind::Prompt},  {"MGCloseBtn", Kind::Prompt},
    {"ExitNoBtn", Kind::Prompt},         {"StayBtn", Kind::Prompt},        {"SeeFishBtn", Kind::NewFish},
    {"EndMapBtn", Kind::EndPage},
};
// Shown while a player has something to answer (its button may still be on its way in).
constexpr const char* kOverGame[] = {"WelcomePage",      "MenuAdPanel",     "RatePopup",      "SharePopup",
                                     "DailyRewardPopup", "CoinsClaimPopup", "MoreGamesPanel", "ExitInNoNet",
                                     "ExitPage",         "FishUnlockPanel", "GameEndPage"};

// Depth first, an object before its children. An inactive object rules out its whole subtree,
// while a namesake that cannot be tapped does not end the search.
engine::Button* findTappable(engine::UiSystem& ui, engine::GameObject& object, const std::string& name) {
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name() == name)
        if (auto* button = object.getComponent<engine::Button>();
            button && button->isActiveAndEnabled() && button->interactable()) {
            const engine::UiFrame frame = engine::UiLayout::frameOf(object);
            // The hit test must return this very button, so one covered by another at its centre
            // is passed over.
            if (ui.buttonAt(frame.canvasPoint(frame.rect.center())) == button) return button;
        }
    for (engine::GameObject* child : object.children())
        if (auto* found = findTappable(ui, *child, name)) return found;
    return nullptr;
}

}  // namespace

engine::Button* Interruptions::tappable(Runtime& runtime, const std::string& name) {
    for (engine::Canvas* canvas : runtime.ui().canvasesInDrawOrder())
        if (canvas->isRootCanvas())
            if (auto* button = findTappable(runtime.ui(), canvas->gameObject(), name)) return button;
    return nullptr;
}

bool Interruptions::tap(Runtime& runtime, const std::string& name) {
    engine::Button* button = tappable(runtime, name);
    if (!button) return false;
    const engine::UiFrame frame = engine::UiLayout::frameOf(button->gameObject());
    const engine::Vec2 centre = frame.canvasPoint(frame.rect.center());
    // Press and release go to the centre that findTappable tested, so the tap lands where the
    // button was found on top.
    runtime.input().injectPointerDown(centre);
    runtime.input().injectPointerUp(centre);
    return true;
}

// Empty means no ad. answer() compares these exact words, so a change here must be made there too.
std::string Interruptions::fullScreenAd() const {
    engine::World& world = runtime_.engine().world();
    if (engine::GameObject* test = world.find("TestAdCanvas")) {
        engine::GameObject* countdown = test->findDescendant("TestAdCountdown");
        return countdown && countdown->activeInHierarchy() ? "rewarded" : "interstitial";
    }
    return world.find("GameAdPage") ? "house video" : std::string();
}

bool Interruptions::somethingOver() const {
    engine::World& world = runtime_.engine().world();
    for (const char* name : kOverGame)
        if (world.find(name)) return true;
    return false;
}

// Reading clears the flag, so a departure is reported once.
bool Interruptions::takeEndPageLeft() {
    return std::exchange(endPageLeft_, false);
}

bool Interruptions::answer() {
    // Calls 1 to 5 return the initial false, call 6 looks, and calls 7 to 11 repeat what it found.
    if (++frames_ % kFramesBetweenLooks != 0) return held_;
    const std::string ad = fullScreenAd();
    if (ad != ad_) {
        if (!ad.empty())
            ++counts_.adsSeen;
        else
            ++counts_.adsClosed;
        // ad_ still holds the previous look's kind here, so a rewarded video is counted when it
        // gives way, not when it appears.
        if (ad_ == "rewarded") ++counts_.rewardedWatched;
        ad_ = ad;
    }
    // Set before the early returns below, so the game stays held until the next look even if a tap
    // closes the page at once.
    held_ = true;
    // A rewarded video runs to its end by itself.
    if (ad == "interstitial") tap(runtime_, "TestAdClose");
    if (ad == "house video") tap(runtime_, "GameAdCloseBtn");
    // Prompts are left alone while an ad is up, whether or not its close button took the tap.
    if (!ad.empty()) return true;

    for (const Answer& a : kAnswers) {
        if (!tap(runtime_, a.button)) continue;
        switch (a.kind) {
            case Kind::Welcome:
                ++counts_.welcomePages;
                break;
            case Kind::Prompt:
                ++counts_.prompts;
                break;
            case Kind::NewFish:
                fishToLeave_ = true;
                break;
            case Kind::EndPage:
                ++counts_.endPages;
                endPageLeft_ = true;
                break;
        }
        return true;
    }
    // The back button is pressed only after SeeFishBtn was tapped here; the flag lasts over later
    // looks until the button can be reached.
    if (fishToLeave_ && tap(runtime_, "FishBackBtn")) {
        fishToLeave_ = false;
        return true;
    }
    // Reached only when nothing was tapped: a page whose button is not ready yet keeps the game
    // held, otherwise it is released.
    held_ = somethingOver();
    return held_;
}

}  // namespace app
