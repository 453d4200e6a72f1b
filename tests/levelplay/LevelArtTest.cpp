// The drawn level look: which shapes get which look, where pin handles go, drains and grates, that a
// second apply changes nothing, and that no body or collider comes with the art.
#include "levelplay/LevelArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "levelplay/DrainArt.h"
#include "levelplay/GameManager.h"
#include "levelplay/GrateArt.h"
#include "levelplay/LavaDestroyer.h"
#include "levelplay/PinPathMover.h"
#include "levelplay/PinPuller.h"
#include "levelplay/PinPullerType2.h"
#include "levelplay/TriggerButton.h"
#include "levelplay/Wood.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeRenderer;
using engine::SpriteRenderer;
using engine::Vec2;
using game::LevelArt;

// The look test compares against these two after apply, to show that the base colours survive it.
const Color kWallColor = Color::fromBytes(0x7b, 0x5b, 0x45);
const Color kPinColor = Color::fromBytes(0x26, 0xa6, 0x9a);

// Looks at direct children only and returns the first match. Null for no match lets the tests
// check that a piece is absent as well as present.
GameObject* childNamed(const GameObject& parent, const char* name) {
    for (GameObject* c : parent.children())
        if (c->name() == name) return c;
    return nullptr;
}
bool near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
}
// A plain sum of the channels without alpha, from 0 to 3. It is enough to tell whether a shade is
// darker or lighter than the colour it came from.
float brightness(Color c) {
    return c.r + c.g + c.b;
}

// A small level made in code with one of each thing the art knows.
class LevelArtTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        // The drain test fetches this system to change which layers collide, so it has to be in
        // place before a test body runs.
        engine().addSystem<engine::PhysicsWorld>();
        level = world().createObject("Level1");
    }
    // Everything hangs under the level object, because apply is given that object and works
    // through what is below it.
    GameObject* object(const char* name, Vec2 at, float degrees = 0) {
        GameObject* o = world().createObject(name, level);
        o->transform().setPosition(at);
        o->transform().setRotation(degrees);
        return o;
    }
    ShapeRenderer* boxShape(GameObject* o, Vec2 size, Color color, int order) {
        auto* s = ShapeRenderer::box(*o, size, color);
        s->sortingOrder = order;
        return s;
    }
    // Collider and drawing share one size. The layer is left at its default, which matters in the
    // grate test, where the layer decides between a wall and a grate.
    ShapeRenderer* wall(const char* name, Vec2 at, Vec2 size) {
        GameObject* o = object(name, at);
        o->addComponent<engine::BoxCollider>(size);
        return boxShape(o, size, kWallColor, 5);
    }
    // The offset moves only the drawn box; the collider stays centred on the object. The target is
    // a child of the level and not of the pin, so it stays in place when the pin moves.
    game::PinPuller* pin(const char* name, Vec2 at, float degrees, Vec2 target, Vec2 offset = {}) {
        GameObject* o = object(name, at, degrees);
        o->setTag("Pin");
        o->addComponent<engine::Rigidbody>(engine::BodyType::Kinematic);
        o->addComponent<engine::BoxCollider>(Vec2{4, 0.5f});
        boxShape(o, {4, 0.5f}, kPinColor, 4)->offset = offset;
        auto* p = o->addComponent<game::PinPuller>();
        p->targetPoint = object("target", target);
        return p;
    }
    // The argument only carries a type: callers pass a null pointer, which is never dereferenced.
    int count(auto tag) const {
        using T = std::remove_pointer_t<decltype(tag)>;
        return int(level->getComponentsInChildren<T>(true).size());
    }

    GameObject* level = nullptr;
};

TEST_F(LevelArtTest, KnobGoesToTheEndOfTheLongSideThatLeads) {
    // The shape belongs to no object, as knobEnd needs only its size and offset.
    ShapeRenderer shape;
    struct Case {
        Vec2 size, offset, toward, end;
    } cases[] = {
        {{4, 0.5f}, {0, 0}, {-3, 0}, {-2, 0}},          // pulled left
        {{4, 0.5f}, {0, 0}, {5, 0.2f}, {2, 0}},         // pulled right, a little off its axis
        {{0.5f, 4}, {0, 0}, {0, 6}, {0, 2}},            // an upright pin pulled up
        {{0.5f, 4}, {0, 0}, {0.1f, -6}, {0, -2}},       // and down
        {{4, 0.5f}, {2, -0.25f}, {2, 0}, {4, -0.25f}},  // a box drawn off its origin (a map object)
    };
    for (const Case& c : cases) {
        shape.size = c.size;
        shape.offset = c.offset;
        // The end is the offset plus or minus half the long side, with the sign taken from the
        // pull direction along that side. In the last row 2 + 4 / 2 gives x 4, and y keeps the
        // offset's -0.25. The direction counts from the object's origin: measured from the box's
        // centre, that row's x would be 0 and choose no end.
        Vec2 end = LevelArt::knobEnd(shape, c.toward);
        EXPECT_TRUE(near(end, c.end))
            << "toward (" << c.toward.x << ", " << c.toward.y << "): got (" << end.x << ", " << end.y << ")";
    }
}

TEST_F(LevelArtTest, EachKindOfShapeGetsItsLookAndTriggersAndDecorStayFlat) {
    ShapeRenderer* stone = wall("Floor", {0, -5}, {10, 0.5f});
    GameObject* zone = object("Goal", {0, 0});
    // The trigger flag is what keeps this shape flat, although it has a collider like the wall.
    // The decor below stays flat for another reason: it has no collider at all.
    zone->addComponent<engine::BoxCollider>(Vec2{2, 2})->setTrigger(true);
    ShapeRenderer* goal = boxShape(zone, {2, 2}, Color{0, 1, 0, 0.3f}, 1);
    ShapeRenderer* decor = boxShape(object("Decor", {3, 3}), {1, 1}, Color{1, 1, 1}, 0);
    GameObject* plank = object("WoodFloor", {0, 2});
    plank->addComponent<engine::BoxCollider>(Vec2{3, 0.5f});
    // The plank has the same kind of collider as the wall, so this component is what earns it the
    // grain.
    plank->addComponent<game::Wood>();
    ShapeRenderer* wood = boxShape(plank, {3, 0.5f}, Color::fromBytes(0xb0, 0x7a, 0x45), 6);
    game::PinPuller* p = pin("Pin", {0, 0}, 0, {-5, 0});
    ShapeRenderer* pinShape = p->gameObject().getComponent<ShapeRenderer>();

    LevelArt::apply(*level);

    for (ShapeRenderer* s : {stone, wood, pinShape}) {
        SCOPED_TRACE(s->gameObject().name());
        EXPECT_GT(s->outlineWidth, 0);
        EXPECT_GT(s->highlightWidth, 0);
        // The rim must be darker than the fill and the highlight lighter, whatever the base
        // colour, so the check compares with the shape's own colour and not with fixed values.
        EXPECT_LT(brightness(s->outlineColor), brightness(s->color()));
        EXPECT_GT(brightness(s->highlightColor), brightness(s->color()));
        EXPECT_EQ(s->outlineColor.a, s->color().a);
    }
    // The map's colours are kept: the look is made from them.
    EXPECT_EQ(stone->color(), kWallColor);
    EXPECT_EQ(pinShape->color(), kPinColor);
    EXPECT_NE(wood->outlineColor, stone->outlineColor);
    GameObject* grain = childNamed(*plank, LevelArt::kGrainName);
    ASSERT_NE(grain, nullptr) << "a plank shows its grain";
    auto* grainSprite = grain->getComponent<SpriteRenderer>();
    EXPECT_EQ(grainSprite->sprite, LevelArt::kWoodGrain);
    // The grain stops just short of the plank's 3 units, with less than 0.2 left over in all.
    EXPECT_LT(grainSprite->size.x, 3);
    EXPECT_GT(grainSprite->size.x, 2.8f);
    for (ShapeRenderer* s : {goal, decor}) {
        EXPECT_EQ(s->outlineWidth, 0) << s->gameObject().name();
        EXPECT_EQ(s->highlightWidth, 0) << s->gameObject().name();
    }
}

TEST_F(LevelArtTest, PinsGetTintedHandlesAboveTheLevelAtTheEndThatLeads) {
    wall("Wall", {0, -5}, {10, 0.5f});
    game::PinPuller* left = pin("Left", {0, 0}, 0, {-5, 0});
    // The target lies 6 above the pin. Turned by 90 degrees, the pin sees it along its local +x,
    // so the knob belongs at local x 2 and not at a y value.
    game::PinPuller* turned = pin("Turned", {0, 3}, 90, {0, 9});  // pulled up: its local +x
    // The box is drawn from x 0 to 4 in the pin's space, so the leading end is at 2 + 2 = 4.
    game::PinPuller* drawnOff = pin("Offset", {0, -3}, 0, {6, -3}, {2, 0});
    // A lever has no target point to lead toward. Its bar is drawn from the pivot at x 0 out to x
    // 4, and the knob goes to the far end.
    GameObject* leverObject = object("Lever", {0, 6}, -20);
    leverObject->setTag("Pin");
    boxShape(leverObject, {4, 0.5f}, Color{1, 0.5f, 0.2f}, 4)->offset = {2, 0};
    leverObject->addComponent<game::PinPullerType2>();
    GameObject* mover = object("Button", {3, 6});
    mover->addComponent<engine::CircleCollider>(0.6f);
    auto* round = ShapeRenderer::circle(*mover, 0.6f, Color{0.7f, 0.5f, 0.9f});
    // This is the highest order in the level, and the sorting checks below rely on it: a knob that
    // only cleared its own pin's order of 4 could still be hidden by another shape.
    round->sortingOrder = 6;
    mover->addComponent<game::PinPathMover>();

    LevelArt::apply(*level);

    struct Case {
        GameObject* pin;
        Vec2 local;
        const char* picture;
    } cases[] = {
        {&left->gameObject(), {-2, 0}, LevelArt::kPinKnob},
        {&turned->gameObject(), {2, 0}, LevelArt::kPinKnob},
        {&drawnOff->gameObject(), {4, 0}, LevelArt::kPinKnob},
        {leverObject, {4, 0}, LevelArt::kLeverKnob},  // away from the pivot
        {mover, {0, 0}, LevelArt::kPathButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pin->name());
        GameObject* knob = childNamed(*c.pin, LevelArt::kKnobName);
        GameObject* gloss = childNamed(*c.pin, LevelArt::kGlossName);
        ASSERT_NE(knob, nullptr);
        ASSERT_NE(gloss, nullptr);
        // Compared in the pin's own space, so the expected values hold whatever the pin's
        // rotation.
        EXPECT_TRUE(near(knob->transform().localPosition(), c.local))
            << knob->transform().localPosition().x << ", " << knob->transform().localPosition().y;
        auto* sprite = knob->getComponent<SpriteRenderer>();
        auto* shine = gloss->getComponent<SpriteRenderer>();
        EXPECT_EQ(sprite->sprite, c.picture);
        // The tint comes from the pin's shape, but the knob is opaque even if that shape is not.
        EXPECT_EQ(sprite->color(), c.pin->getComponent<ShapeRenderer>()->color().withAlpha(1));
        EXPECT_EQ(shine->color(), Color::white()) << "the shine is not tinted";
        // Above every shape of the level (the button's order is 6), the shine above the knob.
        EXPECT_GT(sprite->sortingOrder, 6);
        EXPECT_GT(shine->sortingOrder, sprite->sortingOrder);
        EXPECT_GT(sprite->size.x, 0);
    }
    // It travels with the pin: the child's world place follows the pin's.
    left->gameObject().transform().setPosition({-3, 0});
    // The pin stands at x -3 and the knob at local x -2, which makes -5 in the world. Nothing
    // applies the art again in between, so the parent link alone has to carry it.
    EXPECT_TRUE(near(childNamed(left->gameObject(), LevelArt::kKnobName)->transform().position(), {-5, 0}));
}

TEST_F(LevelArtTest, TriggerButtonsGetAButtonPictureThatAStoneSwapsForThePressedOne) {
    GameObject* plate = object("Button", {0, -4});
    plate->addComponent<engine::BoxCollider>(Vec2{2, 0.36f});
    boxShape(plate, {2, 0.36f}, Color{0.9f, 0.2f, 0.2f}, 6);
    auto* button = plate->addComponent<game::TriggerButton>();
    GameObject* own = object("OwnPicture", {4, -4});
    own->addComponent<engine::BoxCollider>(Vec2{2, 0.36f});
    boxShape(own, {2, 0.36f}, Color{0.9f, 0.2f, 0.2f}, 6);
    auto* custom = own->addComponent<game::TriggerButton>();
    // Set before apply, because the point is that apply must not overwrite a picture already
    // chosen. The other button leaves the field alone and gets the standard one.
    custom->buttonPressed = "sprites/level/glass.svg";

    LevelArt::apply(*level);

    GameObject* art = childNamed(*plate, LevelArt::kButtonArtName);
    ASSERT_NE(art, nullptr);
    auto* sprite = art->getComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->sprite, LevelArt::kTriggerButton);
    EXPECT_FLOAT_EQ(sprite->size.x, 2);
    // Its bottom on the plate's bottom, its cap standing above the plate.
    EXPECT_NEAR(art->transform().localPosition().y - sprite->size.y / 2, -0.18f, 1e-4f);
    // The plate is 0.36 tall and centred on its object, so its bottom is at -0.18. A taller
    // picture resting there has to rise above the plate's top.
    EXPECT_GT(sprite->size.y, 0.36f);
    EXPECT_FALSE(plate->getComponent<ShapeRenderer>()->enabled())
        << "the flat plate would show round the picture";
    EXPECT_EQ(button->buttonPressed, LevelArt::kTriggerButtonPressed);
    EXPECT_EQ(custom->buttonPressed, "sprites/level/glass.svg") << "a map's own pressed picture is kept";

    GameObject* stone = object("Stone", {0, -3});
    stone->setTag("Stone");
    // The stone goes straight to the callback, so no physics step is needed. The sprite fetched
    // earlier must then show the pressed picture: the swap happens on the same renderer, without a
    // new child.
    button->onTriggerEnter(*stone->addComponent<engine::CircleCollider>(0.3f));
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(sprite->sprite, LevelArt::kTriggerButtonPressed);
}

TEST_F(LevelArtTest, ApplyingAgainChangesNothingAndNoBodyOrColliderIsAdded) {
    wall("Wall", {0, -5}, {10, 0.5f});
    pin("Left", {0, 0}, 0, {-5, 0});
    GameObject* plate = object("Button", {0, -4});
    plate->addComponent<engine::BoxCollider>(Vec2{2, 0.36f});
    boxShape(plate, {2, 0.36f}, Color{0.9f, 0.2f, 0.2f}, 6);
    plate->addComponent<game::TriggerButton>();
    // Counted before the first apply, so that whatever the art adds shows up as a difference. The
    // test itself has made three colliders and one body by now.
    const int colliders = count((engine::Collider*)nullptr);
    const int bodies = count((engine::Rigidbody*)nullptr);

    LevelArt::apply(*level);
    const int sprites = count((SpriteRenderer*)nullptr);
    // Taken after the first apply. If the second one started from the darkened outline instead of
    // the fill, the colour would drift with each call.
    const Color outline = level->findDescendant("Wall")->getComponent<ShapeRenderer>()->outlineColor;
    LevelArt::apply(*level);
    // Two frames pass before the recount, so a change that waits for the next frame is caught as
    // well.
    step(2);

    EXPECT_EQ(count((engine::Collider*)nullptr), colliders);
    EXPECT_EQ(count((engine::Rigidbody*)nullptr), bodies);
    EXPECT_EQ(sprites, 3);  // knob, its shine, the button picture
    EXPECT_EQ(count((SpriteRenderer*)nullptr), sprites);
    EXPECT_EQ(level->findDescendant("Wall")->getComponent<ShapeRenderer>()->outlineColor, outline)
        << "the look is made from the map colour, not from the last look";
}

TEST_F(LevelArtTest, DrainsGetAPitAndAGrateAndShapesWaterPassesBecomeGratesOnce) {
    constexpr int kWater = 9, kLevelWall = 10;
    // This is what makes a shape on layer 10 a grate: water on layer 9 passes through it. It must
    // be set before apply, which chooses the look from it. The default layer still collides with
    // water.
    engine().system<engine::PhysicsWorld>()->setLayerCollision(kWater, kLevelWall, false);
    GameObject* drain = object("LavaDrain", {2, -4});
    drain->addComponent<engine::BoxCollider>(Vec2{3.2f, 2})->setTrigger(true);
    drain->addComponent<game::LavaDestroyer>();
    GameObject* grate = object("Grate", {-3, 0});
    grate->setLayer(kLevelWall);
    // The points run along the top edge from left to right and back along the bottom, so the upper
    // edge falls from 0 to -1 over 3 units.
    const std::vector<Vec2> band{{0, 0}, {3, -1}, {3, -1.5f}, {0, -0.5f}};  // 0.5 thick, sloping
    grate->addComponent<engine::PolygonCollider>()->setPoints(band);
    auto* flat = ShapeRenderer::polygon(*grate, band, Color{0.56f, 0.64f, 0.68f});
    ShapeRenderer* wallShape = wall("Wall", {0, -6}, {10, 0.5f});  // layer 0 holds water: a wall
    const int colliders = count((engine::Collider*)nullptr);

    LevelArt::apply(*level);
    // The totals after one apply, which the second must leave unchanged. The collider count above
    // is older, as it must hold through both.
    const int sprites = count((SpriteRenderer*)nullptr), shapes = count((ShapeRenderer*)nullptr);
    LevelArt::apply(*level);

    ASSERT_NE(childNamed(*drain, game::DrainArt::kPitName), nullptr);
    auto* pit = childNamed(*drain, game::DrainArt::kPitName)->getComponent<SpriteRenderer>();
    EXPECT_TRUE(near(pit->size, {3.2f, 2})) << "the pit fills the drain";
    // Four pieces of 0.8 along the top, the last one ending at the drain's right edge.
    GameObject* last = childNamed(*drain, (std::string(game::DrainArt::kGrateName) + "3").c_str());
    // Pieces are numbered from 0, so finding 3 and not 4 proves that there are exactly four: 3.2 /
    // 0.8 = 4.
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(childNamed(*drain, (std::string(game::DrainArt::kGrateName) + "4").c_str()), nullptr);
    const auto* piece = last->getComponent<SpriteRenderer>();
    // Positions are measured from the drain's centre, so its right edge is 3.2 / 2 = 1.6 and its
    // top 2 / 2 = 1.
    EXPECT_NEAR(last->transform().localPosition().x + piece->size.x / 2, 1.6f, 1e-4f);
    EXPECT_NEAR(last->transform().localPosition().y + piece->size.y / 2, 1.0f, 1e-4f);

    EXPECT_FALSE(flat->enabled()) << "the flat band is hidden under the grate";
    int bars = 0;
    // The rfind call from position 0 is a starts-with test, since the bars share a name prefix.
    // Its result adds 0 or 1.
    for (GameObject* c : grate->children()) bars += c->name().rfind(game::GrateArt::kBarName, 0) == 0;
    EXPECT_EQ(bars, 10);  // 3 units, a bar every 0.3
    // A bar spans the band where it stands: at x 1.5 the band runs from y -1 to -0.5.
    EXPECT_TRUE(near(game::GrateArt::spanAt(band, 1.5f), {-1, -0.5f}));
    EXPECT_GT(wallShape->outlineWidth, 0) << "a wall that holds water stays a wall";

    EXPECT_EQ(count((SpriteRenderer*)nullptr), sprites);
    EXPECT_EQ(count((ShapeRenderer*)nullptr), shapes);
    EXPECT_EQ(count((engine::Collider*)nullptr), colliders) << "the art adds no collider";
}

// The real level scene: the level GameManager shows gets the art, and a pulled pin takes its
// handle along.
class LevelArtScene : public testing_support::GameSceneFixture {};

TEST_F(LevelArtScene, TheShownLevelHasItsHandlesAndAPulledPinTakesItsHandleAlong) {
    // Saved before the scene loads, because the level to show is picked from this value. The test
    // needs one that holds both a pin named PinTank and a lever.
    game::Prefs::set(game::SavedKeys::challengesDone, 7);
    loadScene("MainGame_New");
    advanceSeconds(1.2);
    ASSERT_NE(game::GameManager::instance(), nullptr);
    GameObject* level = game::GameManager::instance()->currentLevelObject().get();
    ASSERT_NE(level, nullptr);
    GameObject* pinTank = level->findDescendant("PinTank");
    GameObject* lever = level->findDescendant("Lever");
    ASSERT_NE(pinTank, nullptr);
    ASSERT_NE(lever, nullptr);
    for (GameObject* pin : {pinTank, lever})
        EXPECT_NE(childNamed(*pin, LevelArt::kKnobName), nullptr) << pin->name();
    EXPECT_GT(level->findDescendant("Floor")->getComponent<ShapeRenderer>()->outlineWidth, 0);

    GameObject* knob = childNamed(*pinTank, LevelArt::kKnobName);
    // Positions are copied by value before the tap, so the later reading of the same knob can be
    // compared with them.
    const Vec2 before = knob->transform().position();
    tapWorld(pinTank->transform().position());
    advanceSeconds(1.0);
    const Vec2 after = knob->transform().position();
    const Vec2 target = pinTank->getComponent<game::PinPuller>()->targetPoint->transform().position();
    EXPECT_GT(Vec2::distance(before, after), 1.0f) << "the handle stayed behind";
    // Having moved is not enough: the handle must also end closer to the target than it began,
    // which a pull the wrong way would fail.
    EXPECT_LT(Vec2::distance(after, target), Vec2::distance(before, target)) << "it leads toward the way out";
}

}  // namespace
