# One configure-time check of an ad unit identifier: VARIABLE names the setting, VALUE is
# what it was given. Run by AdUnitShape.cmake.
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/AdUnits.cmake")
set(${VARIABLE} "${VALUE}")
chibi_check_ad_unit(${VARIABLE})
