// The committed screenshots (docs/screenshots, taken by tools/make-screenshots): every one its
// index lists is there, phone-sized at most, and shows a drawn screen rather than a blank one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "support/Picture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Picture;

fs::path screenshots() {
    return fs::path(PINFISH_TEST_DATA).parent_path().parent_path() / "docs" / "screenshots";
}

// The files of the index's table rows: | `name.png` | what |
std::set<std::string> indexed() {
    std::set<std::string> files;
    std::ifstream in(screenshots() / "index.md");
    std::string line;
    while (std::getline(in, line)) {
        const auto open = line.find("| `");
        const auto close = line.find("` |");
        if (open == 0 && close != std::string::npos) files.insert(line.substr(3, close - 3));
    }
    return files;
}

// Share of the picture's most common colour, and how many colours it has on a 4-pixel grid.
std::pair<double, std::size_t> colourSpread(const Picture& p) {
    std::map<std::uint32_t, std::size_t> counts;
    std::size_t samples = 0;
    for (int y = 0; y < p.h; y += 4)
        for (int x = 0; x < p.w; x += 4, ++samples) ++counts[p.at(x, y)];
    std::size_t most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    return {samples ? double(most) / double(samples) : 1.0, counts.size()};
}

TEST(Screenshots, EveryListedOneIsThereSmallAndNotBlank) {
    const auto files = indexed();
    for (const char* needed :
         {"level-01.png", "level-06.png", "level-10.png", "level-16.png", "level-20.png", "level-21.png",
          "level-30.png", "level-36.png", "level-40.png", "level-complete.png", "menu-page-0.png",
          "maingame_new-page-0.png", "popup-welcome.png"})
        EXPECT_TRUE(files.count(needed)) << needed << " is not in docs/screenshots/index.md";

    for (const auto& name : files) {
        SCOPED_TRACE(name);
        const Picture picture = Picture::load(screenshots() / name);
        ASSERT_FALSE(picture.empty()) << "missing or not a picture";
        EXPECT_LE(picture.w, 540);
        EXPECT_LE(picture.h, 960);
        EXPECT_GT(picture.h, picture.w) << "portrait";
        const auto [dominant, colours] = colourSpread(picture);
        EXPECT_LT(dominant, 0.9) << "one colour covers the screen";
        EXPECT_GE(colours, 8u) << "hardly anything drawn";
    }

    // Nothing in the folder that the index does not describe.
    for (const auto& entry : fs::directory_iterator(screenshots())) {
        const bool listed = files.count(entry.path().filename().string()) > 0;
        if (entry.path().extension() == ".png") {
            EXPECT_TRUE(listed) << entry.path() << " is not in the index";
        }
    }
}

}  // namespace
