#pragma once
#include "platform/NetworkReachability.h"

namespace platform {

// Reachability a test sets; counts the queries so a test can see that code asked.
class FakeNetworkReachability : public NetworkReachability {
  public:
    explicit FakeNetworkReachability(bool reachable = true) : reachable_(reachable) {}
    bool isReachable() const override {
        ++queries_;
        return reachable_;
    }
    void setReachable(bool reachable) { reachable_ = reachable; }
    int queries() const { return queries_; }

  private:
    bool reachable_;
    mutable int queries_ = 0;
};

}  // namespace platform
