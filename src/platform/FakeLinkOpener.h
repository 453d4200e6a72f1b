#pragma once
#include <string>
#include <vector>

#include "platform/LinkOpener.h"

namespace platform {

// Records the links it is asked to open, for tests; refuses what the desktop opener refuses.
class FakeLinkOpener : public LinkOpener {
  public:
    bool open(const std::string& url) override;

    // Every link asked for, opened or refused, in order.
    const std::vector<std::string>& requested() const { return requested_; }
    // The links that were opened.
    const std::vector<std::string>& opened() const { return opened_; }
    void clear();

  private:
    std::vector<std::string> requested_;
    std::vector<std::string> opened_;
};

}  // namespace platform
