#pragma once
#include <string>
#include <vector>

#include "platform/PhoneBridge.h"

namespace platform {

// Records the bridge calls as "Name(arg, arg)" texts, for tests; messages from the activity are
// sent with listener()->OpenLink(...) etc.
class FakePhoneBridge : public PhoneBridge {
  public:
    std::vector<std::string> calls;
    bool shareSucceeds = true;

    int count(const std::string& call) const;
    void clear() { calls.clear(); }

    void SetToastObj() override;
    void LoadDummyExitView(const std::string& exitLink) override;
    void LoadDummyMoreGamesView(const std::string& mgLink) override;
    void ShowToastMessage(const std::string& text) override;
    void showMoreGamesView(const std::string& mgLink, const std::string& appId) override;
    void showExitView(const std::string& exitLink, const std::string& appId) override;
    void hideWebView() override;
    void leaveGame() override;
    bool share(const std::string& text, const std::string& link) override;
    bool shareIt(const std::string& text) override;
};

}  // namespace platform
