/*
 * Turns the details of a content error into one line of text and hands it to std::runtime_error as
 * what().
 */
#include "engine/content/ContentError.h"

namespace engine {

std::string ContentError::text() const {
    std::string out = file.empty() ? std::string("<content>") : file;
    out += ": ";
    if (!objectName.empty() || objectId != 0) {
        out += "object \"" + objectName + "\"";
        if (objectId != 0) out += " (id " + std::to_string(objectId) + ")";
        out += ", ";
    }
    if (!field.empty()) out += "field \"" + field + "\": ";
    out += message;
    return out;
}

// The base is built first, so text() reads error before it is moved.
ContentException::ContentException(ContentError error)
    : std::runtime_error(error.text()), error_(std::move(error)) {}

}  // namespace engine
