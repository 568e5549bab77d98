# Runs `chibiroad simulate --runs 12 --seed 5` from an empty OUT_DIR and compares its runs.csv
# with EXPECTED, recorded before the autopilot and the frame were made faster: the same seed
# must still play the same runs, stage by stage, runner by runner and coin by coin.
file(REMOVE_RECURSE "${OUT_DIR}")
set(ENV{DISPLAY} "")
set(ENV{WAYLAND_DISPLAY} "")
execute_process(COMMAND "${CHIBIROAD}" simulate --runs 12 --out "${OUT_DIR}" --seed 5 --content "${CONTENT_DIR}"
                RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT exit_code STREQUAL "0")
  message(FATAL_ERROR "scenario check failed: simulate exited ${exit_code}: ${output}${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT_DIR}/runs.csv" "${EXPECTED}" RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  file(READ "${OUT_DIR}/runs.csv" played)
  file(READ "${EXPECTED}" expected)
  message(FATAL_ERROR "scenario check failed: seed 5 played other runs.\nplayed:\n${played}\nexpected:\n${expected}")
endif()
message("simulate runs checked")
