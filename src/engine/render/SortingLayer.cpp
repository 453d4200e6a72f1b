/*
 * Keeps one process-wide table from layer names to the integers that renderers sort by, seeded
 * with "Default".
 */
#include "engine/render/SortingLayer.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Built on first call, so it is ready even during static initialisation; std::less<> lets lookup
// search by string_view without making a string.
std::map<std::string, int, std::less<>>& layers() {
    static std::map<std::string, int, std::less<>> all{{"Default", 0}};
    return all;
}

}  // namespace

// Defining a name again replaces its value.
void SortingLayer::define(std::string name, int value) {
    layers()[std::move(name)] = value;
}

bool SortingLayer::lookup(std::string_view name, int& out) {
    auto found = layers().find(name);
    if (found == layers().end()) return false;
    out = found->second;
    return true;
}

int SortingLayer::value(std::string_view name) {
    int v = 0;
    if (!lookup(name, v)) logWarning("unknown sorting layer '", name, "'; drawing it in \"Default\"");
    return v;
}

void SortingLayer::reset() {
    layers() = {{"Default", 0}};
}

}  // namespace engine
