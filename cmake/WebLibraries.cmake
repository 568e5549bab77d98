# The libraries of the web build (see cmake/WebToolchain.cmake), as the targets the rest of the
# build links: the web libraries' own CMake files (they install no pkg-config files for
# emscripten), and the JSON library's headers.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_image reads PNG with its bundled stb_image and writes it with its bundled miniz, yet its
# CMake file still asks for libpng; an empty stand-in answers it (the library links none).
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(zstd CONFIG REQUIRED)
set(CHIBI_SDL2_TTF SDL2_ttf::SDL2_ttf-static)
set(CHIBI_SDL2_IMAGE SDL2_image::SDL2_image-static)

# The JSON library is headers only; the host's copy is copied beside the build, because adding
# the host's /usr/include to a WebAssembly compile would bring in the host's C library headers.
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/web-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CMAKE_BINARY_DIR}/web-include)
