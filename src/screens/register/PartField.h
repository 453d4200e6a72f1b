#pragma once
#include <string>
#include <utility>

#include "engine/content/Field.h"

namespace game {

// A field that content names on a component but that one of the component's parts keeps:
//   partField("timerVal", &UiHandler::fail, &FailContinueSequence::timerVal)
// reads and writes uiHandler.fail.timerVal as engine::field does a member of the component. Plain
// values only: no part keeps a struct that content patches member by member.
template <engine::ComponentClass C, class P, engine::FieldValue T>
requires(!engine::PatchCodec<T>) engine::FieldDef<C> partField(std::string name, P C::*part, T P::*member) {
    using engine::FieldInfo;
    auto decode = [part, member](const nlohmann::json& value,
                                 engine::FieldReader& reader) -> FieldInfo::Apply {
        engine::Built<T> built = engine::decodeValue<T>(value, reader);
        return
            [part, member, built = std::move(built)](engine::Component& c, const engine::ResolvedRefs& refs) {
                static_cast<C&>(c).*part.*member = built(refs);
            };
    };
    auto encode = [part, member](const engine::Component& c, const engine::ObjectIds& ids) {
        return engine::Codec<T>::encode(static_cast<const C&>(c).*part.*member, ids);
    };
    return {FieldInfo(std::move(name), engine::Codec<T>::type(), std::move(decode), std::move(encode))};
}

}  // namespace game
