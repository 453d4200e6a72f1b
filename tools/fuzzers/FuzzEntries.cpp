/*
 * Runs one input through one of the game's readers and returns an empty text, or a sentence saying
 * what broke. Each entry works inside guarded, which turns exceptions into such a sentence. The
 * remote documents get a fresh RemoteScope per call, while levels and scenes go through
 * contentInput into one GameContext that lives as long as the process and is rebound and emptied
 * around each input. The store and data-file entries write the bytes to an emptied folder, open
 * them, save something, and open them again to compare. Files are written below a single scratch
 * folder.
 */
#include "FuzzEntries.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

#include "Runtime.h"
#include "Services.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/content/TiledLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "feedback/SoundManager.h"
#include "levelplay/FishesHandler.h"
#include "orchestration/RemoteConfigHost.h"
#include "orchestration/RemoteFileCache.h"
#include "orchestration/RemoteSettingsJson.h"
#include "orchestration/XMLLoadHandler.h"
#include "platform/FakeHttpClient.h"
#include "platform/FakeLinkOpener.h"
#include "platform/FakeVibrator.h"
#include "platform/MemoryStore.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/SqliteStore.h"
#include "screens/LoadingAnim.h"
#include "screens/TimerStatics.h"
#include "state/GameState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Four frames of 1/60 s are about 0.07 s of game time: enough for the new objects to be updated a
// few times, at little cost per input.
constexpr int kFramesPlayed = 4;
// Enough polls for the longest picture chain (one menu ad, nine more, ten more-games tiles).
constexpr int kPolls = 24;
// The .invalid domain is reserved and never resolves; requests go to the fake client in any case.
const char* const kCommonUrl = "https://fuzz.invalid/ads2018/allcomman.xml";
const char* const kMenuUrl = "https://fuzz.invalid/ads2018/Casual.xml";

// One scratch folder per process, removed at exit.
struct Scratch {
    fs::path root;
    Scratch() {
        // tools/fuzz names a folder it removes after the run, since a finding ends the process
        // before this is removed. Else in memory where there is such a folder: the store syncs
        // every write.
        std::error_code ec;
        const char* given = std::getenv("PINFISH_FUZZ_SCRATCH");
        // A variable that is set but empty counts as not given. /dev/shm is taken only if it is a
        // folder this process may write to.
        const fs::path base = given && *given ? fs::path(given)
                              : fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // pattern holds the real folder name only afterwards.
        std::string pattern = (base / "pinfish-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        root = pattern;
        // The fuzzers call the readers millions of times: lines are still built, never printed
        // (PINFISH_FUZZ_LOG=1 prints them, to look into a finding).
        const char* log = std::getenv("PINFISH_FUZZ_LOG");
        engine::Log::setStderr(log && std::string_view(log) == "1");
    }
    ~Scratch() {
        // Taking the error code keeps remove_all from throwing out of a destructor; a folder that
        // cannot be removed is left behind.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Made on first use. GameContext calls this while it is being constructed, so the folder is
// complete first and is destroyed after the game that uses it.
const fs::path& scratch() {
    static Scratch s;
    return s.root;
}

// A fresh, empty folder inside the scratch folder.
fs::path freshFolder(const char* name) {
    // The same name gives the same path on each call, so a second call empties the folder that an
    // earlier caller may still be using. Use one name per purpose and one user at a time.
    fs::path folder = scratch() / name;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    return folder;
}

// Truncating keeps the tail of a longer earlier input out of this one, and binary mode keeps the
// bytes as given. A file that could not be opened also ends in the exception, since the stream is
// already in a failed state.
void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Loaded once and shared by the remote entries and the game context. If loading throws, the static
// stays unset and the next call tries again.
const game::RemoteConfigSettings& bundledRemoteSettings() {
    static const game::RemoteConfigSettings settings =
        game::RemoteConfigSettings::load(game::RemoteConfigSettings::bundledFile());
    return settings;
}

// What the remote reader uses for one read: memory saves, a client that answers 404 to every
// address, and a cache folder of its own.
struct RemoteScope {
    // The order of members matters: services takes the addresses of store and http and the cache
    // path, so it is made last and destroyed first.
    platform::MemoryStore store;
    platform::FakeHttpClient http;
    fs::path cache = freshFolder("remote");
    app::InstalledServices services{
        {.store = &store,
         .remote = {.http = &http, .dataFolder = cache, .settings = bundledRemoteSettings()}}};
    void answerAll() {
        // An answer can start the next request of a chain, so polling goes on until nothing waits.
        // The longest chain is 1 + 9 + 10 = 20 pictures; the limit of 24 stops a chain that never
        // ends.
        for (int i = 0; i < kPolls && http.pending() > 0; ++i) http.poll();
    }
};

// An empty part would be found in any text, at position 0, so it counts as not contained. Without
// this, an empty package identifier would make every link look like one to this game.
bool containsText(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

// The settings as pinfish-config prints them: every value must make valid JSON text.
Outcome printable(game::XMLLoadHandler& handler) {
    auto json = game::remoteSettingsJson(handler.host().adManager(), handler.host().allAdsHandler(),
                                         handler.IsXmlDataLoaded);
    // Only an empty result is reported here; an exception while the text is made travels up to
    // guarded and becomes the outcome there.
    if (game::remoteSettingsText(json).empty()) return "the settings print as nothing";
    return {};
}

// Runs one entry and turns whatever it throws into an outcome, so a reader that lets an exception
// escape counts as a finding. Crashes and aborts are not exceptions and still end the process.
template <class F>
Outcome guarded(F&& run) {
    try {
        return run();
    } catch (const std::exception& e) {
        return std::string("threw: ") + e.what();
    } catch (...) {
        return "threw something that is not a std::exception";
    }
}

// The running game for content inputs, made once: every component registered, memory saves,
// fake vibrator and link opener, no network, and a content folder whose scenes/ and levels/ hold
// the input while templates/ is the bundled one.
struct GameContext {
    platform::MemoryStore store;
    platform::FakeVibrator vibrator;
    platform::FakeLinkOpener links;
    platform::FakeHttpClient http;
    // Optional, so that the services can be installed for one input and taken out again, leaving
    // room for the ones a RemoteScope installs.
    std::optional<app::InstalledServices> services;
    engine::ContentPaths paths;
    std::unique_ptr<app::Runtime> runtime;
    // Built on the runtime's registry, so it is declared after the runtime and destroyed before
    // it.
    std::unique_ptr<engine::TemplateLibrary> templates;

    GameContext() {
        paths.root = scratch() / "content";
        fs::create_directories(paths.scenes());
        fs::create_directories(paths.levels());
        // The shipped levels and Tiled templates beside the input, for scenes and maps that name them.
        const engine::ContentPaths bundled = engine::ContentPaths::bundled();
        // Levels are linked one by one because the folder must also take the input file. Nothing
        // is written to the templates folder, so one link to the whole of it is enough.
        for (const auto& entry : fs::directory_iterator(bundled.levels()))
            fs::create_symlink(entry.path(), paths.levels() / entry.path().filename());
        fs::create_directory_symlink(bundled.templates(), paths.templates());
        // The services are installed while the runtime and the templates are built, then removed,
        // since contentInput installs them anew for each input.
        bind();
        app::RuntimeOptions options;
        options.openAudioDevice = false;
        runtime = std::make_unique<app::Runtime>(options);
        templates = std::make_unique<engine::TemplateLibrary>(runtime->registry(), paths);
        unbind();
    }

    // Launch values for the statics and this context's outside world, as a test fixture sets them.
    void bind() {
        // The game keeps state in statics and in the store. Both are put back here, so that the
        // outcome depends on the input's own bytes and a finding can be repeated from them alone.
        game::resetStatics();
        game::SoundManager::resetStatics();
        game::FishesHandler::selectedFish = 0;
        game::TimerStatics::resetStatics();
        game::LoadingAnim::_AsyncProcess.reset();
        store.deleteAll();
        services.emplace(app::Services{
            .store = &store,
            .vibrator = &vibrator,
            .linkOpener = &links,
            .remote = {
                .http = &http, .dataFolder = scratch() / "game-data", .settings = bundledRemoteSettings()}});
    }
    void unbind() { services.reset(); }

    engine::World& world() { return runtime->engine().world(); }

    void play() {
        for (int i = 0; i < kFramesPlayed; ++i) runtime->frame(kFrame);
    }
    void clear() {
        for (engine::GameObject* root : world().roots()) world().destroy(root);
        // Without this flush, objects marked for destruction could still be in the count that
        // contentInput takes next.
        world().flushDestroyed();
    }
};

// Made by the first level or scene input, so runs of the other entries never build a runtime.
// Sharing its name with the game namespace is harmless: a name before :: is not looked up among
// functions.
GameContext& game() {
    static GameContext context;
    return context;
}

// A refused content file must say which file and create nothing.
Outcome refusedCleanly(const engine::ContentError& error, std::size_t before, std::size_t after,
                       const std::string& fileName) {
    // The count must be exactly what it was: 3 objects more after a refusal means that loading
    // stopped halfway and left them in the world.
    if (after != before)
        return "a refused file left " + std::to_string(after - before) + " objects behind: " + error.text();
    if (error.text().find(fileName) == std::string::npos)
        return "the error does not name the file: " + error.text();
    return {};
}

// Takes one content file through its whole course: bind, write, empty the world, count, load, then
// play if it was accepted. The load callback returns the error of a refused file, or nothing when
// its objects are in the world.
template <class Load>
Outcome contentInput(const fs::path& file, std::string_view bytes, Load&& load) {
    GameContext& g = game();
    g.bind();
    // Runs on every way out, also when loading or playing throws. The world is emptied before the
    // services go, so objects being destroyed still find them installed.
    struct Unbind {
        GameContext& g;
        ~Unbind() {
            g.clear();
            g.unbind();
        }
    } unbind{g};
    writeFile(file, bytes);
    g.clear();
    // Taken from the emptied world, as the base line that a refused file must leave unchanged.
    const std::size_t before = g.world().objectCount();
    std::optional<engine::ContentError> error = load(g);
    if (error) return refusedCleanly(*error, before, g.world().objectCount(), file.filename().string());
    g.play();
    return {};
}

bool sameValue(const platform::StoredValue& a, const platform::StoredValue& b) {
    // Both sides must hold the same type; this also keeps the std::get below from throwing.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        // NaN is not equal to itself, so a stored NaN would otherwise be reported as changed on
        // every reopen.
        return *f == g || (std::isnan(*f) && std::isnan(g));
    }
    return a == b;
}

}  // namespace

Outcome commonDocument(std::string_view bytes) {
    return guarded([&]() -> Outcome {
        // Declared before the handler, so the handler is destroyed while the services are still
        // installed.
        RemoteScope scope;
        game::XMLLoadHandler handler;
        handler.becomeInstance();
        handler.readCommonDocument(bytes, kCommonUrl);
        scope.answerAll();

        const game::AdManagerSettings& ad = handler.host().adManager();
        // Three game videos and three small ones make six saved names. An empty name means nothing
        // was saved; for the others, whyUnsafe returns its objection, or an empty text when it has
        // none.
        for (int k = 1; k <= 3; ++k)
            for (auto key :
                 {game::SavedKeys::gameVideoFileName(k), game::SavedKeys::miniGameVideoFileName(k)}) {
                const std::string name = game::Prefs::get(key);
                if (!name.empty() && !game::RemoteFileCache::whyUnsafe(name).empty())
                    return "an unsafe cache file name was saved: " + name;
            }
        // The lists are parallel: the link at an index belongs to the video at that index, so a
        // difference in length would pair them wrongly or run past an end.
        if (ad.GameAdsVideoLinkList.size() != ad.GameAdsLinkToList.size() ||
            ad.MiniGameAdsVideoLinkList.size() != ad.MiniGameAdsLinkToList.size())
            return "a video list and its link list differ in length";
        // With three addresses only the indexes 0 to 2 may appear.
        for (int index : ad.MiniGameAdsDownloadedIndexList)
            if (index < 0 || index >= int(ad.MiniGameAdsVideoLinkList.size()))
                return "a small video counted as ready has no address: " + std::to_string(index);
        return printable(handler);
    });
}

Outcome menuAdDocument(std::string_view bytes) {
    return guarded([&]() -> Outcome {
        RemoteScope scope;
        game::XMLLoadHandler handler;
        handler.becomeInstance();
        handler.readMenuAdDocument(bytes, kMenuUrl);
        scope.answerAll();
        // Still waiting after all the polls means that the chain is longer than planned for or
        // does not end.
        if (scope.http.pending() > 0) return "picture requests still waiting after every answer";

        const game::AdManagerSettings& ad = handler.host().adManager();
        const std::string& self = bundledRemoteSettings().packageIdentifier;
        if (ad.MenuAdImgLink.size() != ad.MenuAdLinkTo.size())
            return "menu-ad pictures and links differ in length";
        // There is a picture slot for each address even though no picture arrived, so the three
        // lists can share an index.
        if (ad.MgImgLinkList.size() != ad.MgLinkToList.size() ||
            ad.MgImgList.size() != ad.MgImgLinkList.size())
            return "more-games pictures and links differ in length";
        for (const auto* list : {&ad.MenuAdLinkTo, &ad.MgLinkToList})
            for (const std::string& link : *list)
                if (containsText(link, self)) return "a link to this game is listed: " + link;
        // Each picture was answered with 404, and the list must be built all the same. With no
        // tiles there is nothing to build, so an empty list is exempt.
        if (!ad.MgImgLinkList.empty() && !handler.moreGamesListBuilt())
            return "the more-games list was not built after every picture failed";
        return printable(handler);
    });
}

Outcome tiledLevel(std::string_view bytes) {
    return guarded([&]() -> Outcome {
        // The first call builds the game context here, inside guarded, so a failure to build it is
        // reported as an outcome too.
        const fs::path file = game().paths.levels() / "Fuzz.tmj";
        return contentInput(file, bytes, [&](GameContext& g) -> std::optional<engine::ContentError> {
            engine::TiledLoader loader(g.runtime->registry(), *g.templates);
            return loader.load(g.world(), file).error;
        });
    });
}

Outcome sceneFile(std::string_view bytes) {
    return guarded([&]() -> Outcome {
        const fs::path file = game().paths.scenes() / "Fuzz.json";
        return contentInput(file, bytes, [&](GameContext& g) -> std::optional<engine::ContentError> {
            engine::SceneLoader loader(g.runtime->registry(), *g.templates);
            // Preparing is not given the world, so a file refused at this step has created
            // nothing. Objects are made only from a prepared scene without errors.
            auto prepared = loader.prepareFile(file, "Fuzz");
            if (!prepared.ok()) return prepared.error;
            loader.instantiate(g.world(), prepared);
            return std::nullopt;
        });
    });
}

Outcome savedStore(std::string_view bytes) {
    return guarded([&]() -> Outcome {
        const fs::path folder = freshFolder("store");
        // The bytes are in place under the store's own file name before it is opened, as a damaged
        // save would be at start.
        writeFile(folder / platform::SqliteStore::kFileName, bytes);
        std::vector<platform::StoredEntry> before;
        {
            // The inner block closes this store before the next one opens, so the checks below
            // read what reached the file.
            auto store = platform::SqliteStore::open(folder);
            if (!store) return "no store for a writable folder";
            // Taken before the two writes below: this is what the store could read out of the
            // input, and all of it must survive.
            before = store->keys();
            store->setInt("fuzz.count", 1234);
            store->setString("fuzz.text", "kept");
            if (store->readOnly()) return "a store in a writable folder opened read-only";
        }
        auto again = platform::SqliteStore::open(folder);
        if (!again) return "the store did not reopen";
        if (again->getInt("fuzz.count") != 1234 || again->getString("fuzz.text") != "kept")
            return "a write acknowledged before closing was lost";
        std::map<std::string, platform::StoredValue> now;
        for (auto& entry : again->keys()) now[entry.key] = entry.value;
        for (auto& entry : before) {
            // The input may itself hold keys with this prefix, and the writes above may have
            // replaced them, so they are not compared.
            if (entry.key.starts_with("fuzz.")) continue;
            auto it = now.find(entry.key);
            if (it == now.end() || !sameValue(it->second, entry.value))
                return "the key '" + entry.key + "' changed on a reopen";
        }
        return {};
    });
}

Outcome dataFiles(std::string_view bytes) {
    return guarded([&]() -> Outcome {
        const fs::path folder = freshFolder("services");
        // Input "{}", a NUL byte and "[]" puts {} in the first file and [] in the second. Without
        // a NUL, find gives npos, substr takes all the bytes, and no achievements file is written.
        const std::size_t split = bytes.find('\0');
        writeFile(folder / "leaderboards.json", bytes.substr(0, split));
        if (split != std::string_view::npos) writeFile(folder / "achievements.json", bytes.substr(split + 1));

        std::vector<platform::GameServices::Score> scores;
        std::vector<platform::GameServices::Achievement> achievements;
        {
            platform::DesktopGameServices services(folder, true);
            // Copied before anything is reported, to compare with what a later load gives.
            scores = services.scores();
            achievements = services.achievements();
            services.signIn(nullptr);
            // Both start as false and are checked before the block ends, so a callback that never
            // comes, or comes late, counts as a failed save.
            bool saved = false, progressed = false;
            services.reportScore(77, "fuzz.board", [&](bool ok) { saved = ok; });
            // A board read from the file takes another submission too.
            if (!scores.empty())
                services.reportScore(scores.front().best, scores.front().leaderboardId,
                                     [&](bool ok) { saved = saved && ok; });
            services.reportProgress("fuzz.achievement", 50, [&](bool ok) { progressed = ok; });
            if (!saved || !progressed) return "a score or progress could not be saved";
        }
        platform::DesktopGameServices again(folder, true);
        if (!again.loadError().empty()) return "the files just saved do not read: " + again.loadError();
        // Keyed by id, so the order in which the entries come back does not matter.
        std::map<std::string, long long> best;
        for (auto& s : again.scores()) best[s.leaderboardId] = s.best;
        std::map<std::string, double> percent;
        for (auto& a : again.achievements()) percent[a.id] = a.percent;
        // Higher is fine, since the file may already hold a better score: with 500 on this board,
        // reporting 77 must leave 500. Progress follows the same rule with 50.
        if (!best.contains("fuzz.board") || best["fuzz.board"] < 77) return "the saved score was lost";
        if (!percent.contains("fuzz.achievement") || percent["fuzz.achievement"] < 50)
            return "the saved progress was lost";
        // What was read from the input may go up but not down. Asking contains first keeps the
        // index operator from adding a missing board with a score of 0.
        for (auto& s : scores)
            if (!best.contains(s.leaderboardId) || best[s.leaderboardId] < s.best)
                return "the board '" + s.leaderboardId + "' lost its best score";
        for (auto& a : achievements)
            if (!percent.contains(a.id) || percent[a.id] < a.percent)
                return "the achievement '" + a.id + "' lost progress";
        return {};
    });
}

// A new entry needs a row here to be found by name. The table is built once, so the reference
// stays valid until the process exits.
const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"common-document", &commonDocument},
        {"menu-document", &menuAdDocument},
        {"level", &tiledLevel},
        {"scene", &sceneFile},
        {"store", &savedStore},
        {"data-files", &dataFiles},
    };
    return all;
}

}  // namespace fuzz
