#pragma once
#include "engine/core/Component.h"

namespace game {

// A diagnostic label: 0.5 s after it starts it writes into its own Text the launch count
// ("SessionCount=N") or the visit count of one page ("PageNavigationCount=N" for the menu, the
// level map or the fish page); for any other page it writes nothing.
class VisitCountLabel : public engine::Component {
  public:
    bool showsLaunchCount = false;
    int pageType = 0;  // a PageType number

  protected:
    void onStart() override;

  private:
    void write();
};

}  // namespace game
