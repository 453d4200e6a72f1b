#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

// One more-games tile: shows the picture of the more-games entry it is set to, at every activation,
// and opens that entry's link when tapped. It hides itself when more games are off, when there is no
// entry, or while the picture has not arrived.
class MoreGamesTile : public engine::Component {
  public:
    enum class Games { Game1, Game2, Game3, Game4, Game5 };
    static constexpr std::size_t kLinkSlots = 5;

    engine::Ref<engine::Image> Gameimage;
    Games Advertisementgames = Games::Game1;
    std::array<std::string, kLinkSlots> Gamenavigationlinks;
    int Gameindexvalue = 0;

    void Advertisementgamesbuttonclicked();

  protected:
    void onEnable() override;

  private:
    // The one click listener of this tile; an activation replaces it, so a tap opens one link.
    engine::Button::ListenerId listener_ = 0;
    engine::Ref<engine::Button> button_;
};

}  // namespace game
