/*
 * Checks the world matrices, inverses and positions that transforms hand out against values worked
 * out from local data alone. One seeded generator builds a small set of trees, then drives 600
 * random edits, and after each edit a few objects are compared with their parent-chain product.
 * The reads matter as much as the edits: they leave some caches fresh for the next edit to make
 * stale. Full sweeps at intervals and at the end reach objects that the random reads missed.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

namespace {

using engine::Affine2;
using engine::GameObject;
using engine::Vec2;

// The world matrix from the local values alone, walking the chain each time.
Affine2 uncachedWorld(const GameObject& o) {
    Affine2 m = o.transform().localMatrix();
    // Each parent multiplies from the left, so a leaf c under p under root r ends as r * p * c: a
    // point goes through the leaf's own values first and the root's last.
    for (const GameObject* p = o.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

// ASSERT_NEAR returns from this helper only, so a mismatch fails the test while the caller's loop
// goes on. The tolerance grows with the expected value: 0.001 around 0, but 0.101 for an expected
// 100.
void expectSame(const Affine2& got, const Affine2& want, const char* what, int change) {
    const float a[] = {got.a, got.b, got.c, got.d, got.tx, got.ty};
    const float b[] = {want.a, want.b, want.c, want.d, want.tx, want.ty};
    for (int i = 0; i < 6; ++i)
        ASSERT_NEAR(a[i], b[i], 1e-3f * (1 + std::abs(b[i]))) << what << " after change " << change;
}

class TransformCache : public testing_support::EngineFixture {};

// Seeded random edits of a small tree (moves, turns, scales, world sets, reparenting, destroyed
// subtrees), reading some objects between edits so that parts of the tree are cached and parts stale.
TEST_F(TransformCache, CachedWorldValuesMatchTheChainUnderRandomChanges) {
    std::mt19937 rng(7);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 14; ++i) {
        // Objects 0, 4, 8 and 12 become roots. The others hang under an object made earlier, so
        // the starting trees hold no cycle.
        GameObject* parent = objects.empty() || i % 4 == 0 ? nullptr : objects[rng() % objects.size()];
        objects.push_back(world().createObject("o" + std::to_string(i), parent));
    }
    auto any = [&] { return objects[rng() % objects.size()]; };
    auto value = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int change = 0; change < 600; ++change) {
        GameObject* o = any();
        switch (rng() % 8) {
            case 0:
                o->transform().setLocalPosition({value(-5, 5), value(-5, 5)});
                break;
            case 1:
                o->transform().setLocalRotation(value(-180, 180));
                break;
            case 2:
                o->transform().setLocalScale({value(0.5f, 2), value(0.5f, 2)});
                break;
            case 3:
                o->transform().setPosition({value(-9, 9), value(-9, 9)});
                break;
            case 4:
                o->transform().setRotation(value(-90, 90));
                break;
            case 5:
                o->transform().translate({value(-1, 1), value(-1, 1)});
                break;
            case 6:
                // The pick can be o itself or something below it, so setParent also receives
                // requests that would close a loop. The chain walk in uncachedWorld ends only
                // while no such loop exists.
                o->setParent(rng() % 3 == 0 ? nullptr : any(), rng() % 2 == 0);
                break;
            case 7:
                if (objects.size() > 6) {
                    // A subtree goes; the survivors' caches must not depend on it.
                    std::erase_if(objects, [&](GameObject* x) { return x == o || x->isDescendantOf(o); });
                    // Pointers leave the list before the subtree dies, because isDescendantOf
                    // needs living objects and any() must not hand out a destroyed one.
                    world().destroyImmediate(o);
                }
                break;
        }
        // Read a few, so the next edits meet fresh caches.
        for (int r = 0; r < 3; ++r) {
            GameObject* read = any();
            expectSame(read->transform().worldMatrix(), uncachedWorld(*read), "read", change);
            expectSame(read->transform().worldInverse(), uncachedWorld(*read).inverse(), "inverse", change);
        }
        if (change % 50 == 0)
            for (GameObject* x : objects)
                expectSame(x->transform().worldMatrix(), uncachedWorld(*x), "all", change);
    }
    for (GameObject* x : objects) {
        expectSame(x->transform().worldMatrix(), uncachedWorld(*x), "end", 600);
        const Vec2 p = x->transform().position(), want = uncachedWorld(*x).apply({0, 0});
        EXPECT_NEAR(p.x, want.x, 1e-3f);
        EXPECT_NEAR(p.y, want.y, 1e-3f);
    }
}

}  // namespace
