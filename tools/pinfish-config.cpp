// Reads a common document and a menu-ad document from files, with the game's own remote settings,
// and prints every setting they fill as one JSON object. Nothing is fetched or downloaded; the saved
// keys live in memory and the cache folder is a temporary one, removed at the end. Logs go to stderr.
//
//   pinfish-config COMMON.xml MENU.xml
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Services.h"
#include "engine/core/Log.h"
#include "orchestration/RemoteSettingsJson.h"
#include "orchestration/XMLLoadHandler.h"
#include "platform/MemoryStore.h"

namespace {

bool readWhole(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

std::string fileUrl(const std::filesystem::path& file) {
    return "file://" + std::filesystem::absolute(file).lexically_normal().generic_string();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pinfish-config COMMON.xml MENU.xml\n";
        return 2;
    }
    std::string common, menu;
    for (auto [file, text] : {std::pair{argv[1], &common}, std::pair{argv[2], &menu}})
        if (!readWhole(file, *text)) {
            std::cerr << "pinfish-config: cannot read " << file << "\n";
            return 2;
        }

    std::string folderTemplate = (std::filesystem::temp_directory_path() / "pinfish-config-XXXXXX").string();
    if (!mkdtemp(folderTemplate.data())) {
        std::cerr << "pinfish-config: cannot make a temporary folder\n";
        return 2;
    }
    const std::filesystem::path cacheFolder = folderTemplate;

    platform::MemoryStore store;
    nlohmann::ordered_json out;
    {
        // No client: nothing is fetched.
        app::InstalledServices services{{.store = &store,
                                         .remote = {.dataFolder = cacheFolder,
                                                    .settings = game::RemoteConfigSettings::load(
                                                        game::RemoteConfigSettings::bundledFile())}}};
        game::XMLLoadHandler handler;
        handler.becomeInstance();
        handler.readCommonDocument(common, fileUrl(argv[1]));
        handler.readMenuAdDocument(menu, fileUrl(argv[2]));
        out = game::remoteSettingsJson(handler.host().adManager(), handler.host().allAdsHandler(),
                                       handler.IsXmlDataLoaded);
    }
    std::error_code ec;
    std::filesystem::remove_all(cacheFolder, ec);
    std::cout << game::remoteSettingsText(out) << "\n";
    return 0;
}
