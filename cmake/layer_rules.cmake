# How a file is judged against the layer table: which layer owns it, which
# folders the table covers, and whether each of its #include lines keeps to
# the table. Used by the build's check (cmake/check_layers.cmake) and by the
# comparison of the table with the libraries' link lists (cmake/layers.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/layer_table.cmake)

# Headers of Qt Widgets; every other <Q...> header is Qt Core or Gui.
set(TELM_WIDGET_HEADERS QApplication QWidget QMenu QLabel QLineEdit QPushButton QScrollBar
    QAbstractScrollArea QAbstractSlider QAbstractButton QStyle QStyleOption QStyleOptionSlider
    QMainWindow QDialog QScrollArea QFrame QBoxLayout QVBoxLayout QHBoxLayout QLayout
    QFileDialog QMessageBox QPrinter QPrintDialog QButtonGroup QRadioButton QtWidgets)

# The layer that owns path (relative to the repository root), or "".
function(telm_layer_of path out)
  foreach(layer IN LISTS TELM_LAYERS)
    foreach(prefix IN LISTS TELM_LAYER_${layer}_FILES)
      string(FIND "${path}" "${prefix}" at)
      if(at EQUAL 0)
        set(${out} ${layer} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The top folders that hold the layers' files, as the table names them.
function(telm_layer_folders out)
  set(folders "")
  foreach(layer IN LISTS TELM_LAYERS)
    foreach(prefix IN LISTS TELM_LAYER_${layer}_FILES)
      string(REGEX REPLACE "/.*" "" folder "${prefix}")
      list(APPEND folders ${folder})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Every folder under folder (relative to root), itself included, as absolute
# paths, without going into a package manager's downloads (node_modules):
# a file added or removed changes its folder's time.
function(telm_folders_under root folder out)
  set(found "")
  set(queue ${root}/${folder})
  while(queue)
    list(POP_FRONT queue next)
    list(APPEND found ${next})
    file(GLOB entries LIST_DIRECTORIES true ${next}/*)
    foreach(entry IN LISTS entries)
      if(IS_DIRECTORY ${entry} AND NOT entry MATCHES "/node_modules$")
        list(APPEND queue ${entry})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The C++ files under folder (relative to root), none of a package manager's
# downloads among them.
function(telm_cpp_files root folder out)
  telm_folders_under(${root} ${folder} folders)
  set(files "")
  foreach(dir IN LISTS folders)
    file(GLOB found RELATIVE ${root} ${dir}/*.h ${dir}/*.hpp ${dir}/*.cpp ${dir}/*.cc)
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The line number of the first line of text that holds what.
function(telm_line_of text what out)
  string(FIND "${text}" "${what}" at)
  string(SUBSTRING "${text}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks count)
  math(EXPR line "${count} + 1")
  set(${out} ${line} PARENT_SCOPE)
endfunction()

# What a layer may use, in words, each layer with its files:
# "canvas (toolkit/canvas.h, toolkit/colors.h), engine/integer_text.h", or
# "nothing but the standard library".
function(telm_uses_in_words layer out)
  set(words "")
  foreach(use IN LISTS TELM_LAYER_${layer}_USES)
    if(DEFINED TELM_LAYER_${use}_FILES)
      list(JOIN TELM_LAYER_${use}_FILES ", " files)
      list(APPEND words "${use} (${files})")
    else()
      list(APPEND words "${use}")
    endif()
  endforeach()
  if(words)
    list(JOIN words ", " words)
  else()
    set(words "nothing but the standard library")
  endif()
  set(${out} "${words}" PARENT_SCOPE)
endfunction()

# Appends to the list named by out one message for each #include of file
# (relative to root) that its layer may not make, and one when the file is
# in no layer. Each message starts with file:line, as a compiler's does.
function(telm_check_file root file out)
  set(file_found "")
  telm_layer_of(${file} own)
  if(own STREQUAL "")
    list(APPEND file_found "${file}: error: this file is in no layer
  Every C++ file of the program belongs to one layer of cmake/layer_table.cmake. Add its \
folder (or the beginning of its name) to the _FILES of a layer there, or add a new layer with \
what it may include.")
    set(${out} ${${out}} ${file_found} PARENT_SCOPE)
    return()
  endif()
  set(uses ${TELM_LAYER_${own}_USES})
  telm_uses_in_words(${own} allowed)
  get_filename_component(folder ${file} DIRECTORY)
  file(READ ${root}/${file} text)
  file(STRINGS ${root}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
      continue()
    endif()
    set(opening ${CMAKE_MATCH_1})
    set(header ${CMAKE_MATCH_2})
    set(written "\"${header}\"")
    if(opening STREQUAL "<")
      set(written "<${header}>")
    endif()
    if(opening STREQUAL "<" AND header MATCHES "^Q[A-Za-z]*$")
      set(kind Qt)
      if(header IN_LIST TELM_WIDGET_HEADERS)
        set(kind QtWidgets)
      endif()
      if(NOT kind IN_LIST uses)
        telm_line_of("${text}" "${line}" at)
        list(APPEND file_found "${file}:${at}: error: #include <${header}> breaks the layer rules
  ${file} is in the layer '${own}', which may include only: ${allowed}
  <${header}> is part of ${kind}
  The layers and what each may include are listed in cmake/layer_table.cmake.")
      endif()
      continue()
    endif()
    if(header MATCHES "(^|/)\\.\\.(/|$)")
      telm_line_of("${text}" "${line}" at)
      list(APPEND file_found "${file}:${at}: error: #include ${written} reaches out of its folder \
with '..'
  Name a header by its path from the repository root, as in \"engine/relation.h\".")
      continue()
    endif()
    # A quoted name is found beside the including file first, as the
    # compiler finds it.
    set(path ${header})
    if(opening STREQUAL "\"" AND folder AND EXISTS ${root}/${folder}/${header})
      set(path ${folder}/${header})
    endif()
    telm_layer_of(${path} target)
    if(target STREQUAL "" OR target STREQUAL own)
      continue()
    endif()
    if(NOT target IN_LIST uses AND NOT path IN_LIST uses)
      telm_line_of("${text}" "${line}" at)
      list(APPEND file_found "${file}:${at}: error: #include ${written} breaks the layer rules
  ${file} is in the layer '${own}', which may include only: ${allowed}
  ${path} is in the layer '${target}'
  The layers and what each may include are listed in cmake/layer_table.cmake. If the new edge \
is meant, add it there and link the library too.")
    endif()
  endforeach()
  set(${out} ${${out}} ${file_found} PARENT_SCOPE)
endfunction()

# Appends to out a message for every C++ file outside the table's folders and
# the developers' folders (TELM_DEVELOPER_FOLDERS), so that a new folder
# cannot go unchecked. Sets folders_read to the folders it looked into.
function(telm_check_outside root out folders_read)
  telm_layer_folders(layer_folders)
  file(GLOB entries RELATIVE ${root} LIST_DIRECTORIES true ${root}/*)
  set(outside_found "")
  set(read ${root})
  foreach(entry IN LISTS entries)
    if(NOT IS_DIRECTORY ${root}/${entry} OR entry MATCHES "^\\." OR entry STREQUAL "build"
       OR entry IN_LIST layer_folders OR entry IN_LIST TELM_DEVELOPER_FOLDERS)
      continue()
    endif()
    if(EXISTS ${root}/${entry}/CMakeCache.txt)
      continue()
    endif()
    telm_folders_under(${root} ${entry} under)
    list(APPEND read ${under})
    telm_cpp_files(${root} ${entry} files)
    foreach(file IN LISTS files)
      telm_check_file(${root} ${file} outside_found)
    endforeach()
  endforeach()
  set(${out} ${${out}} ${outside_found} PARENT_SCOPE)
  set(${folders_read} ${read} PARENT_SCOPE)
endfunction()
