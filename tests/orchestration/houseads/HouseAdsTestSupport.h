#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Services.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "orchestration/GameAdController.h"
#include "orchestration/VideoController.h"
#include "platform/FakeLinkOpener.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/AdManagerTestSupport.h"
#include "support/LaunchStatics.h"
#include "support/ScratchFolder.h"

namespace houseads_test {

inline std::filesystem::path sampleVideo(int k) {
    return engine::ContentPaths::bundled().root / "remote" / "videos" /
           ("housead" + std::to_string(k) + ".mp4");
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A data folder of the test's own for the remote documents' cache (the house videos and pictures),
// on the services for as long as it lives and removed after. As a fixture member it is in place
// before the fixture's SetUp starts the game.
class HouseAdCache {
  public:
    explicit HouseAdCache(const std::string& kind) : folder_("houseads-" + kind) {}

    const std::filesystem::path& folder() const { return folder_.path(); }

  private:
    testing_support::ScratchFolder folder_;
    app::InstalledServices services_{[this](app::Services& s) { s.remote = {.dataFolder = folder()}; }};
};

// The orchestrator of AdManagerFixture (fake mediation, fake network) plus a data folder of its own,
// a link opener, and the full-screen house-ad overlay built in code: the overlay object with the
// video controller and its GameAdController, the close button and its ring as children.
class HouseAdsFixture : public adm_test::AdManagerFixture {
  protected:
    void SetUp() override {
        AdManagerFixture::SetUp();
        houseAds.emplace([this](app::Services& s) { s.linkOpener = &links; });
    }
    void TearDown() override {
        AdManagerFixture::TearDown();
        testing_support::resetLaunchStatics();
        houseAds.reset();
    }

    // The orchestrator (started) with `videos` house videos listed and their saved cache names.
    void withHouseVideos(int videos) {
        make();
        for (int k = 1; k <= videos; ++k) {
            manager->settings.GameAdsVideoLinkList.push_back("https://cdn.test/house" + std::to_string(k) +
                                                             ".mp4");
            manager->settings.GameAdsLinkToList.push_back("https://store.test/game" + std::to_string(k));
            game::Prefs::set(game::SavedKeys::gameVideoFileName(k), "house" + std::to_string(k) + ".MP4");
        }
        step();
    }
    std::filesystem::path cacheFile(int k) const { return dataDir / ("house" + std::to_string(k) + ".MP4"); }
    void cacheSample(int k) { std::filesystem::copy_file(sampleVideo(1 + (k - 1) % 2), cacheFile(k)); }

    // The network's answers arrive (the app polls once a frame), then a frame runs.
    void deliver() {
        http.poll();
        step();
    }

    void buildOverlay() {
        world().beginBatch();
        overlay = world().createObject("GameAdPage");
        video = overlay->addComponent<game::VideoController>();
        ad = overlay->addComponent<game::GameAdController>();
        engine::GameObject* ring = world().createObject("CloseRing");
        ring->setParent(overlay);
        fill = ring->addComponent<engine::Image>();
        fill->fillMethod = engine::FillMethod::Radial360;
        engine::GameObject* close = world().createObject("CloseBtn");
        close->setParent(overlay);
        closeBtn = close->addComponent<engine::Button>();
        ad->CloseFillImg.reset(fill);
        ad->CloseBtn.reset(closeBtn);
        world().endBatch();
        step();
    }

    HouseAdCache cache{"unit"};
    const std::filesystem::path& dataDir = cache.folder();
    platform::FakeLinkOpener links;
    std::optional<app::InstalledServices> houseAds;
    engine::GameObject* overlay = nullptr;
    game::VideoController* video = nullptr;
    game::GameAdController* ad = nullptr;
    engine::Image* fill = nullptr;
    engine::Button* closeBtn = nullptr;
};

}  // namespace houseads_test
