/*
 * Builds a small level scene in code and gives tests the means to tap it and read its pages. The
 * constructor sets up the systems, camera and sound, and the builders then add levels, pages,
 * hints, a fish and the manager that ties them together. Most builders keep an object inactive
 * until its references are wired, because activation is what sets its components going. The
 * pointer helpers turn world points into canvas pixels and queue events on the input, which take
 * effect at the next step. The queries read the handler kept in ui_, and answer false or empty
 * until makeUiHandler has run.
 */
#include "LevelPlayFixture.h"

#include "LaunchStatics.h"

#include "engine/audio/AudioSubsystem.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/register/EngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "feedback/SoundManager.h"
#include "levelplay/Fish.h"
#include "levelplay/FishesHandler.h"
#include "levelplay/GameManager.h"
#include "levelplay/HelpHandler.h"
#include "levelplay/WaterTrigger.h"
#include "screens/ActiveScene.h"
#include "screens/UiHandler.h"
#include "state/GameState.h"

namespace testing_support {
namespace {

engine::GameObject* child(engine::World& world, const std::string& name, engine::GameObject* parent,
                          bool active = true) {
    engine::GameObject* o = world.createObject(name, parent);
    o->setActive(active);
    return o;
}

// A label, as the shipped pages have them: it takes no taps (a full-screen one would cover the level).
engine::Text* textObject(engine::World& world, const std::string& name, engine::GameObject* parent) {
    auto* text = child(world, name, parent)->addComponent<engine::Text>();
    text->raycastTarget = false;
    return text;
}

}  // namespace

engine::PhysicsSettings LevelPlayFixture::gamePhysicsSettings() {
    engine::PhysicsSettings settings;
    settings.setLayerName(kWaterLayer, "Water");
    settings.setLayerName(kLevelLayer, "LevelWater");
    settings.setLayerName(kLavaLayer, "Lava");
    return settings;
}

// Input is added before the UI system, which is handed its pointer.
LevelPlayFixture::LevelPlayFixture() {
    resetLaunchStatics();
    // Pages act as in the level scene.
    game::setActiveSceneName(std::string(game::ScreenState::GameSceneName));

    input_ = &engine().addSystem<engine::Input>(&clock());
    physics_ = &engine().addSystem<engine::PhysicsWorld>(gamePhysicsSettings());
    engine().addSystem<engine::UiSystem>(engine(), input_);
    engine::AudioSystem::Options audio;
    audio.openDevice = false;
    audio.assetRoot = PINFISH_ASSET_DIR;
    engine().addSystem<engine::AudioSubsystem>(audio);

    engine::registerEngineComponents(registry_);
    templates_ = std::make_unique<engine::TemplateLibrary>(
        registry_, engine::ContentPaths{std::filesystem::path(PINFISH_TEST_DATA) / "levelplay"});

    engine::GameObject* cam = world().createObject("Main Camera");
    cam->setTag("MainCamera");
    camera_ = cam->addComponent<engine::Camera>();

    sound_ = world().createObject("SoundManager")->addComponent<game::SoundManager>();
}

LevelPlayFixture::~LevelPlayFixture() = default;

// The statics are reset after the base class's teardown, so whatever that teardown writes to them
// is wiped as well.
void LevelPlayFixture::TearDown() {
    EngineFixture::TearDown();
    game::setActiveSceneName(std::nullopt);
    resetLaunchStatics();
}

// With the camera at the origin and 96 px to a unit, world (1, 2) lands at x = 540 + 96 = 636 and
// y = 960 - 192 = 768, since canvas y runs down.
engine::Vec2 LevelPlayFixture::worldToCanvas(engine::Vec2 worldPoint) const {
    return camera_->worldToCanvas(worldPoint);
}

void LevelPlayFixture::tapCanvas(engine::Vec2 canvasPixels) {
    input_->injectPointerDown(canvasPixels);
    input_->injectPointerUp(canvasPixels);
    step();
}

void LevelPlayFixture::tapWorld(engine::Vec2 worldPoint) {
    tapCanvas(worldToCanvas(worldPoint));
}

// The point is converted at this call, with the camera as it stands now; moving the camera before
// the next step does not move the queued event. The move and release helpers work the same way.
void LevelPlayFixture::pointerDownWorld(engine::Vec2 worldPoint) {
    input_->injectPointerDown(worldToCanvas(worldPoint));
}

void LevelPlayFixture::pointerMoveWorld(engine::Vec2 worldPoint) {
    input_->injectPointerMove(worldToCanvas(worldPoint));
}

void LevelPlayFixture::pointerUpWorld(engine::Vec2 worldPoint) {
    input_->injectPointerUp(worldToCanvas(worldPoint));
}

engine::GameObject* LevelPlayFixture::makeLevel(int number) {
    engine::GameObject* level = world().createObject("Level" + std::to_string(number));
    level->setActive(false);
    // The goal is active in itself under an inactive level, so activating the level is enough to
    // bring its trigger up.
    child(world(), "Goal", level)->addComponent<game::WaterTrigger>();
    return level;
}

game::WaterTrigger* LevelPlayFixture::waterTriggerOf(engine::GameObject* level) const {
    // The true asks for inactive objects too; without it the goal of a level fresh from makeLevel,
    // which is still switched off, would not be found.
    return level ? level->getComponentInChildren<game::WaterTrigger>(true) : nullptr;
}

game::Fish* LevelPlayFixture::makeFish(engine::Vec2 at, engine::GameObject* parent) {
    engine::GameObject* f = world().createObject("Fish", parent);
    // The fish stays off while it is put together, so that it wakes with its animator, body and
    // both colliders in place and secondaryCollider set.
    f->setActive(false);
    f->transform().setPosition(at);
    auto* animator = f->addComponent<engine::Animator>();
    // Both bools start at 0, which is false. The controller gets a single state and no
    // transitions, so setting a bool changes its value but not the state.
    animator->controller.parameters = {{"Happy", engine::AnimatorParameterType::Bool, 0},
                                       {"Sad", engine::AnimatorParameterType::Bool, 0}};
    engine::AnimatorState idle;
    idle.name = "Idle";
    animator->controller.states = {idle};
    child(world(), "Body", f)->addComponent<engine::SpriteRenderer>();
    // No gravity, so the fish stays where a test puts it.
    f->addComponent<engine::Rigidbody>()->setGravityScale(0);
    f->addComponent<engine::CircleCollider>(0.5f);
    // The wider trigger sits on a child of its own, apart from the solid collider on the fish
    // itself.
    auto* second = child(world(), "Second", f)->addComponent<engine::CircleCollider>(0.8f);
    second->setTrigger(true);
    auto* fish = f->addComponent<game::Fish>();
    fish->secondaryCollider.reset(second);
    f->setActive(true);
    return fish;
}

game::UiHandler* LevelPlayFixture::makeUiHandler() {
    // A second makeScene in the same test therefore shares this handler and its pages, while its
    // levels, hints, fish and manager are new.
    if (ui_) return ui_;
    engine::GameObject* canvas = world().createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* holder = world().createObject("UiHandler");
    holder->setActive(false);
    auto* ui = holder->addComponent<game::UiHandler>();
    for (int i = 0; i < 7; ++i)
        ui->pageSwitch.pages.emplace_back(child(world(), "Page" + std::to_string(i), canvas, false));
    ui->display.levelTxt.reset(textObject(world(), "LevelText", canvas));
    // The completion label and the boss and chest buttons are children of page 2, so they can be
    // visible only while that page is. The two buttons also start switched off themselves.
    ui->display.lcLevelNumTxt.reset(textObject(world(), "LcLevelText", ui->pageSwitch.pages[2].get()));
    // Stars and keys hang from the canvas rather than from a page, so switching pages does not
    // hide them.
    for (int i = 0; i < 3; ++i) {
        ui->display.stars.emplace_back(child(world(), "Star" + std::to_string(i), canvas, false));
        ui->display.keys.emplace_back(child(world(), "Key" + std::to_string(i), canvas, false));
    }
    // Unlike the boss and chest buttons this one starts active, so fishButtonShown answers true
    // until something switches it off.
    ui->display.FishBtn.reset(child(world(), "FishBtn", canvas));
    ui->complete.bossLvlBtn.reset(child(world(), "BossBtn", ui->pageSwitch.pages[2].get(), false));
    ui->complete.chestBtn.reset(child(world(), "ChestBtn", ui->pageSwitch.pages[2].get(), false));
    ui->display.keyRef = engine::TemplateRef("ui/Key", templates_.get());
    ui->display.keyOrgPoint.reset(canvas);
    holder->setActive(true);
    // Stored only after activation: while the handler is waking, the queries still answer as if
    // there were none.
    ui_ = ui;
    return ui;
}

// Names count from 1 and indices from 0: helps[0] is "Help1" and helps[5] is "Help6".
game::HelpHandler* LevelPlayFixture::makeHelpHandler() {
    engine::GameObject* holder = world().createObject("HelpHandler");
    auto* help = holder->addComponent<game::HelpHandler>();
    for (int i = 0; i < 6; ++i)
        help->helps.emplace_back(child(world(), "Help" + std::to_string(i + 1), holder, false));
    return help;
}

// The manager comes last because it refers to everything built before it. Level names count from
// 1, so makeScene(3) puts "Level1" to "Level3" at levelsList indices 0 to 2.
LevelPlayFixture::Scene LevelPlayFixture::makeScene(
    int levelCount, const std::function<void(game::GameManager&)>& configure) {
    Scene s;
    s.ui = makeUiHandler();
    s.help = makeHelpHandler();
    for (int i = 1; i <= levelCount; ++i) s.levels.push_back(makeLevel(i));
    // On the canvas this is x = 540, y = 960 + 5 * 96 = 1440, a point to keep in mind when a test
    // taps near the fish.
    s.fish = makeFish({0, -5});

    engine::GameObject* holder = world().createObject("GameManager");
    holder->setActive(false);
    s.manager = holder->addComponent<game::GameManager>();
    for (auto* level : s.levels) s.manager->levelsList.emplace_back(level);
    s.manager->levelDisplay.reset(s.ui);
    s.manager->_helpHandler.reset(s.help);
    s.manager->fish.reset(s.fish);
    // Runs after the default wiring, so it can replace any of it, and before activation, so the
    // manager wakes with the final values. The check is needed because calling an empty
    // std::function throws.
    if (configure) configure(*s.manager);
    holder->setActive(true);
    scene_ = s;
    return s;
}

// Looks at the page's own switch, not at its parents. An index outside the list, an unset page or
// a missing handler gives false instead of a crash.
bool LevelPlayFixture::pageShown(int index) const {
    if (!ui_ || index < 0 || index >= static_cast<int>(ui_->pageSwitch.pages.size())) return false;
    auto& page = ui_->pageSwitch.pages[std::size_t(index)];
    return page && page->activeSelf();
}

bool LevelPlayFixture::failureShown() const {
    // The offer's page index is read from the handler, so ui_ has to be checked before it is used;
    // pageShown makes that check itself for the fixed index.
    return pageShown(game::GameManager::kLevelFailPage) || (ui_ && pageShown(ui_->fail.preFailPage));
}

bool LevelPlayFixture::fishButtonShown() const {
    return ui_ && ui_->display.FishBtn && ui_->display.FishBtn->activeSelf();
}

// An empty answer can mean a blank label as well as no handler or no label.
std::string LevelPlayFixture::levelText() const {
    return ui_ && ui_->display.levelTxt ? ui_->display.levelTxt->text : std::string();
}

}  // namespace testing_support
