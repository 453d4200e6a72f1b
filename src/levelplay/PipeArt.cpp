/*
 * Derives a line's outline, highlight and end collar from its colour and width as they are at the
 * call.
 */
#include "levelplay/PipeArt.h"

#include "engine/render/LineRenderer.h"
#include "levelplay/LevelArt.h"

namespace game {

void PipeArt::apply(engine::LineRenderer& line) {
    const engine::Color c = line.color();
    line.outlineColor = LevelArt::darker(c, 0.45f);
    line.outlineWidth = 4;
    line.highlightColor = LevelArt::lighter(c, 0.55f);
    line.highlightWidth = 5;
    // The fixed collar colour takes the line's alpha, so both are equally see-through.
    line.rimColor = engine::Color::fromBytes(0xf0, 0xc0, 0x4a).withAlpha(c.a);
    line.rimWidth = line.width * kRimAcross;
    line.rimLength = kRimLength;
}

}  // namespace game
