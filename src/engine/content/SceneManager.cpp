/*
 * Runs scene changes: a load is either queued for endFrame or done at once, and both ways meet in
 * apply, which takes a scene already read and checked and swaps it into the world. A failed scene
 * is recorded and goes no further.
 */
#include "engine/content/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager(Engine& engine, const ComponentRegistry& registry, ContentPaths paths)
    : engine_(engine),
      registry_(registry),
      templates_(registry, std::move(paths)),
      loader_(registry, templates_) {}

SceneManager::~SceneManager() = default;

void SceneManager::loadScene(std::string name) {
    if (pending_) logInfo("scene load request replaced by \"", name, "\"");
    pending_ = std::move(name);
}

void SceneManager::loadScene(int buildIndex) {
    if (pending_) logInfo("scene load request replaced by build index ", buildIndex);
    pending_ = buildIndex;
}

std::optional<ContentError> SceneManager::loadSceneNow(std::string_view name) {
    return apply(loader_.prepare(name));
}

std::optional<ContentError> SceneManager::loadSceneNow(int buildIndex) {
    return apply(loader_.prepare(buildIndex));
}

SceneManager::Subscription SceneManager::onSceneLoaded(std::function<void(const SceneInfo&)> listener) {
    Subscription s;
    // The listener list holds this token weakly and the Subscription owns it, so dropping the last
    // copy silences the listener; its entry is erased by the next successful load.
    s.alive_ = std::make_shared<char>(0);
    listeners_.push_back({s.alive_, std::move(listener)});
    return s;
}

void SceneManager::endFrame() {
    if (!pending_) return;
    auto request = std::move(*pending_);
    // Cleared before applying, so a loadScene made while the new scene starts up stays queued for
    // the next endFrame.
    pending_.reset();
    if (auto* name = std::get_if<std::string>(&request))
        apply(loader_.prepare(*name));
    else
        apply(loader_.prepare(std::get<int>(request)));
}

std::optional<ContentError> SceneManager::apply(SceneLoader::Prepared scene) {
    if (!scene.ok()) {
        logError("scene \"", scene.name, "\" not loaded: ", scene.error->text());
        lastError_ = scene.error;
        return scene.error;
    }
    World& world = engine_.world();
    world.destroySceneObjects();
    world.flushDestroyed();
    loader_.instantiate(world, scene);
    active_ = {scene.name, scene.buildIndex};
    lastError_.reset();
    logInfo(LogText::sceneLoaded(active_.name));

    // A listener may subscribe or drop others while this runs.
    std::erase_if(listeners_, [](const Listener& l) { return l.alive.expired(); });
    // Iterates a copy because a subscription made by a listener may reallocate listeners_; the
    // newcomer first hears the next load.
    auto current = listeners_;
    const SceneInfo loaded = active_;
    for (auto& l : current)
        if (!l.alive.expired()) l.call(loaded);
    return std::nullopt;
}

}  // namespace engine
