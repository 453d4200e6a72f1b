/*
 * Places a canvas among its ancestors by walking the parent chain on each call, with nothing
 * cached.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject().parent();
    return !p || !p->getComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Runs to the top without stopping at the first hit, so the last canvas found, the outermost,
    // wins.
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (Canvas* c = p->getComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (Canvas* c = p->getComponent<Canvas>(); c && !c->enabled()) return false;
    return true;
}

}  // namespace engine
