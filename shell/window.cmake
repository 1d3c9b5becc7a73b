# The window (Windows only): the control layer and TFormMain as a library, so the window tests
# drive the same code as Orvane.exe.

# Toolbar pictures and the program icon, drawn at build time by a host program.
find_program(ORVANE_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
set(pictures_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures)
set(pictures add del info preview begin help about exit orvane waiting converting done incomplete failed)
list(TRANSFORM pictures PREPEND ${pictures_dir}/ OUTPUT_VARIABLE picture_files)
list(TRANSFORM picture_files APPEND .ico)
add_custom_command(
  OUTPUT ${picture_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${pictures_dir}
  COMMAND ${ORVANE_HOST_CXX} -std=c++20 -O2 ${CMAKE_CURRENT_SOURCE_DIR}/pictures/make_pictures.cpp
          -o ${CMAKE_CURRENT_BINARY_DIR}/make_pictures
  COMMAND ${CMAKE_CURRENT_BINARY_DIR}/make_pictures ${pictures_dir}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/pictures/make_pictures.cpp
  COMMENT "Drawing the toolbar pictures")
add_custom_target(orvane_pictures DEPENDS ${picture_files})

# The resource script finds the pictures and the manifest beside it.
set(rc_dir ${CMAKE_CURRENT_BINARY_DIR}/rc)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/orvane.rc ${rc_dir}/orvane.rc COPYONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/orvane.manifest ${rc_dir}/orvane.manifest COPYONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/resource_ids.h ${rc_dir}/resource_ids.h COPYONLY)
set(rc_copies)
foreach(p ${pictures})
  add_custom_command(OUTPUT ${rc_dir}/${p}.ico
    COMMAND ${CMAKE_COMMAND} -E copy ${pictures_dir}/${p}.ico ${rc_dir}/${p}.ico
    DEPENDS ${pictures_dir}/${p}.ico)
  list(APPEND rc_copies ${rc_dir}/${p}.ico)
endforeach()
set_source_files_properties(${rc_dir}/orvane.rc PROPERTIES OBJECT_DEPENDS "${rc_copies}")
add_library(orvane_resources OBJECT ${rc_dir}/orvane.rc ${rc_copies})

file(GLOB shell_ui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
file(GLOB shell_form_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Unit1*.cpp)
add_library(orvane_shell STATIC ${shell_ui_sources} ${shell_form_sources}
  ${CMAKE_CURRENT_SOURCE_DIR}/file_adding.cpp ${CMAKE_CURRENT_SOURCE_DIR}/vd_priority.cpp)
target_compile_definitions(orvane_shell PUBLIC UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
target_link_libraries(orvane_shell PUBLIC orvane_shell_logic orvane_engine orvane_platform
  comctl32 comdlg32 shell32 ole32 gdi32 user32 advapi32)

add_executable(Orvane WIN32 ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp $<TARGET_OBJECTS:orvane_resources>)
target_link_libraries(Orvane PRIVATE orvane_shell)

# Window tests: the real window driven in-process, under Xvfb and Wine. They run one at a time,
# since they look for other programs' windows and share the clipboard and the registry.
find_program(ORVANE_FFMPEG ffmpeg REQUIRED)
set(clips_dir ${CMAKE_BINARY_DIR}/shell/clips)
set(clips)
foreach(clip "a320.avi;320x240" "b640.avi;640x360")
  list(GET clip 0 name)
  list(GET clip 1 size)
  add_custom_command(OUTPUT ${clips_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${clips_dir}
    COMMAND ${ORVANE_FFMPEG} -loglevel error -y -f lavfi -i testsrc=size=${size}:rate=25:duration=0.4
            -f lavfi -i sine=sample_rate=8000:duration=0.4 -ac 2 -c:v mpeg4 -c:a pcm_s16le ${clips_dir}/${name}
    COMMENT "Making the window test clip ${name}" VERBATIM)
  list(APPEND clips ${clips_dir}/${name})
endforeach()
# Sound only: recognised, but no video source.
add_custom_command(OUTPUT ${clips_dir}/sound.mp3
  COMMAND ${CMAKE_COMMAND} -E make_directory ${clips_dir}
  COMMAND ${ORVANE_FFMPEG} -loglevel error -y -f lavfi -i sine=sample_rate=22050:duration=0.5 -c:a libmp3lame
          ${clips_dir}/sound.mp3
  COMMENT "Making the window test clip sound.mp3" VERBATIM)
list(APPEND clips ${clips_dir}/sound.mp3)
add_custom_target(shell_window_clips DEPENDS ${clips})

file(GLOB shell_window_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/window_*.cpp)
add_executable(shell_window_tests ${shell_window_tests} $<TARGET_OBJECTS:orvane_resources>)
target_link_libraries(shell_window_tests PRIVATE orvane_shell GTest::gtest_main GTest::gmock)
target_include_directories(shell_window_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(shell_window_tests PRIVATE
  ORVANE_SHIPPED_LANGUAGES="${CMAKE_SOURCE_DIR}/shell/appdir/Languages")
set_target_properties(shell_window_tests PROPERTIES
  CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_SOURCE_DIR}/tests/run-window-test)
add_dependencies(shell_window_tests shell_window_clips)
foreach(dep stand_in_virtualdub stand_in_player mediainfo_dll orvane-cli)
  if(TARGET ${dep})
    add_dependencies(shell_window_tests ${dep})
  endif()
endforeach()
gtest_discover_tests(shell_window_tests
  DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 120
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  PROPERTIES RUN_SERIAL TRUE TIMEOUT 120
             ENVIRONMENT ORVANE_BINARY_DIR=${CMAKE_BINARY_DIR})

# The first start's language in other interface languages than the usual Chinese (PRC) one.
foreach(interface "zh_TW;traditional" "en_US;english")
  list(GET interface 0 locale)
  list(GET interface 1 language)
  add_test(NAME WindowLanguage.FirstStartIn_${locale}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/run-window-test $<TARGET_FILE:shell_window_tests>
            --gtest_filter=WindowLanguage.FirstStartSpeaksTheInterfaceLanguageAndASavedOneWins
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(WindowLanguage.FirstStartIn_${locale} PROPERTIES RUN_SERIAL TRUE TIMEOUT 180
    ENVIRONMENT "ORVANE_BINARY_DIR=${CMAKE_BINARY_DIR};ORVANE_WINDOW_LOCALE=${locale};ORVANE_INTERFACE_LANGUAGE=${language}")
endforeach()

# Simplified characters on a Traditional (Big5) system, beyond its code page like Hangul under GBK.
add_test(NAME WindowFollow.NamesBeyondTheCodePageAreConvertedUnderTheirOwnNames_zh_TW
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/run-window-test $<TARGET_FILE:shell_window_tests>
          --gtest_filter=WindowFollow.NamesBeyondTheCodePageAreConvertedUnderTheirOwnNames
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(WindowFollow.NamesBeyondTheCodePageAreConvertedUnderTheirOwnNames_zh_TW PROPERTIES
  RUN_SERIAL TRUE TIMEOUT 180 ENVIRONMENT "ORVANE_BINARY_DIR=${CMAKE_BINARY_DIR};ORVANE_WINDOW_LOCALE=zh_TW")

# The window on big lists against the CLI, run by hand (scripts/list-bench), not by ctest.
add_executable(list_bench ${CMAKE_CURRENT_SOURCE_DIR}/bench/list_bench.cpp)
target_link_libraries(list_bench PRIVATE orvane_engine orvane_platform psapi)
target_include_directories(list_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(list_bench PRIVATE UNICODE _UNICODE NOMINMAX ORVANE_CLIPS_DIR="Z:${CMAKE_BINARY_DIR}/clips")
add_dependencies(list_bench Orvane orvane-cli probe_clips mediainfo_dll)
add_executable(list_ops_bench ${CMAKE_CURRENT_SOURCE_DIR}/bench/list_ops_bench.cpp $<TARGET_OBJECTS:orvane_resources>)
target_link_libraries(list_ops_bench PRIVATE orvane_shell psapi)
target_include_directories(list_ops_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(list_ops_bench PRIVATE ORVANE_CLIPS_DIR="Z:${CMAKE_BINARY_DIR}/clips"
  ORVANE_SHIPPED_LANGUAGES="Z:${CMAKE_SOURCE_DIR}/shell/appdir/Languages")
add_dependencies(list_ops_bench orvane-cli probe_clips mediainfo_dll)
