# Runs one scenario script headless and checks its outcome. Called by ctest as
#   cmake -DCHIBIROAD=exe -DSCRIPT=file -DWORK_DIR=dir -DCONTENT_DIR=dir -DEXPECTED_EXIT=n -P RunScenario.cmake
# WORK_DIR is emptied first, so the save folder (WORK_DIR/save) starts fresh every run;
# screenshots go to WORK_DIR/shots. Any mismatch prints "scenario check failed: ...".
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

execute_process(COMMAND ${CHIBIROAD} --headless --script ${SCRIPT} --save-dir ${WORK_DIR}/save
                        --screenshot-dir ${WORK_DIR}/shots --content ${CONTENT_DIR}
                RESULT_VARIABLE exit_code
                OUTPUT_VARIABLE output
                ERROR_VARIABLE errors
                WORKING_DIRECTORY ${WORK_DIR})
message("${output}")
if(errors)
  message("--- log ---\n${errors}")
endif()

if(NOT exit_code STREQUAL EXPECTED_EXIT)
  message(FATAL_ERROR "scenario check failed: exit code ${exit_code}, expected ${EXPECTED_EXIT}")
endif()

# Every "screenshot FILE" line must have left a PNG behind (only for scripts that ran to the end).
if(EXPECTED_EXIT LESS 2)
  file(STRINGS ${SCRIPT} shot_lines REGEX "^[ \t]*screenshot[ \t]+")
  foreach(line ${shot_lines})
    string(REGEX REPLACE "^[ \t]*screenshot[ \t]+([^ \t#]+).*$" "\\1" shot "${line}")
    set(path ${WORK_DIR}/shots/${shot})
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "scenario check failed: screenshot ${shot} was not written")
    endif()
    file(READ ${path} signature LIMIT 8 HEX)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
      message(FATAL_ERROR "scenario check failed: screenshot ${shot} is not a PNG")
    endif()
  endforeach()
endif()
