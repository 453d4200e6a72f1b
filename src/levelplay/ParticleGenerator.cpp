/*
 * Fills a grid at level start by copying one template per cell under this object, then setting
 * state and lifetime on each copy. The first failure ends the run and leaves the cells already
 * made in place. Nothing clears an earlier block, so a further Generate call adds another.
 */
#include "levelplay/ParticleGenerator.h"

#include "engine/content/SceneManager.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void ParticleGenerator::onStart() {
    Generate();
}

engine::TemplateLibrary* ParticleGenerator::library() const {
    // A library given through setTemplates wins over the scene manager's.
    if (templates_) return templates_;
    if (auto* scenes = engine().system<engine::SceneManager>()) return &scenes->templates();
    return nullptr;
}

void ParticleGenerator::Generate() {
    if (rows <= 0 || columns <= 0) return;
    engine::TemplateLibrary* templates = library();
    if (!templates) {
        engine::logError("ParticleGenerator: no templates to load \"", kTemplatePath, "\" from");
        return;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Columns run along local +x and rows along local -y: row 1, column 2 is local (0.66,
            // -0.33) before this object's transform.
            const engine::Vec2 at = transform().transformPoint({kSpacing * float(c), -kSpacing * float(r)});
            engine::LoadResult made = templates->instantiateAt(world(), kTemplatePath, at, &gameObject());
            if (!made.ok()) {
                // The same fault for every cell: report it once.
                engine::logError("ParticleGenerator: cannot copy \"", kTemplatePath,
                                 "\": ", made.error->text());
                return;
            }
            auto* particle = made.root()->getComponent<DynamicParticle>();
            if (!particle) {
                engine::logError("ParticleGenerator: \"", kTemplatePath, "\" has no DynamicParticle");
                // The copy is already in the world, so it has to be removed before giving up.
                world().destroy(made.root());
                return;
            }
            particle->SetState(particlesState);
            particle->SetLifeTime(kLifeTime);
        }
    }
}

}  // namespace game
