// The UI system keeps its own list of canvases as they are attached instead of searching the world
// each frame; whatever happens to canvases, its drawing order must be the one a search gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "UiTestSupport.h"
#include "support/EngineFixture.h"

namespace {

using engine::Canvas;
using engine::GameObject;

// What a search of the world gives: visible root canvases, by sortingOrder, ties in creation order.
std::vector<Canvas*> searchedOrder(engine::World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.findObjectsOfType<Canvas>())
        if (!c->isDestroyed() && c->isRootCanvas() && c->isVisible()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

class CanvasListTest : public testing_support::EngineFixture {
  protected:
    engine::UiSystem& addUi() { return engine().addSystem<engine::UiSystem>(engine()); }
    GameObject* canvasObject(int sortingOrder, GameObject* parent = nullptr) {
        GameObject* o = world().createObject("Canvas", parent);
        o->addComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
};

TEST_F(CanvasListTest, CanvasesMadeBeforeAndAfterTheUiSystemAndAddedToOlderObjects) {
    GameObject* early = canvasObject(0);  // before the UI system exists
    GameObject* plain = world().createObject("Plain");
    engine::UiSystem& ui = addUi();
    GameObject* later = canvasObject(0);
    // A canvas added to an object older than `later` goes before it among equal sortingOrders.
    Canvas* added = plain->addComponent<Canvas>();
    GameObject* hidden = canvasObject(0);
    hidden->setActive(false);
    const std::vector<Canvas*> expected{early->getComponent<Canvas>(), added, later->getComponent<Canvas>()};
    EXPECT_EQ(ui.canvasesInDrawOrder(), expected);
    EXPECT_EQ(ui.canvasesInDrawOrder(), searchedOrder(world()));
    hidden->setActive(true);
    EXPECT_EQ(ui.canvasesInDrawOrder().back(), hidden->getComponent<Canvas>());
    // Destroyed: gone at once (queued) and after the end of the frame.
    world().destroy(later);
    EXPECT_EQ(ui.canvasesInDrawOrder(), searchedOrder(world()));
    step();
    EXPECT_EQ(ui.canvasesInDrawOrder().size(), 3u);
    EXPECT_EQ(ui.canvasesInDrawOrder(), searchedOrder(world()));
}

TEST_F(CanvasListTest, SeededChurnKeepsTheSearchedOrder) {
    engine::UiSystem& ui = addUi();
    std::mt19937 random(7);
    std::vector<GameObject*> objects;
    for (int round = 0; round < 400; ++round) {
        const int op = int(random() % 6);
        GameObject* some = objects.empty() ? nullptr : objects[random() % objects.size()];
        if (op == 0 || !some) {
            objects.push_back(canvasObject(int(random() % 3)));
        } else if (op == 1) {
            some->addComponent<Canvas>()->sortingOrder = int(random() % 3);  // a second canvas, or a first
        } else if (op == 2) {
            objects.push_back(canvasObject(int(random() % 3), some));  // nested: not a root
        } else if (op == 3) {
            world().destroy(some);
            std::erase_if(objects, [&](GameObject* o) {
                for (GameObject* p = o; p; p = p->parent())
                    if (p == some) return true;
                return false;
            });
        } else if (op == 4) {
            some->setActive(!some->activeSelf());
        } else if (auto* c = some->getComponent<Canvas>()) {
            c->setEnabled(!c->enabled());
        }
        ASSERT_EQ(ui.canvasesInDrawOrder(), searchedOrder(world())) << "round " << round;
        if (round % 5 == 0) step();
    }
}

}  // namespace
