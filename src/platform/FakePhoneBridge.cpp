/*
 * Writes each call into calls as text, the method's name with its arguments in brackets, so a test
 * can check what the game asked for and in what order. Apart from that record the calls have no
 * effect, and the two share methods answer with shareSucceeds.
 */
#include "platform/FakePhoneBridge.h"

#include <algorithm>

namespace platform {

// Matches the whole recorded text, arguments included: after shareIt("hi"), count("shareIt(hi)")
// is 1 but count("shareIt") is 0.
int FakePhoneBridge::count(const std::string& call) const {
    return int(std::count(calls.begin(), calls.end(), call));
}

void FakePhoneBridge::SetToastObj() {
    calls.push_back("SetToastObj()");
}

void FakePhoneBridge::LoadDummyExitView(const std::string& exitLink) {
    calls.push_back("LoadDummyExitView(" + exitLink + ")");
}

void FakePhoneBridge::LoadDummyMoreGamesView(const std::string& mgLink) {
    calls.push_back("LoadDummyMoreGamesView(" + mgLink + ")");
}

void FakePhoneBridge::ShowToastMessage(const std::string& text) {
    calls.push_back("ShowToastMessage(" + text + ")");
}

void FakePhoneBridge::showMoreGamesView(const std::string& mgLink, const std::string& appId) {
    calls.push_back("showMoreGamesView(" + mgLink + ", " + appId + ")");
}

void FakePhoneBridge::showExitView(const std::string& exitLink, const std::string& appId) {
    calls.push_back("showExitView(" + exitLink + ", " + appId + ")");
}

void FakePhoneBridge::hideWebView() {
    calls.push_back("hideWebView()");
}

void FakePhoneBridge::leaveGame() {
    calls.push_back("leaveGame()");
}

// Recorded before answering, so a share set to fail still counts as a call.
bool FakePhoneBridge::share(const std::string& text, const std::string& link) {
    calls.push_back("share(" + text + ", " + link + ")");
    return shareSucceeds;
}

bool FakePhoneBridge::shareIt(const std::string& text) {
    calls.push_back("shareIt(" + text + ")");
    return shareSucceeds;
}

}  // namespace platform
