# Warning flags shared by every target of the project.
function(chibi_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                         -Wno-sign-conversion -Wnon-virtual-dtor -Woverloaded-virtual)
  # g++ 12 at -O3 reports "literal" + std::to_string(n) as an overlapping memcpy (a known
  # false positive of its -Wrestrict, fixed in g++ 13).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
  endif()
  if(CHIBI_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
