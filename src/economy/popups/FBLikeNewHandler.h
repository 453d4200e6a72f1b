#pragma once
#include "engine/core/Component.h"

namespace game {

// The like button: the like event once per install, then the share sheet.
// Command: "FBLikeNew.LikeBtnClick".
class FBLikeNewHandler : public engine::Component {
  public:
    void LikeBtnClick();

  protected:
    void onCreate() override;
};

}  // namespace game
