/*
 * Converts command bindings and animator controllers between JSON and their engine types. Decoding
 * checks the JSON's shape first and throws FieldValueError when it does not fit. A command binding
 * is decoded in two stages: its text at once, its target when the returned function is given the
 * resolved references. An animator controller takes no references, so it is read straight into a
 * value. Encoding leaves out many fields that are empty or unset.
 */
#include "engine/content/UiFieldCodecs.h"

namespace engine {

using nlohmann::json;

Built<CommandBinding> Codec<CommandBinding>::decode(const json& j, FieldReader& reader) {
    // Shared by both forms, so the text inside an object obeys the same rules as a bare string.
    auto parse = [](const json& text) {
        if (!text.is_string())
            throw FieldValueError{
                "expected a command \"Name\" or \"Name(argument)\", got " + codec::describeJson(text), ""};
        CommandBinding b = CommandBinding::parse(text.get<std::string>());
        if (b.name.empty()) throw FieldValueError{"a command binding needs a command name", ""};
        return b;
    };
    if (j.is_string()) {
        CommandBinding b = parse(j);
        // The binding is captured by value because the returned function runs after this call's
        // locals are gone.
        return [b](const ResolvedRefs&) { return b; };
    }
    if (!j.is_object())
        throw FieldValueError{
            "expected a command text or {\"command\": ..., \"target\": ID}, got " + codec::describeJson(j),
            ""};
    // Unknown keys are refused rather than ignored, so a misspelt "targt" raises an error instead
    // of quietly giving a binding without its target.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "command" && it.key() != "target")
            throw FieldValueError{
                "a command binding has \"command\" and \"target\", not \"" + it.key() + "\"", ""};
    if (!j.contains("command")) throw FieldValueError{"a command binding needs \"command\"", ""};
    CommandBinding b = parse(j["command"]);
    // An absent target leaves a default-built value, which the returned function tests before
    // calling it.
    Built<Ref<GameObject>> target =
        j.contains("target") ? decodeValue<Ref<GameObject>>(j["target"], reader) : Built<Ref<GameObject>>();
    return [b, target](const ResolvedRefs& refs) {
        CommandBinding out = b;
        if (target) out.target = target(refs);
        return out;
    };
}

json Codec<CommandBinding>::encode(const CommandBinding& b, const ObjectIds& ids) {
    // Without a target the short text form says everything; the object form is needed just to
    // carry the target's id.
    if (!b.target) return b.toString();
    return {{"command", b.toString()}, {"target", ids.idOf(b.target.get())}};
}

AnimatorController Codec<AnimatorController>::read(const json& j, FieldReader&) {
    AnimatorController c;
    std::string error;
    if (j.is_string()) {
        // The error text that load fills in becomes the exception's message, so c is returned only
        // after a successful load.
        if (!AnimatorController::load(j.get<std::string>(), c, error)) throw FieldValueError{error, ""};
        return c;
    }
    if (!j.is_object())
        throw FieldValueError{
            "expected an animator file path or an animator object, got " + codec::describeJson(j), ""};
    if (!AnimatorController::fromJson(j, c, error)) throw FieldValueError{error, ""};
    return c;
}

namespace {
const char* typeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
    }
    return "bool";
}
const char* modeName(AnimatorConditionMode m) {
    switch (m) {
        case AnimatorConditionMode::If:
            return "if";
        case AnimatorConditionMode::IfNot:
            return "ifNot";
        case AnimatorConditionMode::Greater:
            return "greater";
        case AnimatorConditionMode::Less:
            return "less";
        case AnimatorConditionMode::Equals:
            return "equals";
        case AnimatorConditionMode::NotEqual:
            return "notEqual";
    }
    return "if";
}
}  // namespace

json Codec<AnimatorController>::encode(const AnimatorController& c, const ObjectIds&) {
    json out = json::object();
    json params = json::array();
    for (const auto& p : c.parameters) {
        json pj = {{"name", p.name}, {"type", typeName(p.type)}};
        // One numeric defaultValue serves several types, so it is turned back into the matching
        // JSON type: 1 becomes true for a Bool, 3.0 becomes 3 for an Int (a fraction would be cut
        // off). A Trigger is written without a default.
        if (p.type == AnimatorParameterType::Bool) pj["default"] = p.defaultValue != 0;
        if (p.type == AnimatorParameterType::Int) pj["default"] = int(p.defaultValue);
        if (p.type == AnimatorParameterType::Float) pj["default"] = p.defaultValue;
        params.push_back(std::move(pj));
    }
    out["parameters"] = std::move(params);
    if (!c.defaultState.empty()) out["default"] = c.defaultState;
    json states = json::array();
    for (const auto& s : c.states) {
        json sj = {{"name", s.name}};
        if (!s.setActive.empty()) {
            json a = json::object();
            // Paths become object keys, so when two entries share a path the later one's value is
            // kept.
            for (const auto& sw : s.setActive) a[sw.path] = sw.active;
            sj["setActive"] = std::move(a);
        }
        if (s.color) sj["color"] = {s.color->r, s.color->g, s.color->b, s.color->a};
        if (!s.colorPath.empty()) sj["colorPath"] = s.colorPath;
        if (s.sprite) sj["sprite"] = *s.sprite;
        if (!s.spritePath.empty()) sj["spritePath"] = s.spritePath;
        if (!s.clip.empty()) sj["clip"] = s.clip;
        if (!s.clipArgument.empty()) sj["clipArgument"] = s.clipArgument;
        states.push_back(std::move(sj));
    }
    out["states"] = std::move(states);
    json transitions = json::array();
    for (const auto& t : c.transitions) {
        json tj = {{"to", t.to}};
        if (!t.from.empty()) tj["from"] = t.from;
        // A negative exitTime counts as unset, so 0 is still written.
        if (t.exitTime >= 0) tj["exitTime"] = t.exitTime;
        if (t.canTransitionToSelf) tj["canTransitionToSelf"] = true;
        json when = json::array();
        for (const auto& cond : t.conditions) {
            json cj = {{"param", cond.parameter}, {"mode", modeName(cond.mode)}};
            // If and IfNot go out without a threshold; a Greater condition with threshold 5 gets
            // "mode": "greater" and "value": 5.
            if (cond.mode != AnimatorConditionMode::If && cond.mode != AnimatorConditionMode::IfNot)
                cj["value"] = cond.threshold;
            when.push_back(std::move(cj));
        }
        if (!when.empty()) tj["when"] = std::move(when);
        transitions.push_back(std::move(tj));
    }
    out["transitions"] = std::move(transitions);
    return out;
}

}  // namespace engine
