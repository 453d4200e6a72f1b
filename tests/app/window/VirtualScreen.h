#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace window_test {

// An X server of its own (Xvfb) on a display number it picks itself, and the X clients the test
// runs on it (xdotool). The server ends with the object.
class VirtualScreen {
  public:
    // Null with error set when Xvfb did not come up within `seconds`; its output goes to `log`.
    static std::unique_ptr<VirtualScreen> start(const std::filesystem::path& xvfb,
                                                const std::filesystem::path& log, double seconds,
                                                std::string& error);

    // ":N", for DISPLAY.
    const std::string& display() const { return display_; }
    // The environment entries that put a program on this screen through SDL's X11 driver.
    std::vector<std::string> clientEnvironment() const;

    // Runs an X client to its end (at most `seconds`); its output, or nullopt when it failed.
    std::optional<std::string> run(const std::filesystem::path& program, const std::vector<std::string>& args,
                                   double seconds) const;

  private:
    VirtualScreen(std::unique_ptr<ChildProcess> server, std::string display, std::filesystem::path scratch)
        : server_(std::move(server)), display_(std::move(display)), scratch_(std::move(scratch)) {}

    std::unique_ptr<ChildProcess> server_;
    std::string display_;
    std::filesystem::path scratch_;  // where client output is collected
};

}  // namespace window_test
