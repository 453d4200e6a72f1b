#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyValueStore.h"
#include "state/SavedKey.h"

namespace app {
class InstalledServices;
}  // namespace app

namespace game {

// The game's access to saved keys: the current store plus the stored forms the game uses (flags,
// text flags, presence marks, boolean arrays). Every write goes to the store at once.
class Prefs {
  public:
    // The store app::InstalledServices put in place. Without one a process-local memory store
    // answers, so a missing store never crashes the game.
    static platform::KeyValueStore& store();

    // While one lives, the writes go to the disk together at its end (or none of them, in a
    // crash): for saved keys that must never be seen apart.
    class Batch {
      public:
        Batch() : store_(store()) { store_.beginBatch(); }
        ~Batch() { store_.commitBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        platform::KeyValueStore& store_;
    };

    static int getInt(std::string_view key, int def = 0);
    static void setInt(std::string_view key, int value);
    static float getFloat(std::string_view key, float def = 0.0f);
    static void setFloat(std::string_view key, float value);
    static std::string getString(std::string_view key, std::string_view def = {});
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);

    // Integer 1 / 0. True only for a stored 1; a missing key (or one of another kind) gives def.
    static bool getFlag(std::string_view key, bool def);
    static void setFlag(std::string_view key, bool value);
    // The texts "true" / "false". True only for a stored "true"; missing gives def.
    static bool getTextFlag(std::string_view key, bool def);
    static void setTextFlag(std::string_view key, bool value);
    static constexpr std::string_view kTextTrue = "true";
    static constexpr std::string_view kTextFalse = "false";
    // Marks a one-time key: only its existence is tested later.
    static void setPresence(std::string_view key);

    // Stored as a string of '0' / '1', one character per entry. Always returns count entries:
    // false where the key is absent, the stored text is shorter, or a character is not '0' / '1'
    // (from that character on).
    static std::vector<bool> getBoolArray(std::string_view key, std::size_t count);
    static void setBoolArray(std::string_view key, const std::vector<bool>& values);

    // Typed keys (see SavedKeys.h).
    template <class N>
    static int get(const IntKey<N>& key) {
        return getInt(key.name, key.def);
    }
    template <class N>
    static int get(const IntKey<N>& key, int def) {
        return getInt(key.name, def);
    }
    template <class N>
    static void set(const IntKey<N>& key, int value) {
        setInt(key.name, value);
    }
    template <class N>
    static bool get(const FlagKey<N>& key) {
        return getFlag(key.name, key.def);
    }
    template <class N>
    static void set(const FlagKey<N>& key, bool value) {
        setFlag(key.name, value);
    }
    template <class N>
    static bool get(const TextFlagKey<N>& key) {
        return getTextFlag(key.name, key.def);
    }
    template <class N>
    static void set(const TextFlagKey<N>& key, bool value) {
        setTextFlag(key.name, value);
    }
    template <class N>
    static std::string get(const StringKey<N>& key) {
        return getString(key.name, key.def);
    }
    template <class N>
    static void set(const StringKey<N>& key, std::string_view value) {
        setString(key.name, value);
    }
    template <class N>
    static void set(const PresenceKey<N>& key) {
        setPresence(key.name);
    }
    template <class N>
    static std::vector<bool> get(const BoolArrayKey<N>& key, std::size_t count) {
        return getBoolArray(key.name, count);
    }
    template <class N>
    static void set(const BoolArrayKey<N>& key, const std::vector<bool>& values) {
        setBoolArray(key.name, values);
    }
    // Any key form.
    template <class Key>
    static bool has(const Key& key) {
        return hasKey(key.name);
    }
    template <class Key>
    static void erase(const Key& key) {
        deleteKey(key.name);
    }

  private:
    friend class app::InstalledServices;
    static void setStore(platform::KeyValueStore* store);
};

}  // namespace game
