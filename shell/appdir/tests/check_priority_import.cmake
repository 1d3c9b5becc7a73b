# Imports Priority.reg with Windows' registry editor, as the program does when VirtualDub has no
# preferences yet, and checks that "Main prefs" is then a binary value with the priority byte 1.
# cmake -DWINE_RUN=... -DREG_FILE=... -DPREFIX_DIR=... -P check_priority_import.cmake
cmake_minimum_required(VERSION 3.25)

set(ENV{WINEPREFIX} ${PREFIX_DIR})
if(NOT EXISTS ${PREFIX_DIR}/system.reg)
  execute_process(COMMAND ${WINE_RUN} wineboot -i OUTPUT_QUIET ERROR_QUIET)
endif()
# A server that outlasts each of the programs below: one started by a program ends with it, and
# the next program, starting just then, would be refused. Through a shell, so that the server does
# not hold this script's output open.
execute_process(COMMAND sh -c "wineserver -w; wineserver -p5 >/dev/null 2>&1")

set(key "HKEY_CURRENT_USER\\Software\\Freeware\\VirtualDub")
execute_process(COMMAND ${WINE_RUN} reg delete ${key} /f OUTPUT_QUIET ERROR_QUIET)

string(REPLACE "/" "\\" reg_path "Z:${REG_FILE}")
execute_process(COMMAND ${WINE_RUN} regedit /S ${reg_path} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "regedit refused ${REG_FILE}")
endif()

execute_process(COMMAND ${WINE_RUN} reg query ${key} /v "Main prefs" OUTPUT_VARIABLE answer ERROR_QUIET)
if(NOT answer MATCHES "Main prefs +REG_BINARY +([0-9A-Fa-f]+)")
  message(FATAL_ERROR "After the import \"Main prefs\" is no binary value:\n${answer}")
endif()
string(SUBSTRING "${CMAKE_MATCH_1}" 4 2 priority)
if(NOT priority STREQUAL "01")
  message(FATAL_ERROR "After the import the priority byte is ${priority}, not 01 (Idle)")
endif()
