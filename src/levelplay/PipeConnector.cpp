/*
 * Draws a curved pipe from a fixed origin to the held pointer, then runs the win once the pipe's
 * end reaches its target. onStart builds the default pipe and puts the water generator at its last
 * point; onUpdate passes the pointer through rebuildPipe to buildPipe, which fills `positions` and
 * the line. `connected` divides the two phases: once rebuildPipe sets it, drawing stops and the
 * timer counts toward the coroutine that shows the stars and completes the level.
 */
#include "levelplay/PipeConnector.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiSystem.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelDisplay.h"
#include "levelplay/WaterCreator.h"
#include "state/LogText.h"
#include "state/ScreenState.h"

namespace game {
namespace {

constexpr engine::Vec2 kDown{0, -1};
constexpr engine::Vec2 kRight{1, 0};

}  // namespace

engine::Vec2 PipeConnector::quadraticBezierPoint(float t, engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

WaterCreator* PipeConnector::creator() const {
    return waterGenerator ? waterGenerator->getComponent<WaterCreator>() : nullptr;
}

void PipeConnector::placeGenerator(engine::Vec2 at) {
    if (waterGenerator) waterGenerator->transform().setPosition(at);
}

void PipeConnector::buildPipe(engine::Vec2 end, bool drawn) {
    const engine::Vec2 origin = originPoint ? originPoint->transform().position() : transform().position();
    // The pipe sags below a rising line and arches over a falling one.
    engine::Vec2 control = (origin + end) / 2;
    // Only half of this shift shows: at t = 0.5 the control point weighs 2 * 0.5 * 0.5 = 0.5, so a
    // kBend of 4 moves the middle of the pipe 2 units. A level pipe arches.
    control += end.y > origin.y ? kDown * kBend : kDown * -kBend;
    // A drawn pipe bends to the right of the default one.
    if (drawn) control += kRight * kBend;

    // t runs from 1/total to 1, so the last point lands on `end`. The first slot is then
    // overwritten with the origin: with total 10 the points sit at t = 0, 0.2, 0.3 and so on up to
    // 1.
    positions.assign(std::size_t(total), engine::Vec2{});
    for (int i = 1; i <= total; ++i)
        positions[std::size_t(i - 1)] = quadraticBezierPoint(float(i) / float(total), origin, control, end);
    positions[0] = origin;
    if (_line) _line->setPositions(positions);
}

void PipeConnector::rebuildPipe(engine::Vec2 pointerWorld) {
    engine::Vec2 end = pointerWorld;
    if (pointToConnect && !connected &&
        engine::Vec2::distance(end, pointToConnect->transform().position()) < kConnectDistance) {
        connected = true;
        const engine::Transform& target = pointToConnect->transform();
        engine::GameObject* seal =
            pipeSealRef.instantiateAt(world(), target.position(), pointToConnect->parent());
        if (seal) seal->transform().setRotation(target.rotation());
        // The end snaps to the target, closing the remaining gap of under 0.5 units.
        end = target.position();
    }
    buildPipe(end, true);
}

void PipeConnector::onStart() {
    // buildPipe writes positions[0] and positions.back() is read after it, so the list must not be
    // empty.
    if (total < 1) {
        engine::logError("PipeConnector on ", gameObject().name(), ": total ", total, " is below 1; using 1");
        total = 1;
    }
    const engine::Vec2 end =
        defaultEndPoint ? defaultEndPoint->transform().position() : transform().position();
    buildPipe(end, false);
    placeGenerator(positions.back());
    if (WaterCreator* spout = creator()) spout->velocityFactor = kSpoutVelocity;
    if (pointToConnect) cue_.show(*this, _line.get(), end, pointToConnect->transform().position());
}

void PipeConnector::onUpdate(float dt) {
    auto* input = engine().system<engine::Input>();
    engine::Camera* camera = engine::Camera::main();
    auto* ui = engine::UiSystem::of(engine());
    // A press that began on a button or a panel is the UI's, wherever it is dragged.
    const bool uiPress = ui && ui->pressBeganOnUi();
    if (input && camera && input->pointerHeld() && !uiPress && !connected) {
        const engine::Vec2 pointer = input->pointerPosition();
        const float height = camera->canvasDimensions().y;
        // Canvas y grows downwards: the height above the bottom edge is height - y.
        const float aboveBottom = height - pointer.y;
        // On a canvas 1920 high the pointer draws between 384 and 1536 above the bottom, both
        // limits excluded.
        if (aboveBottom < kDrawBandHigh * height && aboveBottom > kDrawBandLow * height) {
            const engine::Vec2 worldPoint = camera->canvasToWorld(pointer);
            auto* physics = engine().system<engine::PhysicsWorld>();
            engine::Collider* hit = physics ? physics->overlapPoint(worldPoint) : nullptr;
            WaterCreator* spout = creator();
            if (hit && hit->gameObject().compareTag("IgnorePipe")) {
                // The pipe keeps its last shape here, and the spout stays off until the pointer
                // next draws.
                if (spout) spout->setEnabled(false);
                return;
            }
            if (spout) spout->setEnabled(true);
            cue_.grab();
            rebuildPipe(worldPoint);
            placeGenerator(positions.back());
        }
    }

    if (connected || !input || !input->pointerHeld()) cue_.release();
    if (connected) {
        if (waterEndPoint) placeGenerator(waterEndPoint->transform().position());
        if (WaterCreator* spout = creator()) spout->velocityFactor = kConnectedVelocity;
        // Counts on while the level is lost, so a continue after the 5 seconds starts the stars on
        // the next update.
        timer += dt;
        // A lost level waits here: a continue lets the connected pipe finish the level.
        const bool lost = GameManager::instance() && GameManager::instance()->levelLost();
        if (timer > kFlowSeconds && !lost) {
            if (!starsStarted_) {
                starsStarted_ = true;
                startCoroutine(pipeStarSequence());
            }
            // The timer passes the limit again about 105 seconds later; starsStarted_ then keeps
            // the sequence from running twice.
            timer = -100;
        }
    }
}

engine::Task PipeConnector::pipeStarSequence() {
    ScreenState::starsCollected = 3;
    engine::logDesign(LogText::starsCollected, 3);
    if (GameManager::instance()) GameManager::instance()->MakeFishHappy();
    // Stars show at about 0, 1 and 2 seconds; the wait after the third puts the level's completion
    // at about 3.
    for (int i = 0; i < 3; ++i) {
        if (auto* shown = LevelDisplay::instance()) shown->ShowStar(i);
        co_await engine::wait::seconds(kStarInterval);
    }
    if (GameManager::instance()) GameManager::instance()->LevelComplete();
}

}  // namespace game
