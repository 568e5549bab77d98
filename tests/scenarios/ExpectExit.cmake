# Runs a command (COMMAND, arguments separated by '|') and checks its exit code against
# EXPECTED_EXIT; prints its output for the test's regular expression. The command sees no
# display, or with DUMMY_DISPLAY=ON SDL's off-screen "dummy" video driver and its "dummy"
# audio driver, so no test ever reaches a sound card (AUDIO_DRIVER names another one), or with
# DISPLAY_NAME a DISPLAY of that name and SDL left to choose its video driver itself.
# FRESH_DIR, when given, is emptied first (a save folder that must start new on every run).
string(REPLACE "|" ";" command "${COMMAND}")
if(FRESH_DIR)
  file(REMOVE_RECURSE "${FRESH_DIR}")
endif()
set(ENV{WAYLAND_DISPLAY} "")
if(DUMMY_DISPLAY)
  set(ENV{DISPLAY} ":dummy")
  set(ENV{SDL_VIDEODRIVER} "dummy")
  if(AUDIO_DRIVER)
    set(ENV{SDL_AUDIODRIVER} "${AUDIO_DRIVER}")
  else()
    set(ENV{SDL_AUDIODRIVER} "dummy")
  endif()
elseif(DISPLAY_NAME)
  set(ENV{DISPLAY} "${DISPLAY_NAME}")
  set(ENV{SDL_VIDEODRIVER} "")
  set(ENV{SDL_AUDIODRIVER} "dummy")
else()
  set(ENV{DISPLAY} "")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT exit_code STREQUAL EXPECTED_EXIT)
  message(FATAL_ERROR "exit check failed: exit code ${exit_code}, expected ${EXPECTED_EXIT}")
endif()
