/*
 * Entries only add up; leaving the trigger never lowers the count shown.
 */
#include "engine/demo/EntryCounter.h"

#include <string>

#include "engine/ui/Text.h"

namespace engine {

void EntryCounter::onTriggerEnter(Collider&) {
    ++count_;
    if (Text* text = label.get()) text->text = "entries: " + std::to_string(count_);
}

}  // namespace engine
