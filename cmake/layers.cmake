# How the build holds the layers apart: include roots and link checks.
include(${CMAKE_CURRENT_LIST_DIR}/layer_table.cmake)

# Exposes the given headers of the current folder under an include root of
# the target's own. A library's own sources see it too (PUBLIC); a header-only
# target passes INTERFACE.
function(telm_layer_headers target scope)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  foreach(header IN LISTS ARGN)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${header})
    get_filename_component(folder ${root}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${relative} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

option(TELM_LINK_CHECKS "Link every layer on its own to catch calls it may not make" ON)

# Links a static layer's objects, with only the libraries it declares, into a
# shared object that may leave no symbol undefined.
function(telm_link_check target)
  if(NOT TELM_LINK_CHECKS)
    return()
  endif()
  add_library(${target}_link_check SHARED $<TARGET_OBJECTS:${target}>)
  get_target_property(uses ${target} LINK_LIBRARIES)
  if(uses)
    target_link_libraries(${target}_link_check PRIVATE ${uses})
  endif()
  target_link_options(${target}_link_check PRIVATE -Wl,--no-undefined)
endfunction()
