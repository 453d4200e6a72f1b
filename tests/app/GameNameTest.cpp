// The game's name, wherever a player reads it, is spelt one way: "Pinfish". The window title, every
// text of every shipped scene (pages, popups, ribbons, inactive ones too) and the player-facing
// texts of the settings and the bundled remote documents. Addresses and identifiers (com.pinfish...,
// pinfish.example.org) are not read by players and keep their lower case.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppOptions.h"
#include "Session.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/ui/Text.h"
#include "state/GameName.h"
#include "support/GameSceneFixture.h"
#include "support/SkipOutsideCi.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kName = game::kGameName;

fs::path assets() {
    return PINFISH_ASSET_DIR;
}

// Every way of writing the name in a text ("PIN FISH", "pinfish", "Pin-Fish" ...) that is not part
// of an address or an identifier, and is not the one spelling.
std::vector<std::string> misspelt(const std::string& text) {
    static const std::regex name(R"(pin[\s_-]*fish)", std::regex::icase);
    std::vector<std::string> wrong;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it) {
        const auto at = std::size_t(it->position());
        const auto end = at + std::size_t(it->length());
        auto part = [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '/' || c == '@';
        };
        const bool inAddress = (at > 0 && part(text[at - 1])) || (end < text.size() && part(text[end]));
        if (!inAddress && it->str() != kName) wrong.push_back(it->str());
    }
    return wrong;
}

TEST(GameNameSpelling, TheCheckFindsEveryOtherSpellingButLeavesAddressesAlone) {
    struct Case {
        std::string text;
        std::size_t wrong;
    };
    for (const Case& c : {Case{"Welcome to Pinfish!", 0}, Case{"PIN FISH", 1}, Case{"pinfish", 1},
                          Case{"PINFISH and Pin-Fish", 2}, Case{"com.pinfish.puzzle", 0},
                          Case{"https://pinfish.example.org/terms", 0}, Case{"@pinfishgame", 0},
                          Case{"CgkI7pinfishEAIQAA", 0}}) {
        EXPECT_EQ(misspelt(c.text).size(), c.wrong) << c.text;
    }
}

class GameNameInScenes : public testing_support::GameSceneFixture {};

TEST_F(GameNameInScenes, EveryTextOfEveryShippedSceneSpellsItPinfish) {
    const auto list = nlohmann::json::parse(std::ifstream(assets() / "scenes" / "scenes.json"));
    int texts = 0;
    for (const auto& scene : list.at("scenes")) {
        SCOPED_TRACE(scene.get<std::string>());
        loadScene(scene.get<std::string>());
        for (engine::GameObject* object : engine().world().objects())
            for (engine::Text* text : object->getComponents<engine::Text>()) {
                ++texts;
                for (const auto& wrong : misspelt(text->text))
                    ADD_FAILURE() << object->name() << " reads \"" << text->text << "\" (" << wrong << ")";
            }
    }
    EXPECT_GT(texts, 100) << "the scenes' texts were all looked at";
}

TEST(GameNameInFiles, TheSettingsAndTheRemoteDocumentsSpellItPinfish) {
    int files = 0;
    for (const fs::path& dir : {assets() / "settings", assets() / "remote"})
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (ext != ".json" && ext != ".xml") continue;
            ++files;
            std::stringstream all;
            all << std::ifstream(entry.path()).rdbuf();
            for (const auto& wrong : misspelt(all.str())) ADD_FAILURE() << entry.path() << ": " << wrong;
        }
    EXPECT_GT(files, 3);
}

TEST(GameNameInTheWindow, TheGameWindowIsTitledPinfish) {
    const fs::path dir = fs::temp_directory_path() / ("pinfish-name-" + std::to_string(::getpid()));
    app::AppOptions options;
    options.headless = true;
    options.offline = true;
    options.dataDir = dir.string();
    {
        app::Session session(options);
        if (!session.start()) SKIP_OUTSIDE_CI("no display for the game's window");
        ASSERT_NE(session.display().window(), nullptr);
        EXPECT_STREQ(SDL_GetWindowTitle(session.display().window()), kName);
    }
    fs::remove_all(dir);
}

}  // namespace
