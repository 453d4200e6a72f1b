/*
 * Keeps commands by name and runs them for the bindings that content makes. Every lookup goes
 * through resolve, which hides empty commands and those whose owner is gone, so run, names and
 * validateBindings agree on what exists. Expired entries stay stored until they are replaced or
 * removed.
 */
#include "engine/ui/CommandRegistry.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/Button.h"

namespace engine {

// The whole argument must be the number: "3" gives 3, while "3x", " 3", "+3", an empty text or a
// value too large for int give nothing.
std::optional<int> CommandCall::argInt() const {
    int v = 0;
    auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), v);
    if (ec != std::errc() || end != argument.data() + argument.size() || argument.empty())
        return std::nullopt;
    return v;
}

std::optional<float> CommandCall::argFloat() const {
    float v = 0;
    auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), v);
    if (ec != std::errc() || end != argument.data() + argument.size() || argument.empty())
        return std::nullopt;
    return v;
}

std::optional<bool> CommandCall::argBool() const {
    if (argument == "true" || argument == "1") return true;
    if (argument == "false" || argument == "0") return false;
    return std::nullopt;
}

// Replaces a command of the same name. The false marks it as ownerless: its empty owner token
// would otherwise read as expired and resolve would never find it.
void CommandRegistry::add(std::string name, Command command) {
    commands_[std::move(name)] = Entry{std::move(command), {}, false};
}

void CommandRegistry::add(std::string name, Command command, const Lifetime& owner) {
    commands_[std::move(name)] = Entry{std::move(command), owner.token(), true};
}

bool CommandRegistry::remove(std::string_view name) {
    auto it = commands_.find(name);
    if (it == commands_.end()) return false;
    commands_.erase(it);
    return true;
}

// The pointer refers to the stored entry, so it must not be kept across a change to that entry.
const Command* CommandRegistry::resolve(std::string_view name) const {
    auto it = commands_.find(name);
    if (it == commands_.end() || !it->second.command) return nullptr;
    if (it->second.owned && it->second.owner.expired()) return nullptr;
    return &it->second.command;
}

// True means that the command was found and called, not that it achieved anything. The source may
// be null and is then logged as "?".
bool CommandRegistry::run(const CommandBinding& binding, GameObject* source) const {
    const Command* found = resolve(binding.name);
    if (!found) {
        logError("no command named '", binding.name, "' (bound on ", source ? objectPath(*source) : "?", ")");
        return false;
    }
    // A copy, so the command may replace or remove itself while it runs.
    Command command = *found;
    command(CommandCall{source, binding.argument, binding.target.get()});
    return true;
}

std::vector<std::string> CommandRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : commands_)
        if (resolve(name)) out.push_back(name);
    return out;
}

std::vector<CommandRegistry::UnknownBinding> CommandRegistry::validateBindings(const World& world) const {
    std::vector<UnknownBinding> out;
    // Empty names are skipped here because a state without a clip is normal.
    auto check = [&](const GameObject& o, const std::string& name) {
        if (!name.empty() && !resolve(name)) out.push_back({objectPath(o), name});
    };
    // The lambda receives itself as `self`, since it cannot name itself to recurse. A destroyed
    // object is skipped with its whole subtree.
    auto visit = [&](auto& self, const GameObject& o) -> void {
        if (o.isDestroyed()) return;
        for (const Button* b : o.getComponents<Button>())
            for (const CommandBinding& binding : b->commands) {
                // A button binding without a name is reported, with an empty name in the result.
                if (binding.name.empty())
                    out.push_back({objectPath(o), ""});
                else
                    check(o, binding.name);
            }
        for (const BackKeyTarget* t : o.getComponents<BackKeyTarget>())
            for (const CommandBinding& binding : t->commands) check(o, binding.name);
        for (const Animator* a : o.getComponents<Animator>())
            for (const AnimatorState& s : a->controller.states) check(o, s.clip);
        for (const GameObject* child : o.children()) self(self, *child);
    };
    for (const GameObject* root : world.roots()) visit(visit, *root);
    return out;
}

// Builds the path from the object upwards, putting each parent in front, so the root comes first:
// "Canvas/Page/Close".
std::string objectPath(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

}  // namespace engine
