/*
 * Forwards reads and writes of saved keys to the current store, and builds the flag, text-flag,
 * presence and boolean-array forms on the integer and string calls. The store is looked up on each
 * call, so setStore takes effect at the next access, and nothing is carried over from the previous
 * store.
 */
#include "state/Prefs.h"

#include "engine/core/Log.h"
#include "platform/MemoryStore.h"

namespace game {

namespace {

// Not owned: the store must outlive its use here, or be replaced through setStore before it goes.
platform::KeyValueStore* current = nullptr;

// Created on first use and kept for the rest of the process, so keys written here are found again
// whenever no store is set.
platform::KeyValueStore& fallback() {
    static platform::MemoryStore store;
    static bool warned = false;
    if (!warned) {
        engine::logWarning("Saved keys used before a store was set; keeping them in memory");
        warned = true;
    }
    return store;
}

}  // namespace

void Prefs::setStore(platform::KeyValueStore* store) {
    current = store;
}

platform::KeyValueStore& Prefs::store() {
    return current ? *current : fallback();
}

int Prefs::getInt(std::string_view key, int def) {
    return store().getInt(key, def);
}
void Prefs::setInt(std::string_view key, int value) {
    store().setInt(key, value);
}
float Prefs::getFloat(std::string_view key, float def) {
    return store().getFloat(key, def);
}
void Prefs::setFloat(std::string_view key, float value) {
    store().setFloat(key, value);
}
std::string Prefs::getString(std::string_view key, std::string_view def) {
    return store().getString(key, def);
}
void Prefs::setString(std::string_view key, std::string_view value) {
    store().setString(key, value);
}
bool Prefs::hasKey(std::string_view key) {
    return store().hasKey(key);
}
void Prefs::deleteKey(std::string_view key) {
    store().deleteKey(key);
}

bool Prefs::getFlag(std::string_view key, bool def) {
    // A stored 2 reads false even when def is true.
    return getInt(key, def ? 1 : 0) == 1;
}
void Prefs::setFlag(std::string_view key, bool value) {
    setInt(key, value ? 1 : 0);
}

bool Prefs::getTextFlag(std::string_view key, bool def) {
    return getString(key, def ? kTextTrue : kTextFalse) == kTextTrue;
}
void Prefs::setTextFlag(std::string_view key, bool value) {
    setString(key, value ? kTextTrue : kTextFalse);
}

void Prefs::setPresence(std::string_view key) {
    setInt(key, 1);
}

std::vector<bool> Prefs::getBoolArray(std::string_view key, std::size_t count) {
    std::vector<bool> values(count, false);
    if (!hasKey(key)) return values;
    std::string stored = getString(key);
    // The shorter length ends the loop: count 4 with "101" stored gives true, false, true, false.
    for (std::size_t i = 0; i < count && i < stored.size(); ++i) {
        if (stored[i] != '0' && stored[i] != '1') {
            engine::logWarning("Saved key '", key, "' holds an unreadable entry at ", i,
                               "; reading the rest as false");
            // Entries before the bad character keep their values: "1x1" gives true, false, false.
            break;
        }
        values[i] = stored[i] == '1';
    }
    return values;
}

void Prefs::setBoolArray(std::string_view key, const std::vector<bool>& values) {
    std::string text;
    text.reserve(values.size());
    for (bool value : values) text.push_back(value ? '1' : '0');
    setString(key, text);
}

}  // namespace game
