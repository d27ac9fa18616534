# Reads the #include lines of every file of the program's layers against the
# table of allowed edges in layer_table.cmake, and, when given the built
# programs, checks what they link. Run by CTest:
#   cmake -DSOURCE_DIR=... [-DEXPAND=...] [-DEXPAND_PNG=...] [-DWINDOW=...] [-DQT_FREE=a.so,b.so]
#         -P check_layers.cmake
include(${CMAKE_CURRENT_LIST_DIR}/layer_table.cmake)
cmake_policy(VERSION 3.25)

# Headers of Qt Widgets; every other <Q...> header is Qt Core or Gui.
set(widget_headers QApplication QWidget QMenu QLabel QLineEdit QPushButton QScrollBar
    QAbstractScrollArea QAbstractSlider QAbstractButton QStyle QStyleOption QStyleOptionSlider
    QMainWindow QDialog QScrollArea QFrame QBoxLayout QVBoxLayout QHBoxLayout QLayout
    QFileDialog QMessageBox QPrinter QPrintDialog QButtonGroup QRadioButton)

function(layer_of path out)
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

set(violations "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/model/* ${SOURCE_DIR}/engine/* ${SOURCE_DIR}/formats/* ${SOURCE_DIR}/values/*
     ${SOURCE_DIR}/answer/*
     ${SOURCE_DIR}/toolkit/* ${SOURCE_DIR}/display/* ${SOURCE_DIR}/promo/* ${SOURCE_DIR}/form/*
     ${SOURCE_DIR}/window/* ${SOURCE_DIR}/app/* ${SOURCE_DIR}/cli/* ${SOURCE_DIR}/web/*)
list(FILTER files INCLUDE REGEX "\\.(h|hpp|cpp|cc)$")
set(checked 0)
foreach(file IN LISTS files)
  layer_of(${file} own)
  if(own STREQUAL "")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  set(uses ${TELM_LAYER_${own}_USES})
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      if(header MATCHES "\\.\\.")
        list(APPEND violations "${file}: '${header}' reaches out of its folder")
        continue()
      endif()
      layer_of(${header} target)
      if(target STREQUAL "" OR target STREQUAL own)
        continue()
      endif()
      if(NOT target IN_LIST uses AND NOT header IN_LIST uses)
        list(APPEND violations "${file} (${own}) may not include ${header} (${target})")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)")
      set(header ${CMAKE_MATCH_1})
      set(kind Qt)
      if(header IN_LIST widget_headers OR header STREQUAL "QtWidgets")
        set(kind QtWidgets)
      endif()
      if(NOT kind IN_LIST uses)
        list(APPEND violations "${file} (${own}) may not include <${header}> (${kind})")
      endif()
    endif()
  endforeach()
endforeach()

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

if(checked EQUAL 0)
  message(FATAL_ERROR "no file of the program was found under ${SOURCE_DIR}")
endif()
if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "layer rules broken:\n  ${text}")
endif()
message(STATUS "${checked} files keep to the layers")
