# Runs orvane-cli under Wine on a terminal in a Chinese locale (code page 936), as a user at a
# Chinese console does, and checks that a message naming a Chinese path reaches the terminal in its
# own characters, not as the UTF-8 bytes read in the console's code page.
# cmake -DWINE_RUN=... -DCLI=... -DLOCALES=... -P check_console.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/GbkLocale.cmake)

set(missing "C:\\视频\\不在.avi")
# "script" gives the program a terminal of its own, which Wine makes its console.
execute_process(COMMAND script -qec "'${WINE_RUN}' '${CLI}' probe '${missing}'" /dev/null
  OUTPUT_VARIABLE shown RESULT_VARIABLE rc TIMEOUT 120)
string(ASCII 27 escape)
string(REGEX REPLACE "${escape}\\[[0-9;?]*[A-Za-z]" "" shown "${shown}")
string(REPLACE "\r" "" shown "${shown}")
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "probe of a missing file ended with ${rc}, not 1:\n${shown}")
endif()
if(NOT shown STREQUAL "Error: Source file is invalid.\n${missing}\n")
  message(FATAL_ERROR "The console shows:\n${shown}")
endif()
