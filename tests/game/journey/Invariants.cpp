#include "Invariants.h"

#include <cstdio>
#include <functional>

#include "Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/BackKeyRoute.h"
#include "engine/ui/UiSystem.h"
#include "levelplay/GameManager.h"
#include "levelplay/PinPathMover.h"
#include "levelplay/PinPuller.h"
#include "levelplay/PinPullerType2.h"
#include "levelplay/PinTouch.h"
#include "screens/UiHandler.h"

namespace journey {

namespace {

constexpr int kFailPage = game::GameManager::kLevelFailPage;
constexpr int kCompletePage = game::GameManager::kLevelCompletePage;

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

// A page of the level scene (other scenes number their pages differently) shown in this frame.
bool newlyShown(const Moment& m, int page) {
    return m.now.scene == game::UiHandler::GameSceneName && m.now.pageShown(page) &&
           !m.before.pageShown(page);
}

// The level's tappable objects (tagged "Pin": pins, levers, path buttons).
void forEachPin(engine::GameObject& object, const std::function<void(engine::GameObject&)>& fn) {
    if (object.compareTag(game::PinTouch::kPinTag)) fn(object);
    for (engine::GameObject* child : object.children()) forEachPin(*child, fn);
}

// Which way each of the level's pins is set: a tap that reaches a pin flips its switch.
std::vector<bool> pinSwitches(engine::GameObject* level) {
    std::vector<bool> out;
    if (!level) return out;
    forEachPin(*level, [&](engine::GameObject& pin) {
        if (auto* p = pin.getComponent<game::PinPuller>())
            out.insert(out.end(), {p->_switch, p->dragStarted});
        if (auto* p = pin.getComponent<game::PinPullerType2>()) out.push_back(p->_switch);
        if (auto* p = pin.getComponent<game::PinPathMover>()) out.push_back(p->_switch);
    });
    return out;
}

// The saved progress rises by exactly one, and only after the level it names was won (its
// complete page) or lost (its fail page, from which a skip may move on); it never falls.
class ProgressRisesByOnePerWin : public Invariant {
  public:
    const char* name() const override { return "progress rises by one per new win"; }
    std::optional<std::string> check(const Moment& m) override {
        if (progress_ < 0) progress_ = m.before.savedProgress;
        if ((newlyShown(m, kCompletePage) || newlyShown(m, kFailPage)) && m.now.level == progress_)
            earnedBy_ = m.now.level;
        if (m.now.savedProgress == progress_) return std::nullopt;
        const int from = progress_, to = m.now.savedProgress;
        progress_ = to;
        if (to < from)
            return "the saved progress fell from " + std::to_string(from) + " to " + std::to_string(to);
        if (to > from + 1)
            return "the saved progress rose from " + std::to_string(from) + " to " + std::to_string(to) +
                   " at once";
        if (earnedBy_ != from)
            return "the saved progress rose from " + std::to_string(from) + " to " + std::to_string(to) +
                   " without a new win (or a failure to skip) of level " + std::to_string(from) +
                   " since it last rose";
        earnedBy_ = -1;
        return std::nullopt;
    }

  private:
    int progress_ = -1;
    int earnedBy_ = -1;
};

// An attempt at a level ends once: after its fail page it shows no complete page.
class AttemptEndsOnce : public Invariant {
  public:
    const char* name() const override { return "a lost level stays lost"; }
    std::optional<std::string> check(const Moment& m) override {
        if (m.attempt != attempt_) {
            attempt_ = m.attempt;
            failed_ = false;
        }
        if (newlyShown(m, kFailPage)) failed_ = true;
        if (failed_ && newlyShown(m, kCompletePage))
            return "level " + std::to_string(m.now.level) +
                   " showed its complete page after its fail page, in the same attempt";
        return std::nullopt;
    }

  private:
    int attempt_ = -1;
    bool failed_ = false;
};

// While a level is played nothing but its own display (page 0: the level text, pause, fish and
// sound buttons) lies over it for more than a moment: no popup, panel or page is left over the
// play area (a page still sliding out as the level starts is a moment).
class NothingCoversPlay : public Invariant {
  public:
    const char* name() const override { return "nothing covers the level in play"; }
    std::optional<std::string> check(const Moment& m) override {
        if (!m.now.playing() || !m.level) {
            coveredFor_ = 0;
            return std::nullopt;
        }
        // Every tenth of a second: a grid over the canvas and the level's pins.
        sinceLook_ += m.frameSeconds;
        if (++frames_ % 6 != 0) return std::nullopt;
        const auto cover = coverOf(m);
        if (!cover) {
            coveredFor_ = 0;
        } else {
            coveredFor_ += sinceLook_;
            if (coveredFor_ > kCoverSeconds) return *cover + " for " + seconds(coveredFor_);
        }
        sinceLook_ = 0;
        return std::nullopt;
    }

  private:
    static constexpr double kCoverSeconds = 1.0;

    static std::optional<std::string> coverOf(const Moment& m) {
        std::vector<engine::Vec2> points;
        for (float y = 60; y < 1920; y += 180)
            for (float x = 60; x < 1080; x += 160) points.push_back({x, y});
        if (engine::Camera* camera = engine::Camera::main())
            forEachPin(*m.level, [&](engine::GameObject& pin) {
                if (pin.activeInHierarchy())
                    points.push_back(camera->worldToCanvas(pin.transform().position()));
            });
        const game::UiHandler* screens = game::UiHandler::instance();
        const engine::GameObject* display =
            screens && !screens->pageSwitch.pages.empty() ? screens->pageSwitch.pages[0].get() : nullptr;
        for (const engine::Vec2& at : points) {
            engine::GameObject* hit = m.runtime.ui().hitTest(at);
            if (hit && !(display && (hit == display || hit->isDescendantOf(display))))
                return hit->name() + " lies over level " + std::to_string(m.now.level) + " at (" +
                       std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)) + ") while it is played";
        }
        return std::nullopt;
    }

    int frames_ = 0;
    double sinceLook_ = 0, coveredFor_ = 0;
};

// A full-screen ad holds the game under it: the level does not run, a press goes to the ad and
// nothing under it changes.
class AdsHoldTheGame : public Invariant {
  public:
    const char* name() const override { return "a full-screen ad holds the game"; }
    std::optional<std::string> check(const Moment& m) override {
        if (m.now.fullScreenAd.empty()) {
            framesUp_ = 0;
            return std::nullopt;
        }
        const std::string ad = m.now.fullScreenAd;
        // The frame the ad opens in may still run the game.
        const bool settled = ++framesUp_ > 2;
        const auto pins = pinSwitches(m.level);
        if (settled && m.now.levelShown && m.now.gameTime > m.before.gameTime + 1e-9)
            return "level " + std::to_string(m.now.level) + " runs on under the " + ad;
        if (settled && pins != pins_)
            return "a pin of level " + std::to_string(m.now.level) + " moved under the " + ad;
        pins_ = pins;
        if (m.pressed) {
            engine::GameObject* hit = m.runtime.ui().hitTest(m.pressedAt);
            const bool onAd =
                hit && (hit->name().rfind("TestAd", 0) == 0 || hit->name().rfind("GameAd", 0) == 0);
            if (!onAd)
                return "a press reached " + (hit ? hit->name() : std::string("the level")) + " under the " +
                       ad;
        }
        return std::nullopt;
    }

  private:
    int framesUp_ = 0;
    std::vector<bool> pins_;
};

// Whatever shows, the player soon has a button to tap.
class AlwaysAWayOut : public Invariant {
  public:
    const char* name() const override { return "every page has a way out"; }
    std::optional<std::string> check(const Moment& m) override {
        if (!m.now.tappable.empty()) {
            without_ = 0;
            return std::nullopt;
        }
        without_ += m.frameSeconds;
        longest_ = std::max(longest_, without_);
        if (without_ > kWayOutWithinSeconds) return "nothing could be tapped for " + seconds(without_);
        return std::nullopt;
    }
    std::string measures() const override { return "longest stretch without a button"; }
    double longest() const override { return longest_; }

  private:
    double without_ = 0, longest_ = 0;
};

// A level the player has tapped is won, lost or tapped again within a few seconds: it never
// stays undecided.
class TouchedLevelsEnd : public Invariant {
  public:
    const char* name() const override { return "a touched level ends"; }
    std::optional<std::string> check(const Moment& m) override {
        if (m.attempt != attempt_) {
            attempt_ = m.attempt;
            sinceTouch_ = -1;
        }
        if (!m.now.playing()) return std::nullopt;
        if (m.pressed && !m.runtime.ui().hitTest(m.pressedAt)) {
            sinceTouch_ = 0;
            return std::nullopt;
        }
        if (sinceTouch_ < 0) return std::nullopt;
        sinceTouch_ += m.frameSeconds;
        longest_ = std::max(longest_, sinceTouch_);
        if (sinceTouch_ > kLevelEndsWithinSeconds)
            return "level " + std::to_string(m.now.level) + " was neither won nor lost " +
                   seconds(sinceTouch_) + " after the player's last tap";
        return std::nullopt;
    }
    std::string measures() const override { return "longest play after a tap"; }
    double longest() const override { return longest_; }

  private:
    int attempt_ = -1;
    double sinceTouch_ = -1, longest_ = 0;
};

// The back key always changes what is shown, unless the topmost page holds the press because its
// way back is not there yet (an ad before its close button, a daily reward before its claim).
class BackKeyAnswers : public Invariant {
  public:
    const char* name() const override { return "the back key always changes something"; }
    std::optional<std::string> check(const Moment& m) override {
        if (m.backPressed && m.backTaker.find("(held") != std::string::npos) return std::nullopt;
        if (m.backPressed && !waiting_) {
            waiting_ = true;
            pressedOn_ = m.before;
            taker_ = m.backTaker;
            waited_ = 0;
        }
        if (!waiting_) return std::nullopt;
        if (!m.now.looksLike(pressedOn_)) {
            waiting_ = false;
            return std::nullopt;
        }
        waited_ += m.frameSeconds;
        if (waited_ > kBackAnswersWithinSeconds) {
            waiting_ = false;
            return "the back key changed nothing in " + seconds(waited_) + " (its taker: " + taker_ + ")";
        }
        return std::nullopt;
    }

  private:
    bool waiting_ = false;
    Screen pressedOn_;
    std::string taker_;
    double waited_ = 0;
};

}  // namespace

Invariants::Invariants() {
    rules_.push_back(std::make_unique<ProgressRisesByOnePerWin>());
    rules_.push_back(std::make_unique<AttemptEndsOnce>());
    rules_.push_back(std::make_unique<NothingCoversPlay>());
    rules_.push_back(std::make_unique<AdsHoldTheGame>());
    rules_.push_back(std::make_unique<AlwaysAWayOut>());
    rules_.push_back(std::make_unique<TouchedLevelsEnd>());
    rules_.push_back(std::make_unique<BackKeyAnswers>());
}

Invariants::~Invariants() = default;

std::optional<std::string> Invariants::afterFrame(app::Runtime& runtime, const engine::Input& input,
                                                  const Screen& before, const Screen& now,
                                                  double frameSeconds) {
    const game::GameManager* manager = game::GameManager::instance();
    engine::GameObject* level = manager ? manager->currentLevelObject().get() : nullptr;
    if (level != level_.get()) {
        level_ = engine::Ref<engine::GameObject>(level);
        ++attempt_;
    }
    const Moment m{runtime,
                   before,
                   now,
                   frameSeconds,
                   attempt_,
                   level,
                   input.pointerWentDown(),
                   input.pressPosition(),
                   input.keyWentDown(engine::Key::Back),
                   runtime.ui().backKey().lastTaker()};
    for (auto& rule : rules_)
        if (auto why = rule->check(m)) return std::string(rule->name()) + ": " + *why;
    return std::nullopt;
}

std::vector<std::pair<std::string, double>> Invariants::figures() const {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& rule : rules_)
        if (!rule->measures().empty()) out.emplace_back(rule->measures(), rule->longest());
    return out;
}

}  // namespace journey
