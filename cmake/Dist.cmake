# The application folder as we ship it. Its data files live in shell/appdir; the cross build
# assembles them with the programs under <build>/dist/Orvane/ and zips that to <build>/dist/Orvane.zip.
set(ORVANE_APPDIR ${CMAKE_SOURCE_DIR}/shell/appdir)

orvane_add_test(appdir_tests
  ${ORVANE_APPDIR}/tests/language_files_test.cpp
  ${ORVANE_APPDIR}/tests/data_files_test.cpp)
target_link_libraries(appdir_tests PRIVATE orvane_engine)

if(NOT CMAKE_CROSSCOMPILING)
  return()
endif()

# Windows' own registry editor takes Priority.reg; in a Wine prefix of this test's own.
add_test(NAME appdir_priority_reg_import
  COMMAND ${CMAKE_COMMAND} -DWINE_RUN=${CMAKE_SOURCE_DIR}/scripts/wine-run
          -DREG_FILE=${ORVANE_APPDIR}/Priority.reg -DPREFIX_DIR=${CMAKE_BINARY_DIR}/appdir-wine
          -P ${ORVANE_APPDIR}/tests/check_priority_import.cmake)
set_tests_properties(appdir_priority_reg_import PROPERTIES TIMEOUT 180)

include(${CMAKE_SOURCE_DIR}/cmake/VersionResource.cmake)
orvane_version_resource(orvane-cli "Orvane command-line batch converter")
orvane_version_resource(caprel "DVD bitmap subtitle library")
if(TARGET Orvane)
  orvane_version_resource(Orvane "Orvane batch video converter for portable media players")
endif()

set(dist_root ${CMAKE_BINARY_DIR}/dist)
set(dist_dir ${dist_root}/Orvane)
set(dist_zip ${dist_root}/Orvane.zip)

file(GLOB_RECURSE appdir_files CONFIGURE_DEPENDS ${ORVANE_APPDIR}/*)
list(FILTER appdir_files EXCLUDE REGEX "^${ORVANE_APPDIR}/(tests/|\\.gitattributes)")

# The programs beside Orvane.exe; the window is left out while its target does not exist.
set(dist_programs $<TARGET_FILE:orvane-cli>)
set(dist_depends orvane-cli caprel_vd caprel)
if(TARGET Orvane)
  list(PREPEND dist_programs $<TARGET_FILE:Orvane>)
  list(APPEND dist_depends Orvane)
endif()
if(TARGET mediainfo_dll)
  list(APPEND dist_programs ${ORVANE_MEDIAINFO_DLL})
  list(APPEND dist_depends mediainfo_dll ${ORVANE_MEDIAINFO_DLL})
endif()

# The programs and libraries as they lie in the application folder.
set(dist_files ${dist_dir}/$<TARGET_FILE_NAME:orvane-cli> ${dist_dir}/VirtualDub/$<TARGET_FILE_NAME:caprel>
               ${dist_dir}/VirtualDub/plugins/$<TARGET_FILE_NAME:caprel_vd>)
if(TARGET Orvane)
  list(APPEND dist_files ${dist_dir}/$<TARGET_FILE_NAME:Orvane>)
endif()
if(TARGET mediainfo_dll)
  list(APPEND dist_files ${dist_dir}/MediaInfo.dll)
endif()

add_custom_command(
  OUTPUT ${dist_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${dist_dir} ${dist_zip}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${ORVANE_APPDIR} ${dist_dir}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${dist_dir}/tests ${dist_dir}/.gitattributes
  COMMAND ${CMAKE_COMMAND} -E copy ${dist_programs} ${dist_dir}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:caprel> ${dist_dir}/VirtualDub
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dist_dir}/VirtualDub/plugins
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:caprel_vd> ${dist_dir}/VirtualDub/plugins
  # Shipped without debug sections; the build folder keeps the full programs for debugging.
  COMMAND ${CMAKE_STRIP} --strip-all ${dist_files}
  # libarchive marks the Chinese file names as UTF-8 in the zip.
  COMMAND ${CMAKE_COMMAND} -E tar cf ${dist_zip} --format=zip Orvane
  WORKING_DIRECTORY ${dist_root}
  DEPENDS ${appdir_files} ${dist_depends}
  COMMENT "Assembling the application folder and Orvane.zip"
  VERBATIM)
add_custom_target(dist ALL DEPENDS ${dist_zip})

set(expected_programs orvane-cli.exe)
if(TARGET Orvane)
  list(APPEND expected_programs Orvane.exe)
endif()
if(TARGET mediainfo_dll)
  list(APPEND expected_programs MediaInfo.dll)
endif()
add_test(NAME dist_layout
  COMMAND ${CMAKE_COMMAND} -DZIP=${dist_zip} -DAPPDIR=${ORVANE_APPDIR} "-DPROGRAMS=${expected_programs}"
          -DWORK=${CMAKE_BINARY_DIR}/dist-check -P ${ORVANE_APPDIR}/tests/check_dist.cmake)
