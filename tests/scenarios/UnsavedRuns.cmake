# The autopilot's runs on a save folder where no save reaches the disk (a folder stands
# where the store writes its temporary file, which start-up cannot clear): --bot and
# simulate still play every run, then say the progress was not saved and end with exit 4;
# the simulation's report says its save could not be kept.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/bot/save.json.tmp/blocker" "${WORK_DIR}/sim/save.json.tmp/blocker")
set(ENV{DISPLAY} "")
set(ENV{WAYLAND_DISPLAY} "")

function(expect_unsaved what exit_code errors)
  if(NOT exit_code STREQUAL "4")
    message(FATAL_ERROR "scenario check failed: ${what} exited ${exit_code}, expected 4")
  endif()
  if(NOT errors MATCHES "Progress can no longer be saved")
    message(FATAL_ERROR "scenario check failed: ${what} never found its saves failing")
  endif()
  if(NOT errors MATCHES "error: the runs were played, but their progress could not be saved: ")
    message(FATAL_ERROR "scenario check failed: ${what} did not say its progress was lost")
  endif()
endfunction()

execute_process(COMMAND "${CHIBIROAD}" --bot --runs 1 --headless --seed 3 --save-dir "${WORK_DIR}/bot"
                        --content "${CONTENT_DIR}"
                RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT output MATCHES "run 1: stage 1, ")
  message(FATAL_ERROR "scenario check failed: --bot did not play its run")
endif()
expect_unsaved("--bot" "${exit_code}" "${errors}")

execute_process(COMMAND "${CHIBIROAD}" simulate --runs 1 --out "${WORK_DIR}/out" --seed 3 --save-dir "${WORK_DIR}/sim"
                        --content "${CONTENT_DIR}"
                RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
expect_unsaved("simulate" "${exit_code}" "${errors}")
file(STRINGS "${WORK_DIR}/out/runs.csv" rows)
list(LENGTH rows row_count)
if(NOT row_count EQUAL 2)
  message(FATAL_ERROR "scenario check failed: runs.csv has ${row_count} lines, expected a header and the run")
endif()
file(READ "${WORK_DIR}/out/report.md" page)
if(NOT page MATCHES "\\*\\*Its save could not be kept:\\*\\* ")
  message(FATAL_ERROR "scenario check failed: report.md does not say its save could not be kept")
endif()
message("unsaved runs checked")
