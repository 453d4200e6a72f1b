#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

// What a component knows of itself from its own callbacks; kept outside it, as it is freed.
struct Seen {
    bool enabledNow = false, started = false, gone = false;
};

// Notes its frame calls by its creation number.
class Counted : public engine::Component {
  public:
    Counted(std::vector<Seen>& seen, std::vector<int>& updates, int number)
        : index(number), seen_(seen), updates_(updates) {}
    const int index;
    Seen& me() { return seen_[std::size_t(index)]; }

  protected:
    void onEnable() override { me().enabledNow = true; }
    void onDisable() override { me().enabledNow = false; }
    void onStart() override { me().started = true; }
    void onUpdate(float) override { updates_.push_back(index); }
    void onDestroy() override { me().gone = true; }

  private:
    std::vector<Seen>& seen_;
    std::vector<int>& updates_;
};

// A component without frame calls: it must never hold up or reorder the others.
class Quiet : public engine::Component {};

class FramePasses : public testing_support::EngineFixture {
  protected:
    // Members, as the components still write to them when the engine goes at tear-down.
    std::vector<int> updates;
    std::vector<Seen> seen;
};

// Seeded random adds, enables, disables, (de)activations and destroys between frames: every frame,
// exactly the enabled and started components are updated, once each, in the order they were made.
TEST_F(FramePasses, EveryLiveComponentIsUpdatedOnceInCreationOrderUnderRandomChanges) {
    std::mt19937 rng(11);
    seen.reserve(4000);
    std::vector<GameObject*> objects;
    std::vector<Counted*> counted;  // not destroyed (taken out before they are freed)
    auto pick = [&](auto& v) { return v[rng() % v.size()]; };
    for (int i = 0; i < 8; ++i) objects.push_back(world().createObject("o" + std::to_string(i)));
    for (int frame = 0; frame < 400; ++frame) {
        for (int change = int(rng() % 4); change > 0; --change) {
            switch (rng() % 7) {
                case 0:
                case 1: {
                    GameObject* o = pick(objects);
                    if (rng() % 3 == 0) o->addComponent<Quiet>();
                    seen.emplace_back();
                    counted.push_back(o->addComponent<Counted>(seen, updates, int(seen.size()) - 1));
                    break;
                }
                case 2:
                    if (!counted.empty()) {
                        Counted* c = pick(counted);
                        c->setEnabled(!c->enabled());
                    }
                    break;
                case 3: {
                    GameObject* o = pick(objects);
                    o->setActive(!o->activeSelf());
                    break;
                }
                case 4:
                    if (!counted.empty()) {
                        Counted* c = pick(counted);
                        seen[std::size_t(c->index)].gone = true;  // no onDestroy if it was never created
                        std::erase(counted, c);
                        world().destroy(c);
                    }
                    break;
                case 5:
                    if (objects.size() > 4 && rng() % 4 == 0) {
                        GameObject* o = pick(objects);
                        auto inSubtree = [&](GameObject* x) { return x == o || x->isDescendantOf(o); };
                        std::erase_if(counted, [&](Counted* c) {
                            if (!inSubtree(&c->gameObject())) return false;
                            seen[std::size_t(c->index)].gone = true;
                            return true;
                        });
                        std::erase_if(objects, inSubtree);
                        world().destroy(o);
                    }
                    break;
                case 6:
                    objects.push_back(world().createObject("o" + std::to_string(objects.size()),
                                                           rng() % 2 ? pick(objects) : nullptr));
                    break;
            }
            // Destroys land now, so the frame below sees a settled world.
            world().flushDestroyed();
        }
        updates.clear();
        step();
        std::vector<int> expected;
        for (std::size_t i = 0; i < seen.size(); ++i)
            if (seen[i].enabledNow && seen[i].started && !seen[i].gone) expected.push_back(int(i));
        ASSERT_EQ(updates, expected) << "frame " << frame;
    }
    EXPECT_GT(counted.size(), 20u) << "enough left alive to mean something";
}

}  // namespace
