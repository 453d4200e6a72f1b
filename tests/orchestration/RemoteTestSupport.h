/*
 * Runs the remote-configuration reader in a headless engine with its surroundings replaced: HTTP
 * answers are scripted, the network can be switched off, saved keys stay in memory and files go to
 * a folder of the test's own. The fixture installs these services and a host that records what the
 * reader tells it. A test registers answers, start() creates the reader and runs one frame, and
 * each poll then delivers answers and lets chained downloads move on; load() does all of this in
 * one call. Results are read from the host's fields and call list, the log and the data folder.
 */
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Services.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "orchestration/RemoteConfigHost.h"
#include "orchestration/RemoteServices.h"
#include "orchestration/XMLLoadHandler.h"
#include "platform/FakeHttpClient.h"
#include "platform/MemoryStore.h"
#include "platform/NetworkReachability.h"
#include "state/Prefs.h"
#include "support/EngineFixture.h"
#include "support/LogLines.h"

namespace testing_support {

// Reads in binary mode, so pictures and videos come back byte for byte. A file that cannot be
// opened gives an empty string, not an error.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::filesystem::path orchestrationData(const std::string& name) {
    return std::filesystem::path(PINFISH_TEST_DATA) / "orchestration" / name;
}

struct SwitchableReachability : platform::NetworkReachability {
    bool reachable = true;
    bool isReachable() const override { return reachable; }
};

// The orchestrator's side, recording every call the remote reader makes.
class RecordingHost : public game::RemoteConfigHost {
  public:
    // Both settings objects start from the same remote settings, so a test can tell a default left
    // alone from a value that was read. The network object is held by reference and must outlive
    // the host.
    explicit RecordingHost(const game::RemoteConfigSettings& settings, platform::NetworkReachability& net)
        : ad(game::AdManagerSettings::fromSettings(settings)),
          mediation(game::AllAdsHandlerSettings::fromSettings(settings)),
          net_(net) {}

    game::AdManagerSettings ad;
    game::AllAdsHandlerSettings mediation;
    game::GameResolution resolution = game::GameResolution::Portrait;
    bool welcomeShown = false;
    // Entries are in call order, each the method's name followed by its arguments. The plain
    // getters add nothing, so an empty list means that the reader told the host nothing.
    std::vector<std::string> calls;
    game::RemotePicturePtr menuAdImage;

    game::AdManagerSettings& adManager() override { return ad; }
    game::AllAdsHandlerSettings& allAdsHandler() override { return mediation; }
    game::GameResolution gameResolution() const override { return resolution; }
    bool isNetworkReachable() override { return net_.isReachable(); }
    void SetInitialAdIndex(bool got) override {
        calls.push_back(std::string("SetInitialAdIndex ") + (got ? "true" : "false"));
    }
    void OpenMenuScene(float wait, bool fromXml) override {
        // The wait is cut to whole seconds: 0.5 is recorded as 0. The suffix appears only when
        // fromXml is true.
        calls.push_back("OpenMenuScene " + std::to_string(int(wait)) + (fromXml ? " fromXml" : ""));
    }
    void SetCurrentMenuAdIndex() override { calls.push_back("SetCurrentMenuAdIndex"); }
    void setMenuAdImage(const game::RemotePicturePtr& picture) override {
        menuAdImage = picture;
        calls.push_back("setMenuAdImage");
    }
    bool isWelcomePageShown() const override { return welcomeShown; }
    void CreateMGList(int count) override { calls.push_back("CreateMGList " + std::to_string(count)); }
    void LoadDummyUrls() override { calls.push_back("LoadDummyUrls"); }
    int gameAdIndex = 0;
    int GameAdIndex() const override { return gameAdIndex; }
    void setCurrentGameAdIndex(int index) override {
        calls.push_back("setCurrentGameAdIndex " + std::to_string(index));
    }

    // Whole entries are compared, arguments included: "CreateMGList 3" does not count a call
    // recorded as "CreateMGList 4".
    int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

  private:
    platform::NetworkReachability& net_;
};

// A remote-configuration object in a headless engine with a scripted HTTP client, a switchable
// network, a memory store for the saved keys and a fresh data folder.
class RemoteConfigFixture : public EngineFixture {
  protected:
    // Both addresses begin with the documentHost set in testSettings(); change them together, or
    // the scripted answers no longer match what the reader asks for.
    static constexpr const char* kCommonUrl = "https://cdn.test/cfg/ads2018/allcomman.xml";
    static constexpr const char* kMenuUrl = "https://cdn.test/cfg/ads2018/Casual.xml";

    static game::RemoteConfigSettings testSettings() {
        game::RemoteConfigSettings s;
        s.documentHost = "https://cdn.test/cfg";
        s.packageIdentifier = "com.pinfish.puzzle";
        s.shareUrl = "https://share.default/pinfish";
        s.fbInterstitialId = "default-inter";
        s.fbRewardedId = "default-reward";
        return s;
    }

    RemoteConfigFixture() : host(testSettings(), net) {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for the tests within one process.
        dataDir = std::filesystem::temp_directory_path() /
                  ("pinfish-remote-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder left by an earlier run that was cut short may have
        // this very name.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        useRemote({&http, &net, dataDir, testSettings()});
        game::RemoteConfigHost::setInstance(&host);
    }

    // The base class goes first, while the host and the services are still installed for anything
    // that runs during its teardown. The error code keeps a failed removal of the folder from
    // throwing.
    void TearDown() override {
        EngineFixture::TearDown();
        game::RemoteConfigHost::clearInstance(&host);
        services.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // The memory store and these services for the remote reader, in place of the fixture's.
    void useRemote(game::RemoteServices remote) {
        // The installed set is taken down before its replacement is made, so the two never
        // overlap.
        services.reset();
        services.emplace(app::Services{.store = &store, .remote = std::move(remote)});
    }

    // Creates the object and runs its first frame, which starts both fetches.
    game::XMLLoadHandler& start() {
        // The world owns the object and handler only points to it. A second call adds another
        // reader and moves handler to that one, which is how tests play a later launch.
        engine::GameObject* object = world().createObject("XMLLoadHandler");
        handler = object->addComponent<game::XMLLoadHandler>();
        step();
        return *handler;
    }
    // The network's answers arrive over a few frames (chained downloads wait for the next poll).
    void pump(int polls = 8) {
        for (int i = 0; i < polls; ++i) http.poll();
    }
    void serveCommon(const std::string& xml) { http.respond(kCommonUrl, 200, xml, "text/xml"); }
    void serveMenu(const std::string& xml) { http.respond(kMenuUrl, 200, xml, "text/xml"); }
    // Starts with these documents and lets every download finish.
    game::XMLLoadHandler& load(const std::string& common, const std::string& menu = {}) {
        // An empty text registers no answer for that document. Answers have to be in place before
        // start(), whose first frame sends the requests.
        if (!common.empty()) serveCommon(common);
        if (!menu.empty()) serveMenu(menu);
        start();
        pump();
        return *handler;
    }

    // The fallback text lets a test tell a key that was never saved from one saved as an empty
    // string.
    std::string saved(const std::string& key) { return game::Prefs::getString(key, "<none>"); }
    bool cached(const std::string& name) { return std::filesystem::exists(dataDir / name); }
    void writeCached(const std::string& name, const std::string& bytes) {
        std::ofstream(dataDir / name, std::ios::binary) << bytes;
    }

    LogLines log;
    platform::FakeHttpClient http;
    SwitchableReachability net;
    platform::MemoryStore store;
    std::filesystem::path dataDir;
    // The services hold pointers to http, net and store, so they are declared after them and
    // destroyed before them.
    std::optional<app::InstalledServices> services;
    // Its constructor takes net by reference, so it too has to stay below net in this list.
    RecordingHost host;
    game::XMLLoadHandler* handler = nullptr;
};

}  // namespace testing_support
