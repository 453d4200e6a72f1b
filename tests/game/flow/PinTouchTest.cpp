// Taps as a finger lands them on the shipped levels: a little off a pin, on the outer half of its
// knob, between two pins. A pin answers a tap that just misses it, and one tap moves one pin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "FlowTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "levelplay/LevelArt.h"
#include "levelplay/PinPathMover.h"
#include "levelplay/PinPuller.h"
#include "levelplay/PinPullerType2.h"
#include "state/LevelPlayState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/LevelScript.h"

namespace flow_test {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr int kShippedLevels = 40;

class PinTouchTest : public FlowSceneTest {
  protected:
    void openLevel(int level) {
        relaunch();
        if (level != 1) game::Prefs::set(game::SavedKeys::challengesDone, level);
        loadScene("MainGame_New");
        step();
        ASSERT_TRUE(leavePageOverLevel(false));
        advanceSeconds(1.2);
        ASSERT_TRUE(game::LevelPlayState::gameActive);
    }
    GameObject& pin(const std::string& name) {
        GameObject* o =
            testing_support::currentLevel() ? testing_support::currentLevel()->findDescendant(name) : nullptr;
        EXPECT_NE(o, nullptr) << "no " << name;
        return *o;
    }
    // Every pin of the level that takes a tap, by name.
    std::vector<GameObject*> tappablePins() {
        std::vector<GameObject*> out;
        for (auto* shape :
             testing_support::currentLevel()->getComponentsInChildren<engine::ShapeRenderer>()) {
            GameObject& o = shape->gameObject();
            if (!o.compareTag("Pin")) continue;
            auto* pull = o.getComponent<game::PinPuller>();
            if ((pull && pull->_pinType == game::PinPuller::puller) ||
                o.getComponent<game::PinPullerType2>() || o.getComponent<game::PinPathMover>())
                out.push_back(&o);
        }
        return out;
    }
    static bool pulled(const GameObject& o) {
        if (auto* p = o.getComponent<game::PinPuller>()) return p->_switch;
        if (auto* p = o.getComponent<game::PinPullerType2>()) return p->_switch;
        if (auto* p = o.getComponent<game::PinPathMover>()) return p->_switch;
        return false;
    }
    float pixels() { return 1.0f / engine::Camera::main()->pixelsPerUnit(); }
    Vec2 canvas(Vec2 world) { return engine::Camera::main()->worldToCanvas(world); }

    // A point `px` canvas pixels beyond the middle of the pin's long side (above it when `side` is
    // 1, below when -1; a round pin: beyond its rim).
    Vec2 pastSide(const GameObject& o, float px, float side) {
        const auto& shape = *o.getComponent<engine::ShapeRenderer>();
        const auto& t = o.transform();
        if (shape.shape == engine::ShapeRenderer::Shape::Circle) {
            const float r = shape.radius * t.lossyScale().x;
            return canvas(t.transformPoint(shape.offset) + Vec2{0, side * (r + px * pixels())});
        }
        const Vec2 centre = t.transformPoint(shape.offset);
        const bool alongX = shape.size.x >= shape.size.y;
        const Vec2 edgeLocal = shape.offset + (alongX ? Vec2{0, side * shape.size.y * 0.5f}
                                                      : Vec2{side * shape.size.x * 0.5f, 0});
        const Vec2 edge = t.transformPoint(edgeLocal);
        return canvas(edge + (edge - centre).normalized() * (px * pixels()));
    }
    // A point on the outer half of the pin's knob, the half that sticks out past the pin.
    std::optional<Vec2> outerKnob(const GameObject& o) {
        for (const GameObject* child : o.children()) {
            if (child->name() != game::LevelArt::kKnobName) continue;
            const float r = 0.5f * child->getComponent<engine::SpriteRenderer>()->size.x;
            const Vec2 at = child->transform().position();
            const Vec2 out = (at - o.transform().position()).normalized();
            return canvas(at + out * (0.75f * r));
        }
        return std::nullopt;
    }
};

TEST_F(PinTouchTest, ATapThatJustMissesAPinOrLandsOnItsKnobPullsIt) {
    struct Case {
        int level;
        const char* pin;
        const char* where;
    };
    const std::vector<Case> cases = {
        {1, "PinRight", "8 px below"},     {1, "PinLeft", "8 px above"},   {1, "PinLeft", "knob"},
        {3, "PinCrab", "8 px beside"},     {7, "Lever", "8 px below"},     {7, "Lever", "knob"},
        {9, "BucketButton", "8 px below"}, {12, "PinGate", "24 px above"}, {26, "PinDoor", "knob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.pin + " " + c.where);
        openLevel(c.level);
        GameObject& target = pin(c.pin);
        const std::string where = c.where;
        Vec2 at{};
        if (where == "knob") {
            const auto knob = outerKnob(target);
            ASSERT_TRUE(knob) << "the pin has no knob";
            at = *knob;
        } else {
            const float px = std::stof(where);
            at = pastSide(target, px, where.find("below") != std::string::npos ? -1.0f : 1.0f);
        }
        tapCanvas(at);
        EXPECT_TRUE(pulled(target)) << "a tap at canvas (" << at.x << ", " << at.y << ") did nothing";
    }
}

TEST_F(PinTouchTest, ATapWellAwayFromEveryPinPullsNothing) {
    openLevel(1);
    GameObject& right = pin("PinRight");
    tapCanvas(pastSide(right, 90, -1));
    EXPECT_FALSE(pulled(right));
    EXPECT_FALSE(pulled(pin("PinLeft")));
}

// Each pin of every shipped level, tapped a little off each side: that pin moves (with the pins it
// is linked to or freezes), no other.
TEST_F(PinTouchTest, OnEveryLevelATapNearAPinMovesThatPinAndNoOther) {
    for (int level = 1; level <= kShippedLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        openLevel(level);
        const std::vector<GameObject*> pins = tappablePins();
        for (GameObject* target : pins) {
            // A shaped pin (level 32's trough) has no one long side to tap beside.
            if (target->getComponent<engine::ShapeRenderer>()->shape == engine::ShapeRenderer::Shape::Polygon)
                continue;
            for (float side : {1.0f, -1.0f}) {
                auto* pull = target->getComponent<game::PinPuller>();
                if (pull && pull->isPinFrozen) continue;
                if (!game::LevelPlayState::gameActive) break;
                SCOPED_TRACE(target->name() + (side > 0 ? " above" : " below"));
                std::map<GameObject*, bool> before;
                for (GameObject* o : pins) before[o] = pulled(*o);
                tapCanvas(pastSide(*target, 10, side));
                std::vector<std::string> moved;
                for (GameObject* o : pins) {
                    if (pulled(*o) == before[o]) continue;
                    const bool allowed =
                        o == target ||
                        (pull && (pull->linkPin.get() == o->getComponent<game::PinPuller>() ||
                                  pull->pinToFreeze.get() == o->getComponent<game::PinPuller>()));
                    if (!allowed) moved.push_back(o->name());
                }
                EXPECT_NE(pulled(*target), before[target]) << "the pin did not move";
                EXPECT_TRUE(moved.empty()) << "the tap also moved " << moved.front();
            }
        }
    }
}

}  // namespace
}  // namespace flow_test
