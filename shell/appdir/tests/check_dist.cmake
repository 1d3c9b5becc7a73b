# Opens the shipped zip and checks the application folder in it: exactly the expected files, the
# data files byte for byte as in shell/appdir, Windows programs stripped and with a version
# resource, and UTF-8 marked Chinese names.
# cmake -DZIP=... -DAPPDIR=... -DPROGRAMS=a.exe;b.dll -DWORK=... -P check_dist.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${ZIP}")
  message(FATAL_ERROR "No zip at ${ZIP}: build the dist target first")
endif()

set(expected
  Priority.reg Readme_CHS.rtf Readme_CHT.rtf Readme_ENG.rtf Sample.srt.style
  Languages/English Languages/简体中文 Languages/繁體中文
  vcf/README.txt plugins/README.txt "Tamsin Viewer/README.txt" VirtualDub/README.txt
  VirtualDub/caprel.dll VirtualDub/plugins/caprel_vd.vdf
  ${PROGRAMS})
list(TRANSFORM expected PREPEND Orvane/)
list(SORT expected)

execute_process(COMMAND unzip -Z1 ${ZIP} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "unzip cannot list ${ZIP}")
endif()
string(REPLACE "\n" ";" entries "${listing}")
list(FILTER entries EXCLUDE REGEX "(/|^)$")  # folders
list(SORT entries)
if(NOT entries STREQUAL expected)
  string(REPLACE ";" "\n  " e "${expected}")
  string(REPLACE ";" "\n  " f "${entries}")
  message(FATAL_ERROR "Zip holds\n  ${f}\nexpected\n  ${e}")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND unzip -q ${ZIP} -d ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "unzip cannot extract ${ZIP}")
endif()

set(failures "")
foreach(entry ${expected})
  string(REGEX REPLACE "^Orvane/" "" relative "${entry}")
  if(EXISTS "${APPDIR}/${relative}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${APPDIR}/${relative}" "${WORK}/${entry}"
                    RESULT_VARIABLE differ)
    if(differ)
      string(APPEND failures "  ${relative} differs from shell/appdir\n")
    endif()
  else()
    file(READ "${WORK}/${entry}" magic LIMIT 2 HEX)
    if(NOT magic STREQUAL "4d5a")
      string(APPEND failures "  ${relative} is not a Windows program or library\n")
    endif()
    # Stripped: the names of debug sections live in the symbol string table that stripping removes.
    file(STRINGS "${WORK}/${entry}" debug REGEX "\\.debug_(info|line|abbrev)" LIMIT_COUNT 1)
    if(debug)
      string(APPEND failures "  ${relative} still holds debug sections\n")
    endif()
    # A version resource with the fields Windows shows in a file's properties.
    file(STRINGS "${WORK}/${entry}" fields ENCODING UTF-16LE
         REGEX "^(VS_VERSION_INFO|FileVersion|ProductName|FileDescription|LegalCopyright)$")
    list(REMOVE_DUPLICATES fields)
    list(LENGTH fields found)
    if(NOT found EQUAL 5)
      string(APPEND failures "  ${relative} has a version resource with only: ${fields}\n")
    endif()
  endif()
endforeach()

# Little-endian number of `bytes` bytes at byte `at` of a hex string.
function(le_number hex at bytes out)
  set(value "")
  math(EXPR last "${bytes} - 1")
  foreach(i RANGE ${last})
    math(EXPR pos "(${at} + ${i}) * 2")
    string(SUBSTRING "${hex}" ${pos} 2 byte)
    set(value "${byte}${value}")
  endforeach()
  math(EXPR value "0x${value}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# Explorer and other unpackers read names as the OEM code page unless flag bit 11 says UTF-8.
file(SIZE ${ZIP} zip_size)
math(EXPR eocd_at "${zip_size} - 22")
file(READ ${ZIP} eocd OFFSET ${eocd_at} LIMIT 22 HEX)
le_number("${eocd}" 10 2 count)
le_number("${eocd}" 12 4 cd_size)
le_number("${eocd}" 16 4 cd_at)
file(READ ${ZIP} cd OFFSET ${cd_at} LIMIT ${cd_size} HEX)
set(at 0)
math(EXPR last "${count} - 1")
foreach(n RANGE ${last})
  le_number("${cd}" ${at}+8 2 flags)
  le_number("${cd}" ${at}+28 2 name_length)
  le_number("${cd}" ${at}+30 2 extra_length)
  le_number("${cd}" ${at}+32 2 comment_length)
  math(EXPR name_at "(${at} + 46) * 2")
  math(EXPR name_hex_length "${name_length} * 2")
  string(SUBSTRING "${cd}" ${name_at} ${name_hex_length} name_hex)
  string(REGEX MATCHALL ".." name_bytes "${name_hex}")
  list(FILTER name_bytes INCLUDE REGEX "^[89a-f]")
  math(EXPR utf8 "${flags} & 0x800")
  if(name_bytes)
    if(NOT utf8)
      string(APPEND failures "  a non-ASCII name (hex ${name_hex}) is not marked as UTF-8\n")
    endif()
  endif()
  math(EXPR at "${at} + 46 + ${name_length} + ${extra_length} + ${comment_length}")
endforeach()

if(failures)
  message(FATAL_ERROR "In ${ZIP}:\n${failures}")
endif()
