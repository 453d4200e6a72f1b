#pragma once
#include <string>

namespace platform {

// Opens a link outside the game (the browser, the phone's store app). Only web links are opened;
// anything else is refused, so a remote document cannot make the game run a program.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;

    // False when the link is refused or could not be handed on.
    virtual bool open(const std::string& url) = 0;
};

// True for "http://..." and "https://..." links (scheme case-insensitive) without control characters.
bool isWebLink(const std::string& url);

}  // namespace platform
