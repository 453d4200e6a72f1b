#pragma once
#include <cstddef>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// One group of page elements that move together, edited per page. Element i starts after
// Delay + elementsDelay * i.
struct UiElementSet {
    std::vector<engine::Ref<engine::GameObject>> elements;
    // How far the elements slide, in the page's local units.
    float distance = 500;
    // Seconds each element's animation lasts.
    float time = 0.4f;
    float Delay = 0;
    float elementsDelay = 0.01f;
    // The elements also fade in and out.
    bool needFade = true;

    bool empty() const { return elements.empty(); }
    float delayOf(std::size_t i) const { return Delay + elementsDelay * float(i); }
};

// Content writes a set as an object of the members it changes; the rest keep the defaults above:
//   "topElements": {"elements": [12, 13], "distance": 300}
ENGINE_STRUCT_FIELDS(UiElementSet, member("elements", &UiElementSet::elements),
                     member("distance", &UiElementSet::distance), member("time", &UiElementSet::time),
                     member("Delay", &UiElementSet::Delay),
                     member("elementsDelay", &UiElementSet::elementsDelay),
                     member("needFade", &UiElementSet::needFade))

}  // namespace game
