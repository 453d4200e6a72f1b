#include "services/PhpEventHandler.h"

#include "engine/core/Log.h"
#include "services/Links.h"

namespace game {

void PhpEventHandler::onCreate() {
    if (instance_ && instance_ != this) return;  // a later scene's copy; the kept one serves
    instance_ = this;
}

void PhpEventHandler::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void PhpEventHandler::PassEvent(const std::string& Reference) {
    if (EventURL.empty()) {
        engine::logWarning("PhpEventHandler: no EventURL; event ", Reference, " not passed");
        return;
    }
    Links::open(EventURL + Reference);
}

}  // namespace game
