# Runs tests of programs under Xvfb and Wine in one locale, with a prefix of that locale's own,
# so that the user's interface language is the locale's; fails when they were skipped rather
# than run. RUNS holds "program,filter" pairs separated by ";".
# cmake -DWINE_RUN=... -DLOCALES=... -DLOCALE=zh_TW -DLANGUAGE=traditional -DPREFIX=... -DRUNS=... -P this
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS ${LOCALES}/${LOCALE}.UTF-8)
  file(MAKE_DIRECTORY ${LOCALES})
  execute_process(COMMAND localedef -i ${LOCALE} -f UTF-8 ${LOCALES}/${LOCALE}.UTF-8 OUTPUT_QUIET ERROR_QUIET)
endif()
set(ENV{LOCPATH} ${LOCALES})
set(ENV{LC_ALL} ${LOCALE}.UTF-8)
set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{ORVANE_INTERFACE_LANGUAGE} ${LANGUAGE})

foreach(run ${RUNS})
  string(REPLACE "," ";" run ${run})
  list(GET run 0 program)
  list(GET run 1 filter)
  execute_process(COMMAND xvfb-run -a -s "-screen 0 1024x768x24" ${WINE_RUN} ${program} --gtest_filter=${filter}
    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc TIMEOUT 300)
  if(NOT rc EQUAL 0 OR out MATCHES "SKIPPED" OR NOT out MATCHES "PASSED")
    message(FATAL_ERROR "${program} --gtest_filter=${filter} in ${LOCALE} ended with ${rc}:\n${out}")
  endif()
  message("${out}")
endforeach()
