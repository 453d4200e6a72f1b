#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class Tween;
class TweenSystem;

// A tween's ticket, cheap to copy and safe to keep: once the tween has ended (finished, killed,
// target destroyed) or the tween system is gone, it reads inactive and its calls do nothing.
// The slot of an ended tween is reused, but with a new generation, so an old handle never reaches
// the newer tween.
class TweenHandle {
  public:
    TweenHandle() = default;

    // Running, waiting out its delay, or paused.
    bool isActive() const;
    bool isPaused() const;
    // complete=true jumps to the end state and runs the completion action.
    void kill(bool complete = false);
    void pause();
    void resume();

  private:
    friend class Tween;
    TweenHandle(TweenSystem* system, std::weak_ptr<char> systemAlive, std::uint32_t slot,
                std::uint32_t generation)
        : system_(system), systemAlive_(std::move(systemAlive)), slot_(slot), generation_(generation) {}
    Tween* tween() const;

    TweenSystem* system_ = nullptr;
    std::weak_ptr<char> systemAlive_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
