#include "engine/register/DemoComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/demo/EntryCounter.h"
#include "engine/demo/ParticleGrid.h"
#include "engine/demo/SlidingBar.h"
#include "engine/ui/Text.h"

namespace engine {

void registerDemoComponents(ComponentRegistry& r) {
    r.add<SlidingBar>("SlidingBar", field("offset", &SlidingBar::offset),
                      field("seconds", &SlidingBar::seconds));
    r.add<EntryCounter>("EntryCounter", field("label", &EntryCounter::label));
    r.add<ParticleGrid>("ParticleGrid", field("rows", &ParticleGrid::rows),
                        field("columns", &ParticleGrid::columns), field("spacing", &ParticleGrid::spacing),
                        field("radius", &ParticleGrid::radius), field("layer", &ParticleGrid::layer),
                        field("gravityScale", &ParticleGrid::gravityScale),
                        field("maxSpeed", &ParticleGrid::maxSpeed), field("kind", &ParticleGrid::kind));
}

}  // namespace engine
