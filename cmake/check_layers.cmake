# Reads the #include lines of the program's files against the table of
# allowed edges in layer_table.cmake.
#
# As a build step (cmake/layers.cmake), once per folder of the table and once
# for the folders outside it; on success it writes the stamp and a depfile
# that names every file and folder it read, so the step runs again only when
# one of them changes:
#   cmake -DSOURCE_DIR=... -DFOLDER=engine|<outside> -DSTAMP=... -DDEPFILE=...
#         -P check_layers.cmake
# Whole, from CTest, and then also what the built programs link:
#   cmake -DSOURCE_DIR=... [-DEXPAND=...] [-DEXPAND_PNG=...] [-DWINDOW=...]
#         [-DQT_FREE=a.so,b.so]
#         -P check_layers.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layer_rules.cmake)

set(violations "")
set(checked 0)
set(read ${CMAKE_CURRENT_LIST_DIR}/layer_table.cmake ${CMAKE_CURRENT_LIST_DIR}/layer_rules.cmake
    ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)

function(check_folder folder)
  telm_cpp_files(${SOURCE_DIR} ${folder} files)
  foreach(file IN LISTS files)
    telm_check_file(${SOURCE_DIR} ${file} violations)
    list(APPEND read ${SOURCE_DIR}/${file})
  endforeach()
  list(LENGTH files count)
  math(EXPR checked "${checked} + ${count}")
  telm_folders_under(${SOURCE_DIR} ${folder} folders)
  list(APPEND read ${folders})
  set(violations ${violations} PARENT_SCOPE)
  set(read ${read} PARENT_SCOPE)
  set(checked ${checked} PARENT_SCOPE)
endfunction()

function(check_outside)
  telm_check_outside(${SOURCE_DIR} violations folders)
  list(APPEND read ${folders})
  set(violations ${violations} PARENT_SCOPE)
  set(read ${read} PARENT_SCOPE)
endfunction()

if(DEFINED FOLDER)
  if(FOLDER STREQUAL "<outside>")
    check_outside()
  else()
    check_folder(${FOLDER})
  endif()
else()
  telm_layer_folders(folders)
  foreach(folder IN LISTS folders)
    check_folder(${folder})
  endforeach()
  check_outside()
  if(checked EQUAL 0)
    message(FATAL_ERROR "no file of the program was found under ${SOURCE_DIR}")
  endif()
endif()

# What the programs link: telm-expand no Qt at all, its picture writer no
# widgets, the window no print support.
function(check_links program forbidden)
  if(NOT program)
    return()
  endif()
  execute_process(COMMAND ldd ${program} OUTPUT_VARIABLE linked RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    set(violations ${violations} "cannot run ldd on ${program}" PARENT_SCOPE)
  elseif(linked MATCHES "${forbidden}")
    set(violations ${violations} "${program} links ${CMAKE_MATCH_0}" PARENT_SCOPE)
  endif()
endfunction()
check_links("${EXPAND}" "libQt6[A-Za-z]*")
string(REPLACE "," ";" qt_free "${QT_FREE}")
foreach(library IN LISTS qt_free)
  check_links("${library}" "libQt6[A-Za-z]*")
endforeach()
check_links("${EXPAND_PNG}" "libQt6Widgets")
# The window starts without Qt Print Support, which its printing module loads.
check_links("${WINDOW}" "libQt6PrintSupport")

if(violations)
  list(JOIN violations "\n\n" text)
  # Printed as it is, without CMake's own framing, so that the message reads
  # like a compiler's and editors can jump to the line.
  message("${text}\n")
  message(FATAL_ERROR "the layer rules of cmake/layer_table.cmake are broken (see above)")
endif()
if(DEFINED STAMP)
  list(REMOVE_DUPLICATES read)
  set(rule "${STAMP}:")
  foreach(path IN LISTS read)
    string(REPLACE " " "\\ " path "${path}")
    string(APPEND rule " \\\n  ${path}")
  endforeach()
  file(WRITE ${DEPFILE} "${rule}\n")
  file(TOUCH ${STAMP})
else()
  message(STATUS "${checked} files keep to the layers")
endif()
