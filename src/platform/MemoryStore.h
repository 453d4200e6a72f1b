#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/KeyValueStore.h"

namespace platform {

// A store that lives only as long as the process: the test fake, the read cache of the file store
// and the fallback when no file store can be opened.
class MemoryStore : public KeyValueStore {
  public:
    int getInt(std::string_view key, int def = 0) const override;
    void setInt(std::string_view key, int value) override;
    float getFloat(std::string_view key, float def = 0.0f) const override;
    void setFloat(std::string_view key, float value) override;
    std::string getString(std::string_view key, std::string_view def = {}) const override;
    void setString(std::string_view key, std::string_view value) override;

    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    std::vector<StoredEntry> keys() const override;

    void set(std::string_view key, StoredValue value);
    // Null when the key is absent.
    const StoredValue* find(std::string_view key) const;
    std::size_t size() const { return values_.size(); }

  private:
    // Lets lookups take a string_view without building a std::string per read.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, StoredValue, Hash, std::equal_to<>> values_;
};

}  // namespace platform
