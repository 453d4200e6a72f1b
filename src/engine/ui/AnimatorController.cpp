/*
 * Turns a JSON description of a state machine into an AnimatorController and refuses one that does
 * not hold together. Control runs from load, which finds and parses the file, to fromJson, which
 * sends one Reader through the parameter, state and transition readers in turn. Each reader
 * returns false at its first failure, which ends the whole chain, and the message travels in the
 * Reader. Cross-references between the lists are checked afterwards by validate, when all of them
 * are filled.
 */
#include "engine/ui/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

#include "engine/render/TextureCache.h"

namespace engine {
namespace {

using nlohmann::json;

// Carries the error of one fromJson run. The checks return bool, so callers chain them with || or
// && and stop at the first that fails.
struct Reader {
    std::string error;

    // Returns false so that a caller can report and give up in one return statement. Only the
    // first message is kept.
    bool fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }
    // Readers call this before looking up keys: it also establishes that j is an object, so a list
    // given in place of an entry is reported as such and not as an entry with missing keys.
    bool onlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> keys) {
        if (!j.is_object()) return fail(where, "must be an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) return fail(where, "unknown key '" + it.key() + "'");
        }
        return true;
    }
    // An absent optional key leaves `out` as it was, so callers put the default there first. A
    // present but empty string passes even when required; empty parameter and state names are
    // caught by validate.
    bool string(const json& j, const char* key, const std::string& where, std::string& out, bool required) {
        auto it = j.find(key);
        if (it == j.end()) return required ? fail(where, std::string("'") + key + "' is missing") : true;
        if (!it->is_string()) return fail(where, std::string("'") + key + "' must be a string");
        out = it->get<std::string>();
        return true;
    }
    // The key is optional and `out` keeps its value without it: exitTime stays -1, a threshold
    // stays 0. Whole numbers are accepted as well as fractions.
    bool number(const json& j, const char* key, const std::string& where, float& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) return fail(where, std::string("'") + key + "' must be a number");
        out = it->get<float>();
        return true;
    }
    bool color(const json& j, const std::string& where, Color& out) {
        // The size test also bounds the loop below, which writes into an array of four.
        if (!j.is_array() || (j.size() != 3 && j.size() != 4))
            return fail(where, "a colour is [r, g, b] or [r, g, b, a]");
        // Alpha starts at 1, so [1, 0, 0] gives (1, 0, 0, 1). The parts are not clamped to 0..1.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return fail(where, "colour parts must be numbers");
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
};

bool readParameter(Reader& r, const json& pj, const std::string& where, AnimatorParameter& p) {
    std::string type;
    if (!r.onlyKeys(pj, where, {"name", "type", "default"}) || !r.string(pj, "name", where, p.name, true) ||
        !r.string(pj, "type", where, type, true))
        return false;
    if (type == "bool")
        p.type = AnimatorParameterType::Bool;
    else if (type == "trigger")
        p.type = AnimatorParameterType::Trigger;
    else if (type == "int")
        p.type = AnimatorParameterType::Int;
    else if (type == "float")
        p.type = AnimatorParameterType::Float;
    else
        return r.fail(where, "unknown type '" + type + "' (bool, trigger, int, float)");
    // The default must fit the type read above. A bool is stored as 0 or 1, an int takes 3 but not
    // 3.0, and a float takes both. A trigger has no branch of its own, so giving it a default,
    // even false, is an error.
    if (auto d = pj.find("default"); d != pj.end()) {
        if (p.type == AnimatorParameterType::Bool && d->is_boolean())
            p.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
        else if (p.type == AnimatorParameterType::Int && d->is_number_integer())
            p.defaultValue = float(d->get<int>());
        else if (p.type == AnimatorParameterType::Float && d->is_number())
            p.defaultValue = d->get<float>();
        else
            return r.fail(where, "'default' does not fit type '" + type + "'");
    }
    return true;
}

// A missing list means no parameters and is fine; a list of the wrong type is not. Entries are
// named by position, counted from 0, because their own name may be what is missing.
bool readParameters(Reader& r, const json& j, std::vector<AnimatorParameter>& out) {
    auto it = j.find("parameters");
    if (it == j.end()) return true;
    if (!it->is_array()) return r.fail("animator", "'parameters' must be a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
        AnimatorParameter p;
        if (!readParameter(r, (*it)[i], "parameter " + std::to_string(i), p)) return false;
        out.push_back(std::move(p));
    }
    return true;
}

// `where` is taken by value because it changes on the way: messages say "state 2" until the name
// has been read, then "state 'On'".
bool readState(Reader& r, const json& sj, std::string where, AnimatorState& s) {
    if (!r.onlyKeys(
            sj, where,
            {"name", "setActive", "color", "colorPath", "sprite", "spritePath", "clip", "clipArgument"}) ||
        !r.string(sj, "name", where, s.name, true))
        return false;
    where = "state '" + s.name + "'";
    // The JSON library keeps object keys sorted, so the switches are stored in path order and not
    // in the order written: "Knob/Off" comes before "Knob/On".
    if (auto a = sj.find("setActive"); a != sj.end()) {
        if (!a->is_object()) return r.fail(where, "'setActive' maps object paths to true/false");
        for (auto e = a->begin(); e != a->end(); ++e) {
            if (!e->is_boolean())
                return r.fail(where, "'setActive' value of '" + e.key() + "' must be true/false");
            s.setActive.push_back({e.key(), e->get<bool>()});
        }
    }
    // s.color is set only when the key is present, so a state without a colour stays distinct from
    // one that asks for white.
    if (auto col = sj.find("color"); col != sj.end()) {
        Color value;
        if (!r.color(*col, where, value)) return false;
        s.color = value;
    }
    // Read through a local because the field is optional: an absent key leaves it unset, while an
    // empty string in the file sets it to an empty string.
    std::string sprite;
    if (sj.contains("sprite")) {
        if (!r.string(sj, "sprite", where, sprite, true)) return false;
        s.sprite = sprite;
    }
    return r.string(sj, "colorPath", where, s.colorPath, false) &&
           r.string(sj, "spritePath", where, s.spritePath, false) &&
           r.string(sj, "clip", where, s.clip, false) &&
           r.string(sj, "clipArgument", where, s.clipArgument, false);
}

// Unlike the other two lists this one is required. An empty list passes here and is refused by
// validate.
bool readStates(Reader& r, const json& j, std::vector<AnimatorState>& out) {
    auto states = j.find("states");
    if (states == j.end() || !states->is_array()) return r.fail("animator", "'states' must be a list");
    for (std::size_t i = 0; i < states->size(); ++i) {
        AnimatorState s;
        if (!readState(r, (*states)[i], "state " + std::to_string(i), s)) return false;
        out.push_back(std::move(s));
    }
    return true;
}

bool readCondition(Reader& r, const json& cj, const std::string& where, AnimatorCondition& cond) {
    // Preset so that a condition without a mode tests a bool or trigger for being set.
    std::string mode = "if";
    if (!r.onlyKeys(cj, where, {"param", "mode", "value"}) ||
        !r.string(cj, "param", where, cond.parameter, true) || !r.string(cj, "mode", where, mode, false) ||
        !r.number(cj, "value", where, cond.threshold))
        return false;
    // Only the spelling is checked here. Whether the mode suits the parameter's type needs the
    // parameter list, so validate decides that.
    if (mode == "if")
        cond.mode = AnimatorConditionMode::If;
    else if (mode == "ifNot")
        cond.mode = AnimatorConditionMode::IfNot;
    else if (mode == "greater")
        cond.mode = AnimatorConditionMode::Greater;
    else if (mode == "less")
        cond.mode = AnimatorConditionMode::Less;
    else if (mode == "equals")
        cond.mode = AnimatorConditionMode::Equals;
    else if (mode == "notEqual")
        cond.mode = AnimatorConditionMode::NotEqual;
    else
        return r.fail(where, "unknown mode '" + mode + "'");
    return true;
}

// A missing 'from' stays empty, which fromAnyState reads as any state. Errors inside 'when' carry
// the transition's position, not the condition's.
bool readTransition(Reader& r, const json& tj, const std::string& where, AnimatorTransition& t) {
    if (!r.onlyKeys(tj, where, {"from", "to", "when", "exitTime", "canTransitionToSelf"}) ||
        !r.string(tj, "from", where, t.from, false) || !r.string(tj, "to", where, t.to, true) ||
        !r.number(tj, "exitTime", where, t.exitTime))
        return false;
    if (auto self = tj.find("canTransitionToSelf"); self != tj.end()) {
        if (!self->is_boolean()) return r.fail(where, "'canTransitionToSelf' must be true/false");
        t.canTransitionToSelf = self->get<bool>();
    }
    if (auto when = tj.find("when"); when != tj.end()) {
        if (!when->is_array()) return r.fail(where, "'when' must be a list");
        for (const json& cj : *when) {
            AnimatorCondition cond;
            if (!readCondition(r, cj, where, cond)) return false;
            t.conditions.push_back(std::move(cond));
        }
    }
    return true;
}

bool readTransitions(Reader& r, const json& j, std::vector<AnimatorTransition>& out) {
    auto ts = j.find("transitions");
    if (ts == j.end()) return true;
    if (!ts->is_array()) return r.fail("animator", "'transitions' must be a list");
    for (std::size_t i = 0; i < ts->size(); ++i) {
        AnimatorTransition t;
        if (!readTransition(r, (*ts)[i], "transition " + std::to_string(i), t)) return false;
        out.push_back(std::move(t));
    }
    return true;
}

}  // namespace

// The first match wins. The pointer goes into the parameters vector, so it is good only until that
// vector changes.
const AnimatorParameter* AnimatorController::parameter(std::string_view name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

// Collects every problem instead of stopping at the first, and works on the plain data, so a
// controller built in code can be checked too.
std::vector<std::string> AnimatorController::validate() const {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const AnimatorParameter& p : parameters) {
        if (p.name.empty()) out.push_back("a parameter has no name");
        // insert reports whether the name was new, so a name used three times gives two messages.
        if (!seen.insert(p.name).second) out.push_back("parameter '" + p.name + "' is declared twice");
    }
    // Cleared so that a state may share its name with a parameter.
    seen.clear();
    for (const AnimatorState& s : states) {
        if (s.name.empty()) out.push_back("a state has no name");
        if (!seen.insert(s.name).second) out.push_back("state '" + s.name + "' is declared twice");
    }
    if (states.empty()) out.push_back("there are no states");
    // An empty defaultState is allowed, as it stands for the first state.
    if (!defaultState.empty() && stateIndex(defaultState) < 0)
        out.push_back("default state '" + defaultState + "' does not exist");
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        // Reads like "transition 1 (* -> Idle)", with the star also when 'from' was left out.
        const std::string where = "transition " + std::to_string(i) + " (" +
                                  (t.fromAnyState() ? "*" : t.from) + " -> " + t.to + ")";
        if (!t.fromAnyState() && stateIndex(t.from) < 0) out.push_back(where + ": no state '" + t.from + "'");
        if (stateIndex(t.to) < 0) out.push_back(where + ": no state '" + t.to + "'");
        // The test is for a negative exit time, so an exitTime of 0 counts as having one and
        // passes.
        if (t.conditions.empty() && t.exitTime < 0)
            out.push_back(where + ": has neither a condition nor an exit time, so it fires every frame");
        for (const AnimatorCondition& c : t.conditions) {
            const AnimatorParameter* p = parameter(c.parameter);
            if (!p) {
                out.push_back(where + ": no parameter '" + c.parameter + "'");
                // The checks below dereference p.
                continue;
            }
            const bool flag =
                p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
            const bool test = c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
            // Both must agree: an int tested with 'if' gives false against true, a bool tested
            // with 'greater' gives true against false, and each is reported.
            if (flag != test)
                out.push_back(where + ": parameter '" + c.parameter + "' cannot be tested that way");
            // A trigger with 'ifNot' passes the test above, since both sides are true there, so it
            // needs its own check.
            if (p->type == AnimatorParameterType::Trigger && c.mode == AnimatorConditionMode::IfNot)
                out.push_back(where + ": trigger '" + c.parameter + "' can only be tested with 'if'");
        }
    }
    return out;
}

// Everything is read into the local c, and `out` is assigned only after validate finds nothing.
// `error` is written only on failure.
bool AnimatorController::fromJson(const json& j, AnimatorController& out, std::string& error) {
    Reader r;
    AnimatorController c;
    if (!r.onlyKeys(j, "animator", {"parameters", "default", "states", "transitions"}) ||
        !r.string(j, "default", "animator", c.defaultState, false) || !readParameters(r, j, c.parameters) ||
        !readStates(r, j, c.states) || !readTransitions(r, j, c.transitions)) {
        error = r.error;
        return false;
    }
    if (auto problems = c.validate(); !problems.empty()) {
        // Only the first problem is reported. r.error is still empty here because every reader
        // succeeded, so fail takes this message.
        r.fail("animator", problems.front());
        error = r.error;
        return false;
    }
    out = std::move(c);
    return true;
}

bool AnimatorController::load(const std::filesystem::path& file, AnimatorController& out,
                              std::string& error) {
    // Only the opening uses the resolved path; the messages keep the path as the caller gave it.
    const std::filesystem::path path = TextureCache::resolve(file.string());
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    // The false turns exceptions off: bad JSON comes back as a discarded value, which has to be
    // tested before j is used.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        error = file.string() + ": not valid JSON";
        return false;
    }
    if (!fromJson(j, out, error)) {
        // Puts the file in front of the entry's message, as in "knob.json: state 'On': 'clip' must
        // be a string".
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
