# Runs `chibiroad simulate --runs 3 --out OUT_DIR` from an empty OUT_DIR and checks the
# report: exit 0, runs.csv with a header and three rows, both charts as SVG with a line,
# and report.md showing them. A second simulation into the same folder must refuse to mix
# its runs into the first one's save (exit 2).
file(REMOVE_RECURSE "${OUT_DIR}")
set(ENV{DISPLAY} "")
set(ENV{WAYLAND_DISPLAY} "")
execute_process(COMMAND "${CHIBIROAD}" simulate --runs 3 --out "${OUT_DIR}" --seed 3 --content "${CONTENT_DIR}"
                RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT exit_code STREQUAL "0")
  message(FATAL_ERROR "scenario check failed: simulate exited ${exit_code}")
endif()
if(NOT errors MATCHES "simulate: run 3/3, stage [0-9]+, balance [0-9]+")
  message(FATAL_ERROR "scenario check failed: no progress line for the last run on stderr")
endif()

file(STRINGS "${OUT_DIR}/runs.csv" rows)
list(LENGTH rows row_count)
if(NOT row_count EQUAL 4)
  message(FATAL_ERROR "scenario check failed: runs.csv has ${row_count} lines, expected a header and 3 runs")
endif()
list(GET rows 0 header)
list(GET rows 1 first)
if(NOT header STREQUAL "run,stage,result,runners,coins,balance,team_size_level,income_level,seconds"
   OR NOT first MATCHES "^1,1,(won|lost),[0-9]+,[0-9]+,[0-9]+,1,1,[0-9]+\\.[0-9]$")
  message(FATAL_ERROR "scenario check failed: runs.csv starts \"${header}\" / \"${first}\"")
endif()
foreach(chart stage coins)
  file(READ "${OUT_DIR}/${chart}.svg" svg)
  if(NOT svg MATCHES "^<svg xmlns=\"http://www.w3.org/2000/svg\"" OR NOT svg MATCHES "<path fill=\"none\"")
    message(FATAL_ERROR "scenario check failed: ${chart}.svg is not a chart with a line")
  endif()
endforeach()
file(READ "${OUT_DIR}/report.md" page)
if(NOT page MATCHES "3 runs from a new save" OR NOT page MATCHES "\\(stage.svg\\)" OR NOT page MATCHES "\\(coins.svg\\)")
  message(FATAL_ERROR "scenario check failed: report.md does not show the runs and both charts")
endif()

execute_process(COMMAND "${CHIBIROAD}" simulate --runs 1 --out "${OUT_DIR}" --content "${CONTENT_DIR}"
                RESULT_VARIABLE again_code ERROR_VARIABLE again_errors OUTPUT_QUIET)
if(NOT again_code STREQUAL "2" OR NOT again_errors MATCHES "already holds the save of an earlier simulation")
  message(FATAL_ERROR "scenario check failed: a second simulation into the same folder exited ${again_code}: ${again_errors}")
endif()
message("simulate report checked")
