add_library(pinfish_options INTERFACE)
# The project's own code only: outside headers (Box2D, SDL, GoogleTest, ...) come in as system
# includes and are not checked. Clang's -Wconversion also reports sign changes; GCC's does not.
target_compile_options(pinfish_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wnon-virtual-dtor)
if(PINFISH_WERROR)
  target_compile_options(pinfish_options INTERFACE -Werror)
  # GCC 12 and 13 at -O3 report impossible overlaps inside std::string's operator+ (GCC bug
  # 105651); shown, but not fatal, so a Release build with -Werror stays possible.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 14)
    target_compile_options(pinfish_options INTERFACE -Wno-error=restrict)
  endif()
endif()
if(PINFISH_SANITIZE)
  target_compile_options(pinfish_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(pinfish_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(pinfish_options INTERFACE PINFISH_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets")
