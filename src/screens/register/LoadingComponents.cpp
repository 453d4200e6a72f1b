/*
 * Registers the loading screens, the level clock and the counting text under the names content
 * uses, pairing each key with a member. The four registrations don't depend on one another.
 */
#include "screens/register/LoadingComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/LaunchLoading.h"
#include "screens/LoadingAnim.h"
#include "screens/Timer.h"
#include "screens/ValueScrollAnim.h"

namespace game {

void registerLoadingComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    registry.add<LaunchLoading>("LaunchLoading", field("loadingBar", &LaunchLoading::loadingBar),
                                field("stopLoading", &LaunchLoading::stopLoading));
    registry.add<LoadingAnim>(
        "LoadingAnim", field("loadingCanvas", &LoadingAnim::loadingCanvas), field("str", &LoadingAnim::str),
        field("_progressBar", &LoadingAnim::_progressBar), field("_LoadingText", &LoadingAnim::_LoadingText));
    registry.add<Timer>("Timer", field("_timerTxt", &Timer::_timerTxt),
                        field("bonusLabel", &Timer::bonusLabel), field("totalseconds", &Timer::totalseconds));
    // The key is "duation" while the member is duration, so content has to use the key's spelling.
    // The txt member has no key, because ShowValue takes the text from its own object.
    registry.add<ValueScrollAnim>("ValueScrollAnim", field("duation", &ValueScrollAnim::duration),
                                  field("delay", &ValueScrollAnim::delay));
}

}  // namespace game
