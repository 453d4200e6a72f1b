// The objects a player must reason about, as the shipped levels draw them: the tap, the pipe, its
// ring, its outlet and the lid of the pipe levels, the lava drains, level 21's grate, the moving gutters, and
// spikes that come to rest on something once their crab is gone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeRenderer.h"
#include "levelplay/GameManager.h"
#include "levelplay/PingPongMove.h"
#include "levelplay/PipeConnector.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/DisplaySceneFixture.h"
#include "support/GameSceneFixture.h"
#include "support/Picture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using testing_support::Picture;

// The drawn object of that name (a map layer may carry the same name as its object).
template <typename R>
R* drawnNamed(const GameObject& root, const char* name) {
    for (auto* drawn : root.getComponentsInChildren<R>(true))
        if (drawn->gameObject().name() == name) return drawn;
    return nullptr;
}
engine::ShapeRenderer* shapeNamed(const GameObject& root, const char* name) {
    return drawnNamed<engine::ShapeRenderer>(root, name);
}

int brightness(std::uint32_t c) {
    return int((c >> 16) & 0xff) + int((c >> 8) & 0xff) + int(c & 0xff);
}

// A shipped level shown in the level scene and drawn, as a player sees it before play starts.
class ShownLevel : public testing_support::DisplaySceneFixture {
  protected:
    void show(int level) {
        game::Prefs::set(game::SavedKeys::challengesDone, level);
        loadScene("MainGame_New");
        frames(70);  // past the level's fade-in
        ASSERT_NE(game::GameManager::instance(), nullptr);
        root = game::GameManager::instance()->currentLevelObject().get();
        ASSERT_NE(root, nullptr);
    }
    GameObject& part(const char* name) {
        GameObject* o = root->findDescendant(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? *o : *root;
    }
    Picture shot() {
        const auto file = std::filesystem::temp_directory_path() /
                          ("pinfish-objects-" + std::to_string(::getpid()) + ".png");
        EXPECT_TRUE(display.screenshot(file));
        Picture p = Picture::load(file);
        std::filesystem::remove(file);
        EXPECT_FALSE(p.empty());
        return p;
    }
    static Vec2 canvas(Vec2 world) { return engine::Camera::main()->worldToCanvas(world); }
    Vec2 canvasOf(const char* name) { return canvas(part(name).transform().position()); }
    // The pixels along a world segment, one every canvas pixel.
    static std::vector<std::uint32_t> along(const Picture& p, Vec2 fromWorld, Vec2 toWorld) {
        const Vec2 a = canvas(fromWorld), b = canvas(toWorld);
        const int n = std::max(2, int(Vec2::distance(a, b)));
        std::vector<std::uint32_t> out;
        for (int i = 0; i <= n; ++i) {
            const Vec2 at = a + (b - a) * (float(i) / float(n));
            out.push_back(p.atCanvas(at.x, at.y));
        }
        return out;
    }

    GameObject* root = nullptr;
};

TEST_F(ShownLevel, PipeLevelsDrawARealTapAShadedPipeAPulsingRingItsOutletAndTheLid) {
    struct Case {
        int level;
        const char* lid;  // covers the ring until a pin carries it away
    } cases[] = {{6, nullptr}, {30, "Lid"}, {36, "Lid"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        show(c.level);
        if (HasFatalFailure()) return;
        const Picture before = shot();

        // Drawn art has shading and edges; two flat rectangles have two colours.
        const Vec2 tap = canvasOf("Tap");
        EXPECT_GE(before.coloursAround(tap.x, tap.y, 42), 12u) << "the tap is a flat placeholder";
        if (c.lid) {
            auto* drawn = drawnNamed<engine::Renderer>(*root, c.lid);
            ASSERT_NE(drawn, nullptr);
            const Vec2 lid = canvas(drawn->gameObject().transform().position());
            EXPECT_GE(before.coloursAround(lid.x, lid.y, 60), 8u) << "the lid is a flat square";
        }

        // Once connected the water leaves by the pour point: a fixed outlet leads there from the ring.
        const Vec2 pour = canvasOf("PourPoint");
        EXPECT_FALSE(testing_support::nearColour(before.atCanvas(pour.x + 8, pour.y),
                                                 before.atCanvas(pour.x - 90, pour.y), 30))
            << "the water would pour from the open sea";

        // Across the middle of the pipe: a dark rim at its edges and a light stripe of shading.
        auto* pipe = root->getComponentInChildren<game::PipeConnector>();
        ASSERT_NE(pipe, nullptr);
        const auto& points = pipe->positions;
        ASSERT_GE(points.size(), 4u);
        const std::size_t mid = points.size() / 2;
        const Vec2 along_ = (points[mid + 1] - points[mid - 1]).normalized();
        const Vec2 across{-along_.y, along_.x};
        const float half = 0.16f;  // inside the pipe's 0.36 width
        const auto line = along(before, points[mid] - across * half, points[mid] + across * half);
        const int body = brightness(line[line.size() / 2]);
        int darkest = body, lightest = body;
        for (std::uint32_t px : line) {
            darkest = std::min(darkest, brightness(px));
            lightest = std::max(lightest, brightness(px));
        }
        EXPECT_LT(darkest, body - 90) << "no dark rim along the pipe's edge";
        EXPECT_GT(lightest, body + 60) << "no light stripe of shading on the pipe";

        if (!c.lid) {
            // The ring pulses where the pipe must go: not the same picture half a second later.
            const Vec2 ring = canvasOf("PointToConnect");
            frames(24);
            const Picture later = shot();
            int changed = 0;
            for (float dy = -70; dy <= 70; dy += 4)
                for (float dx = -70; dx <= 70; dx += 4)
                    changed += !testing_support::nearColour(before.atCanvas(ring.x + dx, ring.y + dy),
                                                            later.atCanvas(ring.x + dx, ring.y + dy), 20);
            EXPECT_GT(changed, 40) << "the ring sits still: nothing calls for the drag";
            EXPECT_GE(before.coloursAround(ring.x, ring.y, 42), 10u) << "the ring is a flat disc";
        }
    }
}

TEST_F(ShownLevel, LavaDrainsAreDrawnWhereTheyTakeTheLava) {
    for (int level : {2, 17, 18, 21, 22, 24, 25, 29, 32, 35, 38, 39, 40}) {
        SCOPED_TRACE("level " + std::to_string(level));
        show(level);
        if (HasFatalFailure()) return;
        GameObject& drain = part("LavaDrain");
        auto* box = drain.getComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const Vec2 centre = drain.transform().position();
        const Vec2 half = box->size() * 0.5f;
        const Picture p = shot();
        // The sea behind an empty drain is pale; a drawn drain is a dark basin with a grate over it.
        int dark = 0, all = 0;
        for (float fy = -0.8f; fy <= 0.8f; fy += 0.1f)
            for (float fx = -0.8f; fx <= 0.8f; fx += 0.1f) {
                const Vec2 at = canvas(centre + Vec2{half.x * fx, half.y * fy});
                dark += brightness(p.atCanvas(at.x, at.y)) < 300;
                ++all;
            }
        EXPECT_GT(dark, all * 6 / 10) << "the drain is not drawn: lava would vanish in the open sea";
        const Vec2 top = canvas(centre + Vec2{0, half.y});
        EXPECT_GE(p.coloursAround(top.x, top.y + 10, 30), 5u) << "no grate over the drain";
    }
}

TEST_F(ShownLevel, LevelTwentyOnesGrateShowsBarsAndGapsUnlikeAWall) {
    show(21);
    if (HasFatalFailure()) return;
    auto* shape = shapeNamed(*root, "Grate");
    ASSERT_NE(shape, nullptr);
    GameObject& grate = shape->gameObject();
    ASSERT_EQ(shape->points.size(), 4u);
    // The middle line of the band, from its left end to its right end.
    const auto& q = shape->points;
    const Vec2 left = grate.transform().transformPoint((q[0] + q[3]) * 0.5f);
    const Vec2 right = grate.transform().transformPoint((q[1] + q[2]) * 0.5f);
    const Picture p = shot();
    const auto line = along(p, left + (right - left) * 0.05f, left + (right - left) * 0.95f);
    int changes = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        changes += !testing_support::nearColour(line[i - 1], line[i], 40);
    EXPECT_GE(changes, 16) << "the grate is one flat bar: nothing says water falls through it";
}

TEST_F(ShownLevel, MovingGuttersAreNotDrawnLikeTheWallsAndShowTheRailTheyRide) {
    for (int level : {20, 25, 37}) {
        SCOPED_TRACE("level " + std::to_string(level));
        show(level);
        if (HasFatalFailure()) return;
        auto* shape = shapeNamed(*root, "Gutter");
        ASSERT_NE(shape, nullptr);
        GameObject& gutter = shape->gameObject();
        Vec2 middle{};
        for (Vec2 v : shape->points) middle += v;
        middle = middle / float(shape->points.size());
        // Level 37's gutter rides in from beyond the right edge.
        auto onScreen = [&] { return canvas(gutter.transform().transformPoint(middle)).x < 960; };
        for (int i = 0; i < 40 && !onScreen(); ++i) frames(10);
        ASSERT_TRUE(onScreen());
        const Picture p = shot();
        const Vec2 g = canvas(gutter.transform().transformPoint(middle));
        const Vec2 wall = canvasOf("RightWall");
        EXPECT_FALSE(testing_support::nearColour(p.atCanvas(g.x, g.y), p.atCanvas(wall.x, wall.y), 40))
            << "the gutter has the walls' colour";
        if (level == 37) continue;  // it has ridden in over the far end of its way by now
        // Where its middle will be at the far end of its way (the move sets the object's world x), a
        // little after play starts: the rail's stop, not the sea a little above it.
        auto* move = gutter.getComponent<game::PingPongMove>();
        ASSERT_NE(move, nullptr);
        const Vec2 middleNow = gutter.transform().transformPoint(middle);
        const Vec2 far = canvas({move->endVal + middleNow.x - gutter.transform().position().x, middleNow.y});
        EXPECT_FALSE(testing_support::nearColour(p.atCanvas(far.x, far.y), p.atCanvas(far.x, far.y - 40), 30))
            << "nothing shows where the gutter goes";
    }
}

// Level 16 played as a player plays it: the spikes come down on the crab; once the crab is gone
// they rest on the floor, not in the air where it stood.
class SpikesAfterTheirCrab : public testing_support::GameSceneFixture {};

TEST_F(SpikesAfterTheirCrab, RestOnTheFloorOnceTheCrabIsGone) {
    game::Prefs::set(game::SavedKeys::challengesDone, 16);
    loadScene("MainGame_New");
    advanceSeconds(1.3);
    GameObject* level = game::GameManager::instance()->currentLevelObject().get();
    ASSERT_NE(level, nullptr);
    GameObject* pin = level->findDescendant("PinSpikes");
    auto* shape = shapeNamed(*level, "Spikes");
    ASSERT_NE(pin, nullptr);
    ASSERT_NE(shape, nullptr);
    GameObject* spikes = &shape->gameObject();
    ASSERT_NE(level->findDescendant("Crab"), nullptr);
    tapWorld(pin->transform().position());
    ASSERT_TRUE(advanceUntil([&] { return level->findDescendant("Crab") == nullptr; }, 8))
        << "the crab lives on";
    advanceSeconds(0.5);

    float lowest = 1e9f;
    for (Vec2 v : shape->points) lowest = std::min(lowest, spikes->transform().transformPoint(v).y);
    auto* physics = engine().system<engine::PhysicsWorld>();
    int resting = 0, tips = 0;
    for (Vec2 v : shape->points) {
        const Vec2 tip = spikes->transform().transformPoint(v);
        if (tip.y > lowest + 0.05f) continue;
        ++tips;
        bool onSomething = false;
        // The room's floor slopes a little under the flat block: its tips stand within 15 px of it.
        for (engine::Collider* hit : physics->overlapPointAll(tip - Vec2{0, 0.16f}))
            onSomething |= !hit->isTrigger() && &hit->gameObject() != spikes;
        resting += onSomething;
    }
    ASSERT_GT(tips, 0);
    EXPECT_EQ(resting, tips) << "the spikes hang in the air where the crab was";
}

}  // namespace
