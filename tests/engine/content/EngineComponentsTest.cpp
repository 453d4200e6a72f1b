/*
 * Tests that the engine's own components can be filled from Tiled shapes and scene JSON, and that
 * some of them can be written back. The fixture adds a physics world and a template library over
 * its own asset folder; the tests then load a file, or build a scene in memory, and read the typed
 * fields. A scene goes through two steps: prepareFile reads the file and reports faults, and
 * instantiate puts the objects into the world. The test of bad fields stops before the second
 * step, since those faults must show while content is read or resolved.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/content/TiledLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content_test {
namespace {

// Allows 0.0001 on each axis, because map coordinates reach the components through float
// arithmetic.
void expectNear(engine::Vec2 a, engine::Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
}

class EngineContent : public ContentFixture {
  protected:
    // Added before any test body runs, so the physics world is there when a level's colliders are
    // made; one test asks whether the box really has its shape.
    EngineContent() { engine().addSystem<engine::PhysicsWorld>(); }
    engine::ContentPaths paths{dataDir() / "engine"};
    // Has to stay below paths: members are built in the order of declaration, and this one is made
    // from it.
    engine::TemplateLibrary library{registry, paths};
};

TEST_F(EngineContent, EveryEngineComponentIsRegisteredAndCanBeMade) {
    // A list kept by hand: a component the engine gains later is covered only once its name is
    // added here.
    const char* names[] = {"MapShape",     "Camera",         "SpriteRenderer", "ShapeRenderer",
                           "LineRenderer", "ParticleEffect", "LiquidRenderer", "LiquidParticle",
                           "Rigidbody",    "BoxCollider",    "CircleCollider", "PolygonCollider",
                           "EdgeCollider", "Canvas",         "RectTransform",  "Image",
                           "Text",         "Button",         "Animator"};
    for (const char* name : names) {
        const engine::ComponentType* type = registry.find(name);
        ASSERT_NE(type, nullptr) << name;
        // Made without an owning object, so each of these types must be constructible while
        // unattached.
        auto made = type->create();
        ASSERT_NE(made, nullptr) << name;
        EXPECT_TRUE(type->isInstance(*made)) << name;
    }
}

TEST_F(EngineContent, TiledShapesSizeCollidersAndRenderers) {
    engine::TiledLoader loader(registry, library);
    auto result = loader.loadLevel(world(), "Walls");
    ASSERT_TRUE(result.ok()) << result.error->text();
    engine::GameObject* map = result.root();

    engine::GameObject* floor = map->findDescendant("Floor");
    // Tiled stores a rectangle by its top left corner with y down, while the object sits at the
    // centre with y up. At (0, -9.5) and 11.25 by 1, the floor spans x from -5.625 to 5.625 and y
    // from -10 to -9.
    expectNear(floor->transform().position(), {0, -9.5f}, "floor centre");
    auto* box = floor->getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    expectNear(box->size(), {11.25f, 1}, "box size from the rectangle");
    EXPECT_FLOAT_EQ(box->friction(), 0.5f);
    // The size could be right with nothing in the physics world behind it, so the shape is asked
    // for separately; error() then says why there is none.
    EXPECT_TRUE(box->hasShape()) << box->error();
    EXPECT_EQ(floor->getComponent<engine::Rigidbody>()->bodyType(), engine::BodyType::Static);
    auto* shape = floor->getComponent<engine::ShapeRenderer>();
    expectNear(shape->size, {11.25f, 1}, "shape size from the rectangle");
    EXPECT_EQ(shape->color().r8(), 0x33);
    EXPECT_EQ(shape->color().a8(), 0xff);

    engine::GameObject* ball = map->findDescendant("Ball");
    EXPECT_FLOAT_EQ(ball->getComponent<engine::CircleCollider>()->radius(), 0.5f);
    EXPECT_FLOAT_EQ(ball->getComponent<engine::Rigidbody>()->gravityScale(), 6);
    expectNear(ball->transform().position(), {0, 0}, "ball at the map centre");

    auto* ramp = map->findDescendant("Ramp")->getComponent<engine::PolygonCollider>();
    // ASSERT rather than EXPECT, since a shorter list would make the index below read past its
    // end.
    ASSERT_EQ(ramp->points().size(), 3u);
    // Tiled's y grows downwards, so a corner one unit below the object's position is positive in
    // the map and has to come out as -1 here.
    expectNear(ramp->points()[1], {2, -1}, "polygon corner, y up");

    auto* track = map->findDescendant("Track");
    ASSERT_EQ(track->getComponent<engine::EdgeCollider>()->points().size(), 2u);
    // A line's points are world units, so a map does not hand it its local ones.
    EXPECT_TRUE(track->getComponent<engine::LineRenderer>()->points.empty());
    EXPECT_FLOAT_EQ(track->getComponent<engine::LineRenderer>()->width, 0.1f);
}

TEST_F(EngineContent, APageOfUiComponentsReadsItsFields) {
    engine::SceneLoader loader(registry, library);
    auto page = loader.prepareFile(paths.scenes() / "Page.json");
    ASSERT_TRUE(page.ok()) << page.error->text();
    loader.instantiate(world(), page);

    EXPECT_EQ(component<engine::Canvas>("Canvas").sortingOrder, 5);
    auto& title = component<engine::Text>("Title");
    EXPECT_EQ(title.text, "Level 1");
    EXPECT_EQ(title.fontSize, 96);
    EXPECT_EQ(title.alignment, engine::TextAnchor::MiddleCenter);
    expectNear(component<engine::RectTransform>("Title").anchoredPosition(), {0, 600}, "anchored position");

    auto& image = component<engine::Image>("Play");
    EXPECT_EQ(image.fillMethod, engine::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
    auto& button = component<engine::Button>("Play");
    EXPECT_FALSE(button.interactable());
    ASSERT_EQ(button.commands.size(), 2u);
    EXPECT_EQ(button.commands[0].name, "NextLevel");
    // In its written form this command is "ShowPage(2)": the part in brackets becomes the
    // argument, kept as text, and what stands before it is the name.
    EXPECT_EQ(button.commands[1].name, "ShowPage");
    EXPECT_EQ(button.commands[1].argument, "2");
    EXPECT_EQ(button.commands[1].target.get(), object("Canvas"));

    auto& animator = component<engine::Animator>("Play");
    ASSERT_EQ(animator.controller.states.size(), 2u);
    EXPECT_EQ(animator.controller.states[1].clip, "Pop");
    EXPECT_TRUE(animator.hasParameter("Happy"));

    auto& splash = component<engine::ParticleEffect>("Splash");
    EXPECT_EQ(splash.settings.burstCount, 24);
    EXPECT_TRUE(splash.settings.looping);
    EXPECT_FLOAT_EQ(splash.settings.duration, 1);  // left out: the default stays
    ASSERT_EQ(splash.settings.colorOverLife.size(), 2u);
    EXPECT_EQ(splash.settings.colorOverLife[1].color.a8(), 0);
    EXPECT_EQ(splash.sortingOrder, 3);
}

TEST_F(EngineContent, CommandsAndStateMachinesWriteBackTheirContentForm) {
    engine::SceneLoader loader(registry, library);
    auto page = loader.prepareFile(paths.scenes() / "Page.json");
    ASSERT_TRUE(page.ok()) << page.error->text();
    loader.instantiate(world(), page);

    // A command holds a reference to its target, but content names objects by id, so encoding
    // needs this lookup. Canvas gets id 1; null and every other object get 0.
    struct Ids : engine::ObjectIds {
        std::int64_t idOf(const engine::GameObject* o) const override {
            return o && o->name() == "Canvas" ? 1 : 0;
        }
    } ids;
    const auto& type = *registry.find("Button");
    // One command is written as a bare string and the other as an object with its target's id, so
    // both forms are covered in one list.
    const nlohmann::json expected = {"NextLevel", {{"command", "ShowPage(2)"}, {"target", 1}}};
    EXPECT_EQ(type.field("commands")->encode(component<engine::Button>("Play"), ids), expected);

    // The machine written back reads in as the same machine.
    const auto& animatorType = *registry.find("Animator");
    nlohmann::json written =
        animatorType.field("controller")->encode(component<engine::Animator>("Play"), ids);
    // The parts are compared after reading back, not as JSON text, so the writer may lay the
    // machine out differently from the file.
    engine::AnimatorController again;
    std::string error;
    ASSERT_TRUE(engine::AnimatorController::fromJson(written, again, error)) << error;
    ASSERT_EQ(again.transitions.size(), 1u);
    EXPECT_EQ(again.transitions[0].to, "Glad");
    EXPECT_EQ(again.transitions[0].conditions[0].parameter, "Happy");
    EXPECT_EQ(again.states[1].clip, "Pop");
}

TEST_F(EngineContent, ABadStateMachineOrCommandIsAFieldError) {
    // The field must match as a whole, while message is only searched for inside the error's text.
    struct Case {
        const char* component;
        nlohmann::json fields;
        const char* field;
        const char* message;
    };
    // In nlohmann's initializer lists, a list made up only of pairs that start with a string
    // becomes an object. The braces therefore matter: {{"name", "A"}} is one object, and one more
    // pair around it makes a list holding that object.
    const Case cases[] = {
        {"Animator",
         {{"controller", {{"states", {{{"name", "A"}}}}, {"transitions", {{{"to", "Nowhere"}}}}}}},
         "Animator.controller",
         "Nowhere"},
        {"Animator", {{"controller", "animators/none.json"}}, "Animator.controller", "cannot be read"},
        {"Button", {{"commands", {""}}}, "Button.commands[0]", "needs a command name"},
        {"Button", {{"commands", {{{"command", "Go"}, {"target", 9}}}}}, "Button.commands", "object id 9"},
        {"Text", {{"alignment", "Centre"}}, "Text.alignment", "is not one of"},
    };
    for (const Case& c : cases) {
        // The smallest scene that holds the fields: one object with id 1 and one component. That
        // is why target 9 in the cases above names nothing.
        nlohmann::json scene = {
            {"objects",
             {{{"id", 1}, {"name", "A"}, {"components", {{{"type", c.component}, {"fields", c.fields}}}}}}}};
        // A new plan for each case, so nothing left from a rejected scene reaches the next.
        engine::ContentPlan plan;
        engine::ContentBuilder builder(registry, library, plan);
        // Both steps stand inside the try because a fault may show in either: whether an id exists
        // can be judged only once all the objects are read. Getting past resolve means that the
        // bad value was accepted.
        try {
            builder.readScene(scene, "inline.json");
            plan.resolve(registry);
            ADD_FAILURE() << c.component << " accepted " << c.fields.dump();
        } catch (const engine::ContentException& e) {
            EXPECT_EQ(e.error().field, c.field) << e.what();
            EXPECT_NE(e.error().message.find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace content_test
