#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "AppOptions.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {
class Clock;
class Display;
}  // namespace engine

namespace app {

class AutoPlayer;
class DesktopPlatform;
class Runtime;
class SavedState;

// One run of the game as the binary starts it: the data folder with its log and saved keys, SDL
// and the display, the desktop's platform stand-ins, the running game (Runtime) on its first
// scene, the test-ad overlay, the input script and the autoplayer. The binary's frame loop drives
// it; a test drives the same game frame by frame, feeding SDL's event queue.
class Session {
  public:
    explicit Session(AppOptions options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // False when the game cannot start; the reason is logged.
    bool start();

    // One frame of game time: SDL's queued events go to the input, then the frame advances
    // (downloads, ad notices, the engine), then the autoplayer looks at it.
    void advance(double realSeconds);
    // Draws the frame; present() shows it (a screenshot is taken between the two).
    void draw();
    void present();
    // The window was closed or the game asked to quit.
    bool quitRequested() const;

    const AppOptions& options() const { return options_; }
    // The running game's clock (only after a successful start).
    const engine::Clock& clock() const;
    Runtime& runtime() { return *runtime_; }
    engine::Display& display() { return *display_; }
    DesktopPlatform& platform() { return *platform_; }
    SavedState& saved() { return *saved_; }
    // Null without --autoplay.
    AutoPlayer* autoPlayer() { return autoPlayer_.get(); }

  private:
    struct Sdl;
    // The start's steps, in order; the false ones have logged why.
    bool readSettings();
    bool openDisplay();
    void installPlatform();
    // The running game with the test-ad overlay, on no scene yet; returns its random seed.
    std::uint64_t startRuntime();
    bool startScript();
    void pumpEvents();

    AppOptions options_;
    std::unique_ptr<SavedState> saved_;
    std::optional<engine::PhysicsSettings> physics_;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<engine::Display> display_;
    std::unique_ptr<DesktopPlatform> platform_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<AutoPlayer> autoPlayer_;
    bool windowClosed_ = false;
};

}  // namespace app
