#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace game {

// House-ad files kept in the data folder. Names come from remote documents, which are untrusted:
// a name is used only when it stays a plain file name inside the folder.
class RemoteFileCache {
  public:
    static constexpr std::size_t kMaxNameLength = 128;

    explicit RemoteFileCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Not empty, at most kMaxNameLength bytes, no "/" or "\\", no "..", no control characters, not
    // starting with "." (no hidden files, never "." itself) and no ":" (drive letters, streams).
    static bool isSafeName(std::string_view name);
    // Why isSafeName refuses, for the log ("" when it is safe).
    static std::string whyUnsafe(std::string_view name);

    const std::filesystem::path& folder() const { return folder_; }
    // folder/name; call only with a safe name.
    std::filesystem::path pathOf(std::string_view name) const;
    bool exists(std::string_view name) const;
    // Deletes the file when it is there; false only when it is there and could not be deleted.
    bool remove(std::string_view name) const;
    // Writes to a temporary file beside it, then renames it into place, so a reader sees either the
    // old file or the whole new one. On failure the old file is untouched; error says why.
    bool store(std::string_view name, std::string_view bytes, std::string& error) const;
    // store() for a downloaded video: the written bytes must be a video the player opens
    // (engine::VideoFileProbe) before they take the name. An error page sent with status 200, a
    // cut-off body or a file of another kind is deleted and never cached; error says why.
    bool storeVideo(std::string_view name, std::string_view bytes, std::string& error) const;
    // storeVideo()'s check of a written file, as an HttpClient::FileCheck: "" when the player opens
    // it, else why not. It opens the file with the video decoder, so it runs on the download's thread.
    static std::string videoCheck(const std::string& file);

  private:
    // Writes the temporary file, runs check on it (an empty answer accepts), then renames it.
    bool storeChecked(std::string_view name, std::string_view bytes, std::string& error,
                      std::string (*check)(const std::filesystem::path&)) const;

    std::filesystem::path folder_;
};

}  // namespace game
