/*
 * Takes a snapshot of the running game and answers questions about it. look walks the root
 * canvases for shown elements, tappable buttons and a full-screen ad, then adds the page indices,
 * level state and clock; the Screen methods work on those stored values alone and do not see later
 * changes. findShown searches the live world instead. Both decide whether a button is reachable by
 * asking the UI system which button lies at its centre.
 */
#include "Screen.h"

#include <algorithm>
#include <sstream>

#include "Runtime.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "levelplay/GameManager.h"
#include "screens/UiHandler.h"
#include "services/TestAdOverlay.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace journey {

namespace {

// Walks the tree parent first and drops a whole branch at an inactive object. A button counts when
// the hit test at its centre returns that same button, so one covered only at an edge is kept and
// one covered at the centre is left out.
void collectTappable(app::Runtime& runtime, engine::GameObject& object, std::vector<Tappable>& out) {
    if (!object.activeInHierarchy()) return;
    if (auto* button = object.getComponent<engine::Button>();
        button && button->isActiveAndEnabled() && button->interactable()) {
        const engine::UiFrame frame = engine::UiLayout::frameOf(object);
        const engine::Vec2 centre = frame.canvasPoint(frame.rect.center());
        if (runtime.ui().buttonAt(centre) == button) out.push_back({object.name(), centre, button});
    }
    for (engine::GameObject* child : object.children()) collectTappable(runtime, *child, out);
}

bool hasAncestorNamed(const engine::GameObject& object, std::string_view name) {
    for (const engine::GameObject* p = object.parent(); p; p = p->parent())
        if (p->name() == name) return true;
    return false;
}

}  // namespace

bool Screen::pageShown(int index) const {
    return std::find(pages.begin(), pages.end(), index) != pages.end();
}

bool Screen::playing() const {
    return levelShown && gameActive && !paused && pageShown(0) && fullScreenAd.empty();
}

// Compares the button object's own name, so "Level2" is the form to ask for, not
// "LevelMapPage/Level2"; with several buttons of one name, one reachable is enough.
bool Screen::canTap(std::string_view name) const {
    return std::any_of(tappable.begin(), tappable.end(), [&](const Tappable& t) { return t.name == name; });
}

// Game time, level number and the tappable list are left out, so a running clock alone is no
// difference.
bool Screen::looksLike(const Screen& other) const {
    return scene == other.scene && shown == other.shown && pages == other.pages &&
           fullScreenAd == other.fullScreenAd && paused == other.paused;
}

std::string Screen::describe() const {
    std::ostringstream out;
    out << "scene " << scene << ", pages [";
    for (std::size_t i = 0; i < pages.size(); ++i) out << (i ? " " : "") << pages[i];
    out << "], shown [";
    for (std::size_t i = 0; i < shown.size(); ++i) out << (i ? ", " : "") << shown[i];
    out << "]";
    if (!fullScreenAd.empty()) out << ", full-screen " << fullScreenAd;
    if (levelShown)
        out << ", level " << level << (gameActive ? " active" : " inactive") << (paused ? " paused" : "");
    out << ", time speed " << timeScale << ", saved progress " << savedProgress << ", tappable [";
    for (std::size_t i = 0; i < tappable.size(); ++i) out << (i ? " " : "") << tappable[i].name;
    out << "]";
    return out.str();
}

Screen look(app::Runtime& runtime) {
    Screen s;
    auto& engine = runtime.engine();
    s.scene = runtime.scenes().activeScene().name;
    for (engine::Canvas* canvas : runtime.ui().canvasesInDrawOrder()) {
        // A nested canvas is reached through its root's children; taking it here as well would
        // list its buttons twice.
        if (!canvas->isRootCanvas()) continue;
        engine::GameObject& root = canvas->gameObject();
        for (engine::GameObject* child : root.children())
            if (child->activeInHierarchy()) s.shown.push_back(root.name() + "/" + child->name());
        collectTappable(runtime, root, s.tappable);
        if (root.name() == "TestAdCanvas") {
            engine::GameObject* countdown = root.findDescendant("TestAdCountdown");
            s.fullScreenAd = countdown && countdown->activeInHierarchy() ? "rewarded test video" : "test ad";
        }
    }
    if (engine::GameObject* house = engine.world().find("GameAdPage"); house && s.fullScreenAd.empty())
        s.fullScreenAd = "house video";
    // A null page is skipped but still takes up its index, so the numbers match the controller's
    // own.
    if (const game::UiHandler* screens = game::UiHandler::instance())
        for (std::size_t i = 0; i < screens->pageSwitch.pages.size(); ++i)
            if (screens->pageSwitch.pages[i] && screens->pageSwitch.pages[i]->activeInHierarchy())
                s.pages.push_back(int(i));
    // The level values belong to no manager object, so they are read only while a manager exists;
    // otherwise the defaults of 0 and false stay.
    if (const game::GameManager* manager = game::GameManager::instance()) {
        s.levelShown = manager->currentLevelObject() && manager->currentLevelObject()->activeInHierarchy();
        s.level = game::LevelProgress::currentLevel;
        s.gameActive = game::LevelPlayState::gameActive;
        s.paused = game::LevelPlayState::isPause;
    }
    s.timeScale = engine.clock().timeScale();
    s.gameTime = engine.clock().time();
    s.savedProgress = game::Prefs::get(game::SavedKeys::challengesDone);
    return s;
}

engine::GameObject* findShown(app::Runtime& runtime, std::string_view path) {
    // "LevelMapPage/Level2" splits into the parent "LevelMapPage" and the name "Level2". The
    // parent is compared with one ancestor's name at a time, so a path takes a single parent, not
    // a chain.
    const auto slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::string_view parent =
        slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    engine::GameObject* first = nullptr;
    for (engine::GameObject* object : runtime.engine().world().objects()) {
        if (!object || object->name() != name || !object->activeInHierarchy()) continue;
        if (!parent.empty() && !hasAncestorNamed(*object, parent)) continue;
        auto* button = object->getComponent<engine::Button>();
        if (button && button->interactable()) {
            const engine::UiFrame frame = engine::UiLayout::frameOf(*object);
            if (runtime.ui().buttonAt(frame.canvasPoint(frame.rect.center())) == button) return object;
        }
        // Kept as the fallback for an object without a button, or whose button no tap reaches now;
        // with no active match the result is null.
        if (!first) first = object;
    }
    return first;
}

}  // namespace journey
