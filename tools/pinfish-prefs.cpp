// Prints every saved key of a data folder as one JSON object:
//   pinfish-prefs --data-dir DIR
//   {"challangesDone": {"kind": "int", "value": 3}, ...}
// Reads only: a folder without a store stays without one.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/desktop/SqliteStore.h"

namespace {

int usage() {
    std::cerr << "usage: pinfish-prefs --data-dir DIR\n"
                 "Prints every saved key of DIR/"
              << platform::SqliteStore::kFileName << " as JSON.\n";
    return 2;
}

// The shortest text that reads back as the same float, so 0.1f prints as 0.1.
double shortestDouble(float value) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value);
    double out = 0.0;
    std::from_chars(text, result.ptr, out);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--data-dir" && i + 1 < argc && dir.empty()) {
            dir = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            std::cerr << "pinfish-prefs: unexpected argument '" << arg << "'\n";
            return usage();
        }
    }
    if (dir.empty()) return usage();

    engine::Log::setLevel(engine::LogLevel::Error);
    std::string error;
    auto store = platform::SqliteStore::openReadOnly(
        std::filesystem::path(dir) / platform::SqliteStore::kFileName, error);
    if (!store) {
        std::cerr << "pinfish-prefs: " << error << "\n";
        return 1;
    }

    nlohmann::json out = nlohmann::json::object();
    for (const platform::StoredEntry& entry : store->keys()) {
        nlohmann::json value;
        if (const int* i = std::get_if<int>(&entry.value)) {
            value = *i;
        } else if (const float* f = std::get_if<float>(&entry.value)) {
            value = shortestDouble(*f);  // NaN and infinities print as null
        } else {
            value = std::get<std::string>(entry.value);
        }
        out[entry.key] = {{"kind", platform::kindName(entry.kind())}, {"value", value}};
    }
    // Saved strings are not guaranteed UTF-8: replace what is not, rather than fail.
    std::cout << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}
