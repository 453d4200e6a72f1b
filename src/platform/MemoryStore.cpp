/*
 * Keeps typed values in a hash map. The typed getters go through find() and the typed setters
 * through set(), so the rules for missing keys, wrong kinds and overwriting each live in one
 * place.
 */
#include "platform/MemoryStore.h"

#include <algorithm>

namespace platform {

const StoredValue* MemoryStore::find(std::string_view key) const {
    auto it = values_.find(key);
    // The pointer stays valid while other keys are added, but not once this key is deleted.
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryStore::set(std::string_view key, StoredValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Replaces the kind as well as the value; a std::string key is built only for a new entry.
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

int MemoryStore::getInt(std::string_view key, int def) const {
    const StoredValue* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
}

void MemoryStore::setInt(std::string_view key, int value) {
    set(key, value);
}

float MemoryStore::getFloat(std::string_view key, float def) const {
    const StoredValue* v = find(key);
    // No conversion between kinds: a stored int 3 read as a float gives def.
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

void MemoryStore::setFloat(std::string_view key, float value) {
    set(key, value);
}

std::string MemoryStore::getString(std::string_view key, std::string_view def) const {
    const StoredValue* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(def);
}

void MemoryStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

bool MemoryStore::hasKey(std::string_view key) const {
    // True for a value of whatever kind, even where a typed getter would return its default.
    return find(key) != nullptr;
}

void MemoryStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryStore::deleteAll() {
    values_.clear();
}

std::vector<StoredEntry> MemoryStore::keys() const {
    std::vector<StoredEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, value});
    // The hash map has no useful order, so the sorted result is made here.
    std::sort(out.begin(), out.end(),
              [](const StoredEntry& a, const StoredEntry& b) { return a.key < b.key; });
    return out;
}

}  // namespace platform
