#pragma once
#include <string>
#include <string_view>

namespace engine {

// Named sorting layers, drawn in increasing value. "Default" is 0; content may define more
// (for example "Background" = -10, "Liquid" = 10, "Foreground" = 20).
class SortingLayer {
  public:
    static void define(std::string name, int value);
    // The value of a defined name; false (and out untouched) for an unknown one.
    static bool lookup(std::string_view name, int& out);
    // The value of a name, or 0 with a warning naming it when it is unknown.
    static int value(std::string_view name);
    static void reset();
};

}  // namespace engine
