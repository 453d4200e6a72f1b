#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Services.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "levelplay/HelpHandler.h"
#include "levelplay/PinPathMover.h"
#include "levelplay/PinPuller.h"
#include "levelplay/PinPullerType2.h"
#include "platform/MemoryStore.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"
#include "support/LogLines.h"

namespace pins_test {

using engine::Vec2;
using game::PinPathMover;
using game::PinPuller;
using game::PinPullerType2;

constexpr float kStep = 25.0f / 60.0f;  // a pulled pin's move in one 1/60 s frame

// A level built in code: physics, input, a camera at the origin (96 px per unit) and play active.
class PinsTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        input = &engine().addSystem<engine::Input>(&clock());
        engine().addSystem<engine::PhysicsWorld>();
        world().createObject("Main Camera")->addComponent<engine::Camera>();
        game::LevelPlayState::gameActive = true;
    }
    void TearDown() override {
        game::LevelPlayState::gameActive = false;
        EngineFixture::TearDown();
    }

    engine::GameObject* point(Vec2 at, float rotation = 0) {
        engine::GameObject* o = world().createObject("point");
        o->transform().setPosition(at);
        o->transform().setRotation(rotation);
        return o;
    }
    // A 1 x 1 pin (tagged "Pin") with a collider, at a world point.
    engine::GameObject* pinObject(Vec2 at, const char* tag = "Pin") {
        engine::GameObject* o = world().createObject("pin");
        o->setTag(tag);
        o->transform().setPosition(at);
        o->addComponent<engine::BoxCollider>(Vec2{1, 1});
        return o;
    }
    PinPuller* puller(Vec2 at, Vec2 target) {
        auto* pin = pinObject(at)->addComponent<PinPuller>();
        pin->targetPoint = point(target);
        return pin;
    }
    // A dragger pin on the track from `orig` to `end`; its target point is the far end.
    PinPuller* dragger(Vec2 at, Vec2 orig, Vec2 end) {
        auto* pin = pinObject(at)->addComponent<PinPuller>();
        pin->_pinType = PinPuller::dragger;
        pin->dragOrig = point(orig);
        pin->dragEnd = point(end);
        pin->targetPoint = point(end);
        return pin;
    }

    Vec2 canvasOf(Vec2 worldPoint) { return engine::Camera::main()->worldToCanvas(worldPoint); }
    // Down and up in one frame.
    void tap(Vec2 worldPoint) {
        input->injectPointerDown(canvasOf(worldPoint));
        input->injectPointerUp(canvasOf(worldPoint));
        step();
    }
    void press(Vec2 worldPoint) {
        pointer = canvasOf(worldPoint);
        input->injectPointerDown(pointer);
        step();
    }
    // Moves the held pointer by canvas pixels (y down).
    void dragBy(Vec2 pixels) {
        pointer += pixels;
        input->injectPointerMove(pointer);
        step();
    }
    void release() {
        input->injectPointerUp(pointer);
        step();
    }
    int logCount(const std::string& text) const { return log.count(text); }

    engine::Input* input = nullptr;
    Vec2 pointer{};
    testing_support::LogLines log;
};

inline void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace pins_test
