/*
 * Registers the sandbox scene's components by name, each with the values that can be set on it.
 * The particle grid also gets a check that weighs its values against each other and against the
 * content limits, because its cost depends on rows, columns, spacing and radius together.
 */
#include "engine/register/DemoComponents.h"

#include <string>

#include "engine/content/ComponentCheck.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLimits.h"
#include "engine/demo/EntryCounter.h"
#include "engine/demo/ParticleGrid.h"
#include "engine/demo/SlidingBar.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The demo's grid makes rows x columns particles at once. Particles wider than their spacing all
// touch each other, and a few hundred of those make one physics step take seconds.
void checkParticleGrid(const Component& component, ComponentCheck& check) {
    // The cast relies on this check being attached to ParticleGrid alone, as
    // registerDemoComponents does.
    const auto& grid = static_cast<const ParticleGrid&>(component);
    if (grid.rows < 0 || grid.columns < 0) check.refuse("rows", "a grid cannot have a negative size");
    // Widened before multiplying: 100000 x 100000 is 10000000000, more than a 32-bit int can hold.
    const long long particles = (long long)grid.rows * grid.columns;
    if (particles > ContentLimits::kParticlesPerGrid)
        check.refuse("rows", "a grid of " + std::to_string(grid.rows) + " x " + std::to_string(grid.columns) +
                                 " asks for " + std::to_string(particles) +
                                 " particles, above the limit of " +
                                 std::to_string(ContentLimits::kParticlesPerGrid) + " per grid");
    // Written as a negated "above 0" so that a NaN is refused too; a test for "0 or below" would
    // let it pass.
    if (!(grid.spacing > 0)) check.refuse("spacing", "the spacing of a grid is above 0");
    if (!(grid.radius > 0) || grid.radius > grid.spacing)
        check.refuse("radius", "a particle's radius is above 0 and at most the grid's spacing");
    // The same count also goes into a tally with the per-level limit, apart from the per-grid
    // limit tested above.
    check.tally("particles", particles, ContentLimits::kParticlesPerLevel, "rows");
}

}  // namespace

void registerDemoComponents(ComponentRegistry& r) {
    r.add<SlidingBar>("SlidingBar", field("offset", &SlidingBar::offset),
                      field("seconds", &SlidingBar::seconds));
    r.add<EntryCounter>("EntryCounter", field("label", &EntryCounter::label));
    r.add<ParticleGrid>("ParticleGrid", field("rows", &ParticleGrid::rows),
                        field("columns", &ParticleGrid::columns), field("spacing", &ParticleGrid::spacing),
                        field("radius", &ParticleGrid::radius), field("layer", &ParticleGrid::layer),
                        field("gravityScale", &ParticleGrid::gravityScale),
                        field("maxSpeed", &ParticleGrid::maxSpeed), field("kind", &ParticleGrid::kind))
        .check(checkParticleGrid);
}

}  // namespace engine
