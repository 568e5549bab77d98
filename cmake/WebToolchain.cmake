# The toolchain of the `web` preset: emscripten's own (Debian's emscripten package), pointed
# at the static WebAssembly libraries scripts/web_libs.sh builds (SDL2, FreeType, SDL2_ttf,
# SDL2_image, zstd). CHIBI_WEB_LIBS names their folder; scripts/web.sh sets it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT CHIBI_WEB_LIBS)
  set(CHIBI_WEB_LIBS "$ENV{CHIBI_WEB_LIBS}")
endif()
if(NOT EXISTS "${CHIBI_WEB_LIBS}/built")
  message(FATAL_ERROR "CHIBI_WEB_LIBS (\"${CHIBI_WEB_LIBS}\") is not a folder scripts/web_libs.sh finished; "
                      "build the web package with scripts/web.sh")
endif()
set(CHIBI_WEB_LIBS "${CHIBI_WEB_LIBS}" CACHE PATH "The web libraries built by scripts/web_libs.sh")

# Exceptions carry content errors as on the desktop (emscripten ignores them by default):
# WebAssembly's own, which make a smaller and faster game than emscripten's JavaScript ones.
# libc++ 13 has coroutines only as std::experimental (engine/routine/detail/Coroutine.h).
# (CMake reads a toolchain file more than once.)
if(NOT CMAKE_CXX_FLAGS_INIT MATCHES "-fwasm-exceptions")
  string(APPEND CMAKE_CXX_FLAGS_INIT " -fwasm-exceptions -Wno-deprecated-experimental-coroutine")
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -fwasm-exceptions")
endif()

# Emscripten's toolchain searches its own sysroot only; the libraries are found there too.
list(APPEND CMAKE_FIND_ROOT_PATH "${CHIBI_WEB_LIBS}")
# Without these, emscripten's own sdl2-config.cmake is found, which asks for its SDL port: a
# download this machine cannot make.
set(SDL2_DIR "${CHIBI_WEB_LIBS}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(SDL2_ttf_DIR "${CHIBI_WEB_LIBS}/lib/cmake/SDL2_ttf" CACHE PATH "" FORCE)
set(SDL2_image_DIR "${CHIBI_WEB_LIBS}/lib/cmake/SDL2_image" CACHE PATH "" FORCE)
set(freetype_DIR "${CHIBI_WEB_LIBS}/lib/cmake/freetype" CACHE PATH "" FORCE)
set(zstd_DIR "${CHIBI_WEB_LIBS}/lib/cmake/zstd" CACHE PATH "" FORCE)
