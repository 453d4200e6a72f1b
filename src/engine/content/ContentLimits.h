#pragma once
#include <cstddef>

namespace engine {

// What one content file may ask for. The loaders refuse more with the file, the object, the field
// and the limit, so a mistyped number cannot hang the game or run it out of memory. Each sits well
// above what the shipped levels use (docs/levels.md lists both).
struct ContentLimits {
    // Liquid particles one grid makes at the start of a level (rows x columns).
    static constexpr long long kParticlesPerGrid = 1024;
    // Liquid particles all the grids of one level make together.
    static constexpr long long kParticlesPerLevel = 4096;
    // Corners of one polygon or polyline; the convex split grows with the cube of them.
    static constexpr std::size_t kCornersPerPolygon = 256;
    // Layers inside layers (a map's own layers are depth 1); read by recursion.
    static constexpr int kLayerDepth = 16;
    // Children inside children in a scene or template (its own objects are depth 1).
    static constexpr int kObjectDepth = 64;
};

}  // namespace engine
