# The shape of every ad unit identifier, test or production: "ca-app-pub-", the 16-digit
# publisher number, "/" and the 10-digit unit number. CMake's expressions have no counted
# repeats, so the digits are spelled out.
string(REPEAT "[0-9]" 16 chibi_ad_publisher_digits)
string(REPEAT "[0-9]" 10 chibi_ad_unit_digits)
set(CHIBI_AD_UNIT_PATTERN "^ca-app-pub-${chibi_ad_publisher_digits}/${chibi_ad_unit_digits}$")

# Stops the configure step, naming `variable` and its value, when the value is not an ad
# unit identifier: a wrong unit would only show as ads that never fill, on the players' phones.
function(chibi_check_ad_unit variable)
  if(NOT "${${variable}}" MATCHES "${CHIBI_AD_UNIT_PATTERN}")
    message(FATAL_ERROR "${variable} is \"${${variable}}\"; an ad unit identifier is ca-app-pub-, "
                        "a 16-digit publisher number, / and a 10-digit unit number")
  endif()
endfunction()
