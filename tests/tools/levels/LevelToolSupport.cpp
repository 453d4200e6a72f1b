/*
 * Reads the outcome line that pinfish-level prints back into an Outcome, and says where the
 * shipped maps and the test maps lie.
 */
#include "LevelToolSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/ContentPaths.h"

namespace fs = std::filesystem;

namespace levels_test {

bool parseOutcome(const std::string& line, Outcome& out) {
    // Exceptions are off: text that is no JSON gives a discarded value, which is not an object and
    // is refused below.
    const auto json = nlohmann::json::parse(line, nullptr, false);
    // "wonAfterLost" is there only when it happened.
    const bool afterLoss = json.is_object() && json.contains("wonAfterLost");
    // The exact count refuses a line with an unknown extra field.
    if (!json.is_object() || json.size() != (afterLoss ? 5u : 4u)) return false;
    if (afterLoss && !json["wonAfterLost"].is_boolean()) return false;
    // The null default makes a missing key fail its type check instead of throwing.
    if (!json.value("won", nlohmann::json()).is_boolean() ||
        !json.value("lost", nlohmann::json()).is_boolean() ||
        !json.value("stars", nlohmann::json()).is_number_integer() ||
        !json.value("seconds", nlohmann::json()).is_number())
        return false;
    // `out` is written only once every field has passed, so a refused line leaves it as it was.
    out.won = json["won"].get<bool>();
    out.lost = json["lost"].get<bool>();
    out.stars = json["stars"].get<int>();
    out.seconds = json["seconds"].get<double>();
    out.wonAfterLost = afterLoss && json["wonAfterLost"].get<bool>();
    return true;
}

fs::path shippedLevels() {
    return engine::ContentPaths::bundled().levels();
}

fs::path fixtureLevels() {
    return fs::path(PINFISH_TEST_DATA) / "levels";
}

}  // namespace levels_test
