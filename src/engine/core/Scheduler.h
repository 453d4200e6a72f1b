#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

class Clock;
class Component;

enum class WaitKind { None, Seconds, UnscaledSeconds, NextFrame, EndOfFrame, Until };

struct CoroutineEntry {
    Component* owner = nullptr;
    std::weak_ptr<char> ownerLife;
    Task::Handle root;
    Task::Handle leaf;  // the innermost running child, which a wake-up resumes
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;
    std::uint64_t frame = 0;
    std::function<bool()> condition;
    const Clock* clock = nullptr;
    bool running = false;
    bool finished = false;  // ended or cancelled; the frame is gone
    bool cancelRequested = false;
};

// Runs timed sequences and delayed calls for components, on game or unscaled time.
class Scheduler {
  public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void start(Component& owner, Task task);
    void stopAll(const Component& owner);

    void invoke(Component& owner, const std::string& name, double delay, double interval,
                std::function<void()> call);
    void cancelInvoke(const Component& owner, const std::string& name);
    void cancelAllInvokes(const Component& owner);
    bool isInvoking(const Component& owner, const std::string& name) const;

    // Frame hooks: update after the components' frame calls, endOfFrame after late update.
    void update();
    void endOfFrame();

    std::size_t runningCount() const;
    std::size_t pendingInvokeCount() const;

  private:
    struct Invoke {
        Component* owner;
        std::weak_ptr<char> ownerLife;
        std::string name;
        double at;
        double interval;  // < 0: once
        std::function<void()> call;
        bool dead = false;
    };

    void resume(CoroutineEntry& e);
    void finish(CoroutineEntry& e);
    void compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<CoroutineEntry>> entries_;
    std::vector<Invoke> invokes_;
    int depth_ = 0;  // > 0 while resuming, so compaction waits
};

}  // namespace engine
