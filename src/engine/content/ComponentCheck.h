#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {

class Component;
class ResolvedRefs;
struct PlannedObject;

// A component class's own rules on what content may set, for values no single field's type rules
// out (a grid too large) and totals over one file. Run on a copy that holds the file's values
// before any object is made; object references on that copy read null, and the copy has no
// object, so a class whose setters use theirs cannot have rules.
class ComponentCheck {
  public:
    ComponentCheck(ContentError where, std::map<std::string, long long>& fileTallies)
        : where_(std::move(where)), tallies_(fileTallies) {}

    // Refuses the content, naming the field.
    [[noreturn]] void refuse(std::string field, std::string message) const;
    // Adds n to the file's total of `what` and refuses the field once the total passes `limit`.
    void tally(const std::string& what, long long n, long long limit, std::string field);

  private:
    ContentError where_;
    std::map<std::string, long long>& tallies_;
};

using ComponentCheckFn = std::function<void(const Component&, ComponentCheck&)>;

// Runs the checks of every planned component whose class has some; throws ContentException for the
// first refusal. Totals are kept per file.
void runComponentChecks(const std::vector<std::unique_ptr<PlannedObject>>& roots, const ResolvedRefs& refs);

}  // namespace engine
