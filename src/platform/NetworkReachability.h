#pragma once

namespace platform {

// Whether the device has a network at all (not whether a given server answers).
class NetworkReachability {
  public:
    virtual ~NetworkReachability() = default;
    virtual bool isReachable() const = 0;
};

}  // namespace platform
