#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/CommandBinding.h"

namespace engine {

class GameObject;
class World;

// What a command receives when a button (or an animator state) runs it.
struct CommandCall {
    GameObject* source = nullptr;  // the object whose button or animator ran the command
    std::string_view argument;     // the binding's argument text, possibly empty
    GameObject* target = nullptr;  // the binding's object, if it names one

    std::optional<int> argInt() const;
    std::optional<float> argFloat() const;
    // "true"/"false"/"1"/"0".
    std::optional<bool> argBool() const;
};

using Command = std::function<void(const CommandCall&)>;

// Names content can bind click actions to. Game components add their commands when they are
// created; the content loader reports bindings whose names resolve to nothing.
class CommandRegistry {
  public:
    // Replaces a command of the same name.
    void add(std::string name, Command command);
    // The command goes away with its owner (a component's or object's lifetime), so a destroyed
    // screen's commands cannot be called.
    void add(std::string name, Command command, const Lifetime& owner);
    bool remove(std::string_view name);

    // Null when no live command has that name.
    const Command* resolve(std::string_view name) const;
    // Runs one binding. False, with an error line naming the command and the object, when the name
    // resolves to nothing.
    bool run(const CommandBinding& binding, GameObject* source) const;
    std::vector<std::string> names() const;

    struct UnknownBinding {
        std::string object;   // path of the object holding the binding, "Canvas/Panel/Play"
        std::string command;  // the name that did not resolve
    };
    // Every button, back-key and animator binding in the world (inactive objects included) whose name does
    // not resolve, in hierarchy order.
    std::vector<UnknownBinding> validateBindings(const World& world) const;

  private:
    struct Entry {
        Command command;
        std::weak_ptr<char> owner;
        bool owned = false;
    };
    std::map<std::string, Entry, std::less<>> commands_;
};

// "Root/Child/Leaf" for messages.
std::string objectPath(const GameObject& object);

}  // namespace engine
