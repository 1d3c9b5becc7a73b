# For the scripts that run a program under Wine in a Chinese locale: a zh_CN UTF-8 locale of the
# build's own in LOCALES, so that Wine takes code page 936 (GBK) as the ANSI code page.
if(NOT EXISTS ${LOCALES}/zh_CN.UTF-8)
  file(MAKE_DIRECTORY ${LOCALES})
  execute_process(COMMAND localedef -i zh_CN -f UTF-8 ${LOCALES}/zh_CN.UTF-8 OUTPUT_QUIET ERROR_QUIET)
endif()
set(ENV{LOCPATH} ${LOCALES})
set(ENV{LC_ALL} zh_CN.UTF-8)
