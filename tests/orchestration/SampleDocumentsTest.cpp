#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orchestration/RemoteTestSupport.h"

namespace {

using testing_support::readFile;
using testing_support::RemoteConfigFixture;

// Answers file:// addresses from disk on the next poll, as the real client does for the bundled
// sample documents; anything else fails.
class DiskHttpClient : public platform::HttpClient {
  public:
    RequestId get(const std::string& url, platform::HttpKind, Callback done) override {
        queue_.push_back({++next_, url, std::move(done)});
        asked.push_back(url);
        return next_;
    }
    void cancel(RequestId id) override {
        std::erase_if(queue_, [id](const Item& i) { return i.id == id; });
    }
    void poll() override {
        auto due = std::move(queue_);
        queue_.clear();
        for (auto& item : due) {
            platform::HttpResponse r;
            constexpr std::string_view kFile = "file://";
            const std::filesystem::path path = item.url.substr(std::min(item.url.size(), kFile.size()));
            if (item.url.rfind(kFile, 0) == 0 && std::filesystem::is_regular_file(path)) {
                r.ok = true;
                r.status = 200;
                r.body = readFile(path);
            } else {
                r.error = "no such file " + item.url;
            }
            item.done(r);
        }
    }
    std::size_t pending() const override { return queue_.size(); }
    std::vector<std::string> asked;

  private:
    struct Item {
        RequestId id;
        std::string url;
        Callback done;
    };
    std::vector<Item> queue_;
    RequestId next_ = 0;
};

class SampleDocumentsTest : public RemoteConfigFixture {
  protected:
    SampleDocumentsTest()
        : settings(game::RemoteConfigSettings::load(game::RemoteConfigSettings::bundledFile())) {
        game::RemoteServices::set({&disk, &net, dataDir, settings});
        host.ad = game::AdManagerSettings::fromSettings(settings);
        host.mediation = game::AllAdsHandlerSettings::fromSettings(settings);
    }
    game::RemoteConfigSettings settings;
    DiskHttpClient disk;
};

// The shipped documents are complete, name only files that ship, and give a newcomer house ads.
TEST_F(SampleDocumentsTest, ShippedDocumentsLoadFullyFromTheAssetFolder) {
    EXPECT_EQ(settings.gameCategory, game::GameCategory::Casual);
    EXPECT_EQ(settings.gameResolution, game::GameResolution::Portrait);
    start();
    for (int i = 0; i < 20; ++i) disk.poll();
    EXPECT_TRUE(handler->IsXmlDataLoaded);
    EXPECT_FALSE(log.contains("no such file"));
    EXPECT_FALSE(log.contains("the read stops here"));
    const auto& ad = host.ad;
    EXPECT_THAT(ad.RotationAdsList, ::testing::ElementsAre(1, 2, 5));  // the secondary network is off
    ASSERT_EQ(ad.MenuAdTextures.size(), 4u);  // own pick + three portrait pictures (one links to the game)
    for (auto& picture : ad.MenuAdTextures) EXPECT_TRUE(picture);
    ASSERT_EQ(ad.MgImgList.size(), 4u);
    for (auto& tile : ad.MgImgList) EXPECT_TRUE(tile);
    EXPECT_EQ(host.count("CreateMGList 4"), 1);
    EXPECT_EQ(ad.GameAdsVidoLinkList.size(), 2u);
    for (auto& url : ad.GameAdsVidoLinkList) EXPECT_TRUE(std::filesystem::exists(url.substr(7))) << url;
    EXPECT_THAT(ad.MiniGameAdsDownloadedIndexList, ::testing::ElementsAre(0));
    EXPECT_TRUE(cached("minihousead1.MP4"));
    EXPECT_FALSE(ad.MgLink.empty());
    EXPECT_FALSE(ad.ExitLink.empty());
}

}  // namespace
