# Runs a command as ExpectExit.cmake does, over a copy of the content folder (CONTENT_DIR)
# with one thing damaged; "@CONTENT@" in COMMAND stands for the copy, made afresh in
# WORK_DIR/content. DAMAGE is one of
#   cactus_too_deep    templates/Cactus.json nested deeper than content may be
#   cactus_not_json    templates/Cactus.json cut off halfway: not JSON
#   cactus_folder      templates/Cactus.json a folder where the file should be
#   cactus_wrong_type  templates/Cactus.json with a text for the cactus's width
#   no_game_scene      scenes/Game.json gone: only the loading screen asks for it, after the start
# Only the road's generator loads the cactus, deep into the game scene's first frames.
file(REMOVE_RECURSE "${WORK_DIR}")
file(COPY "${CONTENT_DIR}/" DESTINATION "${WORK_DIR}/content")
set(cactus "${WORK_DIR}/content/templates/Cactus.json")
if(DAMAGE STREQUAL "cactus_too_deep")
  string(REPEAT "[" 100 open)
  string(REPEAT "]" 100 close)
  file(WRITE "${cactus}" "{\"name\": \"Cactus\", \"children\": ${open}${close}}")
elseif(DAMAGE STREQUAL "cactus_not_json")
  file(WRITE "${cactus}" "{\"name\": \"Cactus\", \"components\": [{\"type\": \"Cac")
elseif(DAMAGE STREQUAL "cactus_folder")
  file(REMOVE "${cactus}")
  file(MAKE_DIRECTORY "${cactus}")
elseif(DAMAGE STREQUAL "cactus_wrong_type")
  file(READ "${cactus}" text)
  string(REPLACE "\"Width\": 3" "\"Width\": \"three\"" damaged "${text}")
  if(damaged STREQUAL text)
    message(FATAL_ERROR "exit check failed: the cactus's width is no longer \"Width\": 3 in ${cactus}")
  endif()
  file(WRITE "${cactus}" "${damaged}")
elseif(DAMAGE STREQUAL "no_game_scene")
  file(REMOVE "${WORK_DIR}/content/scenes/Game.json")
else()
  message(FATAL_ERROR "exit check failed: unknown DAMAGE \"${DAMAGE}\"")
endif()
string(REPLACE "@CONTENT@" "${WORK_DIR}/content" COMMAND "${COMMAND}")
include("${CMAKE_CURRENT_LIST_DIR}/ExpectExit.cmake")
