# The many-player simulation against the one-player one, against itself on another number of
# jobs, and played in two shares and merged, from an empty WORK_DIR:
#  - player 0 of `--players 3 --seed 3` plays exactly the runs of `simulate --seed 3`;
#  - --jobs 1 and --jobs 3 write the same report, file for file (the saves aside);
#  - shares 1/2 and 2/2 merged give that report again, and compare finds no difference;
#  - overlapping, missing, damaged and linked shares, a FIFO for a table (never waited on), a
#    damaged report to compare and an --out that already holds a report are refused with
#    exit 2 and a reason.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(ENV{DISPLAY} "")
set(ENV{WAYLAND_DISPLAY} "")
set(simulate "${CHIBIROAD}" simulate --runs 3 --seed 3 --content "${CONTENT_DIR}")

function(run_expecting expected_exit what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL "${expected_exit}")
    message(FATAL_ERROR "scenario check failed: ${what} exited ${code}, expected ${expected_exit}:\n${out}${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
  set(errors "${err}" PARENT_SCOPE)
endfunction()

# Every report file of a simulation's folder (its players' saves left out), relative to it.
function(report_files folder result)
  file(GLOB_RECURSE files RELATIVE "${folder}" "${folder}/*")
  list(FILTER files EXCLUDE REGEX "(^|/)save/")
  list(SORT files)
  set(${result} "${files}" PARENT_SCOPE)
endfunction()

function(expect_same_report a b what)
  report_files("${a}" files_a)
  report_files("${b}" files_b)
  if(NOT files_a STREQUAL files_b)
    message(FATAL_ERROR "scenario check failed: ${what}: other files\n${files_a}\n${files_b}")
  endif()
  foreach(file ${files_a})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${a}/${file}" "${b}/${file}" RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      message(FATAL_ERROR "scenario check failed: ${what}: ${file} differs")
    endif()
  endforeach()
endfunction()

function(expect_refused what message)
  run_expecting(2 "${what}" ${ARGN})
  if(NOT errors MATCHES "${message}")
    message(FATAL_ERROR "scenario check failed: ${what} gave \"${errors}\", expected \"${message}\"")
  endif()
endfunction()

run_expecting(0 "the one-player simulation" ${simulate} --out "${WORK_DIR}/one")
run_expecting(0 "three players on three jobs" ${simulate} --players 3 --jobs 3 --out "${WORK_DIR}/jobs3")
if(NOT errors MATCHES "simulate: \\[#+\\] 3/3 players, 9/9 runs")
  message(FATAL_ERROR "scenario check failed: no finished progress bar on stderr:\n${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK_DIR}/one/runs.csv"
                        "${WORK_DIR}/jobs3/players/000/runs.csv" RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "scenario check failed: player 0 played other runs than the one-player simulation")
endif()
file(READ "${WORK_DIR}/jobs3/players.csv" table)
if(NOT table MATCHES "^player,seed,runs,status\n0,3,3,finished\n1,[0-9]+,3,finished\n2,[0-9]+,3,finished\n$")
  message(FATAL_ERROR "scenario check failed: players.csv is\n${table}")
endif()

run_expecting(0 "three players on one job" ${simulate} --players 3 --jobs 1 --out "${WORK_DIR}/jobs1")
expect_same_report("${WORK_DIR}/jobs1" "${WORK_DIR}/jobs3" "one job against three")

run_expecting(0 "share 1/2" ${simulate} --players 3 --shard 1/2 --out "${WORK_DIR}/share1")
run_expecting(0 "share 2/2" ${simulate} --players 3 --shard 2/2 --out "${WORK_DIR}/share2")
run_expecting(0 "the merge" "${CHIBIROAD}" simulate merge "${WORK_DIR}/merged" "${WORK_DIR}/share2" "${WORK_DIR}/share1")
expect_same_report("${WORK_DIR}/merged" "${WORK_DIR}/jobs1" "merged shares against one simulation")
run_expecting(0 "compare" "${CHIBIROAD}" simulate compare "${WORK_DIR}/jobs1" "${WORK_DIR}/merged")
if(NOT output MATCHES "\\| players \\| 3 \\| 3 \\| 0 \\|" OR NOT output MATCHES "\\| win rate stage 1 \\| ")
  message(FATAL_ERROR "scenario check failed: compare printed\n${output}")
endif()

set(merge "${CHIBIROAD}" simulate merge)
expect_refused("overlapping shares" "player 0 is in both .*: the shares overlap"
               ${merge} "${WORK_DIR}/m1" "${WORK_DIR}/share1" "${WORK_DIR}/share1" "${WORK_DIR}/share2")
expect_refused("a missing share" "no share holds player 1 of 3: a share is missing"
               ${merge} "${WORK_DIR}/m2" "${WORK_DIR}/share1")
run_expecting(0 "a share of another seed" "${CHIBIROAD}" simulate --runs 1 --seed 4 --content "${CONTENT_DIR}"
              --players 3 --shard 2/2 --out "${WORK_DIR}/other")
expect_refused("another simulation's share" "other is a share of another simulation"
               ${merge} "${WORK_DIR}/m3" "${WORK_DIR}/share1" "${WORK_DIR}/other")
file(COPY "${WORK_DIR}/share2/" DESTINATION "${WORK_DIR}/damaged")
file(APPEND "${WORK_DIR}/damaged/players/001/runs.csv" "4,2,won,1,2,3\n")
expect_refused("a damaged share" "damaged/players/001/runs.csv line 5 is not the row of run 4"
               ${merge} "${WORK_DIR}/m4" "${WORK_DIR}/share1" "${WORK_DIR}/damaged")
file(REMOVE_RECURSE "${WORK_DIR}/damaged/players/001")
file(CREATE_LINK "${WORK_DIR}/share2/players/001" "${WORK_DIR}/damaged/players/001" SYMBOLIC)
expect_refused("a share with a linked player" "damaged/players/001 is not a folder"
               ${merge} "${WORK_DIR}/m5" "${WORK_DIR}/share1" "${WORK_DIR}/damaged")
file(REMOVE "${WORK_DIR}/damaged/players.csv")
execute_process(COMMAND mkfifo "${WORK_DIR}/damaged/players.csv" RESULT_VARIABLE fifo_made)
if(fifo_made EQUAL 0)
  expect_refused("a share whose table is a FIFO" "damaged/players.csv is not a regular file"
                 ${merge} "${WORK_DIR}/m6" "${WORK_DIR}/share1" "${WORK_DIR}/damaged")
endif()
expect_refused("a merge into a report" "merged already holds a report"
               ${merge} "${WORK_DIR}/merged" "${WORK_DIR}/share1" "${WORK_DIR}/share2")
expect_refused("a simulation into a report" "--out .*jobs1 already holds a report"
               ${simulate} --players 3 --out "${WORK_DIR}/jobs1")
file(WRITE "${WORK_DIR}/merged/summary.csv" "measure,value\nplayers,4\n")
expect_refused("a damaged report to compare" "summary.csv does not agree with the players' runs"
               "${CHIBIROAD}" simulate compare "${WORK_DIR}/jobs1" "${WORK_DIR}/merged")
expect_refused("a folder that is no report" "one is not a report of a many-player simulation"
               "${CHIBIROAD}" simulate compare "${WORK_DIR}/jobs1" "${WORK_DIR}/one")
message("simulate players checked")
