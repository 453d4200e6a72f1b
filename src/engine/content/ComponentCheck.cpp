/*
 * Tries each planned component's values on a throwaway copy and runs its class's rules there,
 * stopping at the first refusal by exception. Parents come before their children, and totals are
 * shared by the objects that carry the same file name, across roots.
 */
#include "engine/content/ComponentCheck.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPlan.h"

namespace engine {

void ComponentCheck::refuse(std::string field, std::string message) const {
    ContentError e = where_;
    e.field = std::move(field);
    e.message = std::move(message);
    throw ContentException(std::move(e));
}

// The total is raised before the test, and reaching the limit is still allowed: with a limit of
// 100, 60 and then 40 pass, while 60 and then 50 make 110 and refuse the second field.
void ComponentCheck::tally(const std::string& what, long long n, long long limit, std::string field) {
    long long& total = tallies_[what];
    total += n;
    if (total > limit)
        refuse(std::move(field), "brings the file's " + what + " to " + std::to_string(total) +
                                     ", above the limit of " + std::to_string(limit));
}

namespace {

using Tallies = std::map<std::string, std::map<std::string, long long>>;

void checkObject(const PlannedObject& p, const ResolvedRefs& refs, Tallies& tallies) {
    for (const PlannedComponent& c : p.components) {
        if (!c.type || c.type->checks().empty()) continue;
        // The planned instance must stay as read until the plan is made real; a fresh copy takes
        // the values instead.
        auto copy = c.type->create();
        for (const auto& set : c.sets) set(*copy, refs);
        ComponentCheck check(ContentError{p.file, p.name, p.id, "", ""}, tallies[p.file]);
        for (const auto& rule : c.type->checks()) rule(*copy, check);
    }
    for (const auto& child : p.children) checkObject(*child, refs, tallies);
}

}  // namespace

void runComponentChecks(const std::vector<std::unique_ptr<PlannedObject>>& roots, const ResolvedRefs& refs) {
    Tallies tallies;
    for (const auto& root : roots) checkObject(*root, refs, tallies);
}

}  // namespace engine
