/*
 * Registers the liquid components and guards the two that build grids. WaterCreator and
 * ParticleGenerator each get a check made from the same gridRule template, which refuses bad sizes
 * and adds the grid's particles to a count for the level. The other components are registered with
 * fields or by name only, without a check.
 */
#include "levelplay/register/LiquidComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLimits.h"
#include "engine/render/ParticleEffect.h"
#include "levelplay/BlurController.h"
#include "levelplay/DynamicParticle.h"
#include "levelplay/LavaDestroyer.h"
#include "levelplay/LavaParticle.h"
#include "levelplay/ParticleGenerator.h"
#include "levelplay/WaterCreator.h"

namespace game {

// These are the spellings content uses for the enum values; note that one set is lower case and
// the other upper case.
ENGINE_ENUM_NAMES(WaterCreator::liquidType, {WaterCreator::liquidType::lava, "lava"},
                  {WaterCreator::liquidType::water, "water"})
ENGINE_ENUM_NAMES(DynamicParticle::STATES, {DynamicParticle::STATES::WATER, "WATER"},
                  {DynamicParticle::STATES::GAS, "GAS"}, {DynamicParticle::STATES::LAVA, "LAVA"},
                  {DynamicParticle::STATES::NONE, "NONE"})

namespace {

// A grid makes rows x columns particles at the start of its level: a mistyped size must not
// hang the level or run it out of memory.
template <class Grid>
engine::ComponentCheckFn gridRule() {
    // The cast is unchecked, so Grid must be the very type the rule is attached to, and it needs
    // integer rows and columns members.
    return [](const engine::Component& component, engine::ComponentCheck& check) {
        const auto& grid = static_cast<const Grid&>(component);
        using Limits = engine::ContentLimits;
        // Refusing does not leave the function, so one pass can report both a bad row count and a
        // bad column count. The signs need tests of their own: -3 x -4 gives 12, which the limit
        // below would accept.
        if (grid.rows < 0) check.refuse("rows", "a grid cannot have " + std::to_string(grid.rows) + " rows");
        if (grid.columns < 0)
            check.refuse("columns", "a grid cannot have " + std::to_string(grid.columns) + " columns");
        // Widened before multiplying: 50000 x 50000 is 2500000000, which does not fit a 32-bit int
        // and could slip under the limit after overflowing.
        const long long particles = (long long)grid.rows * grid.columns;
        if (particles > Limits::kParticlesPerGrid)
            check.refuse("rows", "a grid of " + std::to_string(grid.rows) + " x " +
                                     std::to_string(grid.columns) + " asks for " + std::to_string(particles) +
                                     " particles, above the limit of " +
                                     std::to_string(Limits::kParticlesPerGrid) + " per grid");
        // Grids that each keep to their own limit can still be too many together, so the count
        // also goes toward a limit for the level.
        check.tally("particles", particles, Limits::kParticlesPerLevel, "rows");
    };
}

}  // namespace

void registerLiquidComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    // isPipe defaults to true, so a reservoir that must not pour has to set it to false. A
    // starting interval shortens the wait for the first drop: with 0.03 it comes after about 0.02
    // s instead of 0.05 s.
    registry
        .add<WaterCreator>("WaterCreator", field("waterParticle", &WaterCreator::waterParticle),
                           field("waterContainer", &WaterCreator::waterContainer),
                           field("lavaParticleRef", &WaterCreator::lavaParticleRef),
                           field("lavaSmokeRef", &WaterCreator::lavaSmokeRef),
                           field("_liquidType", &WaterCreator::_liquidType),
                           field("rows", &WaterCreator::rows), field("columns", &WaterCreator::columns),
                           field("GScale", &WaterCreator::GScale), field("interval", &WaterCreator::interval),
                           field("velocityFactor", &WaterCreator::velocityFactor),
                           field("isPipe", &WaterCreator::isPipe))
        .check(gridRule<WaterCreator>());
    registry.add<DynamicParticle>("DynamicParticle", field("currentState", &DynamicParticle::currentState),
                                  field("currentImage", &DynamicParticle::currentImage),
                                  field("particleImages", &DynamicParticle::particleImages),
                                  field("GAS_FLOATABILITY", &DynamicParticle::GAS_FLOATABILITY),
                                  field("particleLifeTime", &DynamicParticle::particleLifeTime));
    // Uses the same rule as WaterCreator, and so the same "particles" tally: grids of both kinds
    // draw on one level limit.
    registry
        .add<ParticleGenerator>(
            "ParticleGenerator", field("SPAWN_INTERVAL", &ParticleGenerator::SPAWN_INTERVAL),
            field("PARTICLE_LIFETIME", &ParticleGenerator::PARTICLE_LIFETIME),
            field("particleForce", &ParticleGenerator::particleForce),
            field("particlesState", &ParticleGenerator::particlesState),
            field("particlesParent", &ParticleGenerator::particlesParent),
            field("rows", &ParticleGenerator::rows), field("columns", &ParticleGenerator::columns),
            field("gravityScale", &ParticleGenerator::gravityScale))
        .check(gridRule<ParticleGenerator>());
    // This and LavaDestroyer take no settings from content.
    registry.add<LavaParticle>("LavaParticle");
    registry.add<LavaDestroyer>("LavaDestroyer");
    registry.add<BlurController>("BlurController", field("iterations", &BlurController::iterations),
                                 field("blurSpread", &BlurController::blurSpread));
}

}  // namespace game
