#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// The like button: the like event once per install, then the share sheet. It wires its own button's
// click to LikeBtnClick; "FBLikeNew.LikeBtnClick" is also a command.
class FBLikeNewHandler : public engine::Component {
  public:
    void LikeBtnClick();

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    std::uint64_t listener_ = 0;
};

}  // namespace game
