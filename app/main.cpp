/*
 * Parses the arguments and runs the game, returning its result; bad options print the usage to
 * stderr and return 2, help returns 0.
 */
#include <iostream>

#include "App.h"
#include "AppOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::parseOptions(args, error);
    if (!options) {
        std::cerr << "pinfish: " << error << "\n" << app::usage();
        return 2;
    }
    if (options->help) {
        std::cout << app::usage();
        return 0;
    }
    app::App game(std::move(*options));
    return game.run();
}
