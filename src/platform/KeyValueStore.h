#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// What a saved value holds. A read of the wrong kind returns the caller's default, as the saved
// data of the game has always behaved.
enum class ValueKind { Int = 0, Float = 1, String = 2 };

// One stored value; the alternative index matches ValueKind.
using StoredValue = std::variant<int, float, std::string>;

inline ValueKind kindOf(const StoredValue& value) {
    return static_cast<ValueKind>(value.index());
}
// "int", "float" or "string": the names used on disk and by the prefs tool.
const char* kindName(ValueKind kind);

struct StoredEntry {
    std::string key;
    StoredValue value;
    ValueKind kind() const { return kindOf(value); }
    bool operator==(const StoredEntry&) const = default;
};

// The persistent key-value store behind every saved key. A write is visible to the next read at
// once; implementations decide how and when it reaches disk (the desktop one before returning).
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    virtual int getInt(std::string_view key, int def = 0) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual float getFloat(std::string_view key, float def = 0.0f) const = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual std::string getString(std::string_view key, std::string_view def = {}) const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;

    // The writes between beginBatch and commitBatch reach the disk together or not at all, so a
    // crash never keeps half of them (a level's coins without the progress past it). Reads see
    // each write at once as always. Batches nest; the outermost commit writes. Stores without a
    // disk have nothing to do.
    virtual void beginBatch() {}
    virtual void commitBatch() {}

    // True when the latest write or delete outside a batch, or the latest outermost commit, reached
    // lasting storage; a store that keeps nothing after exit never does.
    virtual bool lastWriteKept() const { return false; }

    // Every stored key with its value, sorted by key.
    virtual std::vector<StoredEntry> keys() const = 0;
};

}  // namespace platform
