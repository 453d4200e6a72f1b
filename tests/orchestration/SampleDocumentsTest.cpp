#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RemoteTestSupport.h"
#include "engine/content/ContentPaths.h"
#include "platform/desktop/CurlHttpClient.h"
#include "state/LogText.h"

namespace {

using testing_support::RemoteConfigFixture;

class SampleDocumentsTest : public RemoteConfigFixture {
  protected:
    SampleDocumentsTest()
        : settings(game::RemoteConfigSettings::load(game::RemoteConfigSettings::bundledFile())),
          disk(fileOnly()) {
        useRemote({&disk, &net, dataDir, settings});
        host.ad = game::AdManagerSettings::fromSettings(settings);
        host.mediation = game::AllAdsHandlerSettings::fromSettings(settings);
    }
    // The app's client as the app sets it up: file: reaches only the bundled remote folder.
    static platform::CurlHttpClient::Options fileOnly() {
        platform::CurlHttpClient::Options o;
        o.fileRoot = engine::ContentPaths::bundled().root / "remote";
        o.offline = true;
        return o;
    }
    game::RemoteConfigSettings settings;
    platform::CurlHttpClient disk;
};

// The shipped documents are complete, name only files that ship, and give a newcomer house ads.
TEST_F(SampleDocumentsTest, ShippedDocumentsLoadFullyFromTheAssetFolder) {
    EXPECT_EQ(settings.gameCategory, game::GameCategory::Casual);
    EXPECT_EQ(settings.gameResolution, game::GameResolution::Portrait);
    start();
    // The client copies and checks the files on its own thread: frames run until it is done.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; (disk.pending() > 0 || i < 2) && std::chrono::steady_clock::now() < guard; ++i) {
        disk.poll();
        step();
        if (disk.pending() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(handler->IsXmlDataLoaded);
    EXPECT_FALSE(log.contains(game::LogText::xmlRequestError));
    EXPECT_FALSE(log.contains("not loaded"));
    EXPECT_FALSE(log.contains(game::LogText::videoDownloadError));
    EXPECT_FALSE(log.contains(game::LogText::xmlReadStopped));
    const auto& ad = host.ad;
    EXPECT_THAT(ad.RotationAdsList, ::testing::ElementsAre(1, 2, 5));  // the secondary network is off
    ASSERT_EQ(ad.MenuAdTextures.size(), 4u);  // own pick + three portrait pictures (one links to the game)
    for (auto& picture : ad.MenuAdTextures) EXPECT_TRUE(picture);
    ASSERT_EQ(ad.MgImgList.size(), 4u);
    for (auto& tile : ad.MgImgList) EXPECT_TRUE(tile);
    EXPECT_EQ(host.count("CreateMGList 4"), 1);
    EXPECT_EQ(ad.GameAdsVideoLinkList.size(), 2u);
    for (auto& url : ad.GameAdsVideoLinkList) EXPECT_TRUE(std::filesystem::exists(url.substr(7))) << url;
    EXPECT_THAT(ad.MiniGameAdsDownloadedIndexList, ::testing::ElementsAre(0));
    EXPECT_TRUE(cached("minihousead1.MP4"));
    EXPECT_FALSE(ad.MgLink.empty());
    EXPECT_FALSE(ad.ExitLink.empty());
}

}  // namespace
