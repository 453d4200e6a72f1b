#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Tutorial hints: a hand over the pin to pull on a few early levels, shown when play starts and
// hidden by the first pin tap. Each one is shown once per install ("help1".."help6").
class HelpHandler : public engine::Component {
  public:
    static HelpHandler* instance() { return instance_; }

    // The six hint objects, in the order of the hint table.
    std::vector<engine::Ref<engine::GameObject>> helps;

    // Level number each hint belongs to; hint i saves the flag "help" + (i + 1).
    static constexpr int kHintLevels[6] = {1, 2, 3, 5, 11, 21};
    // -1 when the level has no hint.
    static int hintIndexForLevel(int level);

    void ShowHelps();
    void FinishHelp();

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    static inline HelpHandler* instance_ = nullptr;
};

}  // namespace game
