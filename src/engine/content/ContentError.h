#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

// What went wrong in a content file, and where: the file, the object (name and id within the file)
// and the field. A loader that reports one has changed nothing in the world.
struct ContentError {
    std::string file;
    std::string objectName;
    std::int64_t objectId = 0;  // 0 when the error is not about one object
    std::string field;
    std::string message;

    // One line: `FILE: object "NAME" (id N), field "F": MESSAGE`, leaving out the parts not known.
    std::string text() const;
};

// Carries a ContentError out of the readers; caught at every loader's boundary.
class ContentException : public std::runtime_error {
  public:
    explicit ContentException(ContentError error);
    const ContentError& error() const { return error_; }

  private:
    ContentError error_;
};

}  // namespace engine
