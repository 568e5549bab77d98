# The configure step accepts the ad network's unit identifiers and nothing else: each case
# runs the check in a cmake of its own, and a refused value must stop it with an error that
# names the setting.
cmake_minimum_required(VERSION 3.25)
set(cases
  "CHIBI_AD_UNIT_BANNER|ca-app-pub-3940256099942544/6300978111|ok"
  "CHIBI_AD_UNIT_APP_OPEN|ca-app-pub-1234567890123456/0987654321|ok"
  "CHIBI_AD_UNIT_BANNER|ca-app-pub-1/2|refused"
  "CHIBI_AD_UNIT_REWARDED|ca-app-pub-394025609994254/6300978111|refused"
  "CHIBI_AD_UNIT_REWARDED|ca-app-pub-39402560999425440/6300978111|refused"
  "CHIBI_AD_UNIT_INTERSTITIAL|ca-app-pub-3940256099942544/630097811|refused"
  "CHIBI_AD_UNIT_INTERSTITIAL|ca-app-pub-3940256099942544/63009781110|refused"
  "CHIBI_AD_UNIT_REWARDED_INTERSTITIAL|ca-app-pub-39402560999425ab/6300978111|refused"
  "CHIBI_AD_UNIT_APP_OPEN|ca-app-pub-3940256099942544~6300978111|refused"
  "CHIBI_AD_UNIT_APP_OPEN| ca-app-pub-3940256099942544/6300978111|refused"
  "CHIBI_AD_UNIT_BANNER||refused")
set(failures "")
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 variable)
  list(GET fields 1 value)
  list(GET fields 2 expected)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${SOURCE_DIR}" "-DVARIABLE=${variable}" "-DVALUE=${value}"
                          -P "${CMAKE_CURRENT_LIST_DIR}/CheckAdUnit.cmake"
                  RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  string(REGEX REPLACE "[ \n]+" " " errors "${errors}")  # cmake wraps its messages
  if(expected STREQUAL "ok" AND NOT exit_code EQUAL 0)
    string(APPEND failures "\n  ${variable}=\"${value}\" was refused: ${errors}")
  elseif(expected STREQUAL "refused" AND exit_code EQUAL 0)
    string(APPEND failures "\n  ${variable}=\"${value}\" was accepted")
  elseif(expected STREQUAL "refused" AND NOT errors MATCHES "${variable} is \"")
    string(APPEND failures "\n  ${variable}=\"${value}\" was refused without naming the setting: ${errors}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "ad unit check failed:${failures}")
endif()
