#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdNetwork.h"

namespace platform {

enum class AdKind { Interstitial, RewardedVideo };

// What the test networks share: ad ids and their states, the rule that an ad loads, shows once and
// then needs loading again, and a queue of notifications that only poll() delivers. Subclasses
// decide how a load ends and how an ad is shown.
class AdNetworkBase : public AdNetwork {
  public:
    explicit AdNetworkBase(std::string name);
    ~AdNetworkBase() override;

    const std::string& name() const override { return name_; }
    void initialize(const std::string& appId) override;
    bool initialized() const override { return initialized_; }
    AdId createInterstitial(const std::string& unitId, InterstitialEvents events) override;
    AdId createRewardedVideo(const std::string& unitId, RewardedVideoEvents events) override;
    void load(AdId ad) override;
    bool isLoaded(AdId ad) const override;
    bool show(AdId ad) override;
    void destroy(AdId ad) override;

    const std::string& appId() const { return appId_; }
    // True while one of this network's ads is on screen.
    bool isShowing() const;
    // The ad's kind and unit id, if it exists.
    std::optional<AdKind> kindOf(AdId ad) const;
    std::string unitOf(AdId ad) const;
    // Notifications waiting for a poll.
    std::size_t queued() const { return queue_.size(); }

  protected:
    enum class State { Idle, Loading, Loaded, Showing };

    // Called by load() for an existing, idle ad of an initialised network; the subclass queues its
    // outcome with queueLoadResult.
    virtual void startLoad(AdId ad, AdKind kind) = 0;
    // Called by show() for a loaded ad; true when it went on screen. The ad is then Showing and
    // its opening notifications are queued.
    virtual bool present(AdId ad, AdKind kind) = 0;

    // `due` is in the subclass's own time (seconds, polls); deliverDue(now) sends those due.
    void queueLoadResult(AdId ad, double due, bool fills, const std::string& message);
    // The ad has left the screen: a rewarded video that ran to the end reports its reward (and the
    // check of it, when given) before closing.
    void queueClosed(AdId ad, double due, std::optional<AdReward> reward = std::nullopt,
                     std::optional<bool> validated = std::nullopt, const std::string& validationMessage = "");
    void queueLeavingApp(AdId ad, double due);
    // Delivers, in order, the notifications queued before this call whose time has come.
    void deliverDue(double now);
    // Time to stamp notifications queued now (the subclass's clock).
    virtual double currentTime() const = 0;

    // Lets callbacks handed out (a presenter's) tell whether this network still exists.
    std::weak_ptr<int> aliveToken() const { return alive_; }

  private:
    struct Ad {
        AdKind kind = AdKind::Interstitial;
        std::string unit;
        InterstitialEvents interstitial;
        RewardedVideoEvents rewarded;
        State state = State::Idle;
    };
    struct Notice {
        AdId ad = 0;
        double due = 0;
        std::uint64_t order = 0;
        // Applies the state change and returns the handler call (copied, so a handler that destroys
        // its own ad is safe).
        std::function<std::function<void()>(Ad&)> fire;
    };

    void queue(AdId ad, double due, std::function<std::function<void()>(Ad&)> fire);
    Ad* find(AdId ad);
    const Ad* find(AdId ad) const;

    std::string name_;
    std::string appId_;
    bool initialized_ = false;
    std::map<AdId, Ad> ads_;
    std::vector<Notice> queue_;
    AdId nextId_ = 1;
    std::uint64_t nextOrder_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
