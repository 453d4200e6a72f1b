#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// A JSON document the desktop services keep in the data folder. A file that cannot be read as
// the expected shape is set aside as NAME.bad (so the next save does not overwrite it) and the
// caller starts from its defaults; saves go through a temporary file, so a crash mid-write leaves
// the previous document.
class JsonDataFile {
  public:
    explicit JsonDataFile(std::filesystem::path path) : path_(std::move(path)) {}

    enum class Read { Missing, Ok, Bad };
    // Ok: `out` holds the document. Bad: `error` says why, the file was set aside and logged.
    Read read(nlohmann::json& out, std::string& error) const;
    // Sets a bad document aside with the caller's reason (a valid JSON file of the wrong shape).
    void setAside(const std::string& why) const;
    // False, logged, when the file cannot be written.
    bool write(const nlohmann::json& doc, std::string& error) const;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace platform
