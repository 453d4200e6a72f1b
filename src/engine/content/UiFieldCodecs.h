#pragma once
#include "engine/content/FieldCodec.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/CommandBinding.h"

namespace engine {

// A click action: "Name" or "Name(argument)", or {"command": "Name(argument)", "target": ID}
// when the command works on another object of the file.
template <>
struct Codec<CommandBinding> {
    static FieldType type() { return FieldType::of(FieldKind::String); }
    static Built<CommandBinding> decode(const nlohmann::json& j, FieldReader& reader);
    static nlohmann::json encode(const CommandBinding& b, const ObjectIds& ids);
};

// A state machine: a file path (from the asset folder) or the machine itself, in the JSON form
// AnimatorController documents. Written back in that form.
template <>
struct Codec<AnimatorController> {
    static FieldType type() { return FieldType::of(FieldKind::String); }
    static AnimatorController read(const nlohmann::json& j, FieldReader& reader);
    static nlohmann::json encode(const AnimatorController& c, const ObjectIds& ids);
};

}  // namespace engine
