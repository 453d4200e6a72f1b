#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyValueStore.h"

namespace app {

// The saved store with every write reported on a file descriptor (the --log-saves flag): a line
// "save KEY KIND VALUE" before the write and "saved KEY" once the store has returned with the write
// in the file ("delete KEY" / "deleted KEY" alike); "refused KEY" when the store kept it for this
// run only. A batch is "batch", its writes' "save" lines, then "saved-batch" once the whole batch
// is committed (or "refused-batch"). A harness that kills the game compares the lines with what
// reopens.
// Lines go out with one write(2) each, so a kill never leaves half of one in the pipe.
class SaveLog : public platform::KeyValueStore {
  public:
    SaveLog(platform::KeyValueStore& store, int fd) : store_(store), fd_(fd) {}

    int getInt(std::string_view key, int def = 0) const override { return store_.getInt(key, def); }
    void setInt(std::string_view key, int value) override;
    float getFloat(std::string_view key, float def = 0.0f) const override {
        return store_.getFloat(key, def);
    }
    void setFloat(std::string_view key, float value) override;
    std::string getString(std::string_view key, std::string_view def = {}) const override {
        return store_.getString(key, def);
    }
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override { return store_.hasKey(key); }
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    std::vector<platform::StoredEntry> keys() const override { return store_.keys(); }
    void beginBatch() override;
    void commitBatch() override;
    bool lastWriteKept() const override { return store_.lastWriteKept(); }

    // "save KEY int 5" and the like; text values are escaped so a line stays one line.
    static std::string describe(std::string_view key, const platform::StoredValue& value);

  private:
    void line(const std::string& text) const;
    void acknowledge(const std::string& done, const std::string& refused) const;

    platform::KeyValueStore& store_;
    int fd_;
    int batchDepth_ = 0;
};

}  // namespace app
