# Runs tests of a program under Wine in a Chinese locale, so that the ANSI code page is
# 936 (GBK) as on the target systems, and fails when they were skipped rather than run.
# cmake -DWINE_RUN=... -DPROGRAM=... -DFILTER=... -DLOCALES=... -P run_in_gbk_locale.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/GbkLocale.cmake)

execute_process(COMMAND ${WINE_RUN} ${PROGRAM} --gtest_filter=${FILTER}
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc TIMEOUT 300)
if(NOT rc EQUAL 0 OR out MATCHES "SKIPPED" OR NOT out MATCHES "PASSED")
  message(FATAL_ERROR "${PROGRAM} --gtest_filter=${FILTER} ended with ${rc}:\n${out}")
endif()
message("${out}")
