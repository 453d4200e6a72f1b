#pragma once
#include <string>
#include <string_view>

namespace game {

// Text going into addresses.
struct UrlText {
    // Percent-encodes everything but the unreserved characters (letters, digits, "-._~"), so a value
    // can never add a parameter, a quote or a path to the address it is put in.
    static std::string escape(std::string_view value);
    // An address named in a document, taken relative to the document's own address when it has no
    // scheme ("videos/a.mp4", "../pictures/b.png", "/x.png"); absolute ones are returned unchanged.
    static std::string resolve(std::string_view base, std::string_view reference);
};

}  // namespace game
