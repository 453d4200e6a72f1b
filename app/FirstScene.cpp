#include "FirstScene.h"

#include "Runtime.h"
#include "engine/content/SceneManager.h"
#include "screens/UiHandler.h"
#include "state/LogText.h"

namespace app {

namespace {

// Why --page cannot open `page` of the loaded scene, if it cannot.
std::optional<std::string> pageProblem(const std::string& scene, int page) {
    const game::UiHandler* screen = game::UiHandler::instance();
    if (!screen)
        return "--page " + std::to_string(page) + ": the scene " + scene + " has no screen controller";
    const auto count = screen->pageSwitch.pages.size();
    if (std::size_t(page) >= count) return game::LogText::pageOutOfRange(page, scene, int(count) - 1);
    if (!screen->pageSwitch.pages[std::size_t(page)])
        return "--page " + std::to_string(page) + ": page " + std::to_string(page) + " of the scene " +
               scene + game::LogText::scenePageEmpty;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> openFirstScene(Runtime& runtime, const std::string& scene,
                                          std::optional<int> page) {
    auto& scenes = runtime.scenes();
    // The first scene's reading is kept and opened, so it is not read twice.
    std::optional<engine::SceneLoader::Prepared> first;
    const auto& order = scenes.buildOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto checked = scenes.loader().prepare(order[i]);
        if (!checked.ok()) return checked.error->text();
        if (scene.empty() ? i == 0 : order[i] == scene) first = std::move(checked);
    }
    // The screen controller reads the start page when the scene starts, so it is set before the load.
    if (page) game::UiHandler::StartPageIndex = *page;
    auto error = first           ? scenes.loadPreparedNow(std::move(*first))
                 : scene.empty() ? scenes.loadSceneNow(0)
                                 : scenes.loadSceneNow(scene);
    if (error) return error->text();
    if (page) return pageProblem(scenes.activeScene().name, *page);
    return std::nullopt;
}

}  // namespace app
