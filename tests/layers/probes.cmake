# Breaks the layer rules in a scratch copy of the repository, one way at a
# time, and checks that the build (or the configuration) fails and says why:
# a call from display/ into the engine through a declaration written by hand,
# promo/ including the window or the engine's expansion, a file in a folder
# of no layer, and a link the layer table does not allow.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCOMPILER=... -P probes.cmake
cmake_policy(VERSION 3.25)
set(copy ${WORK_DIR}/source)
set(build ${WORK_DIR}/build)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${copy})

# The repository without its build folders and downloaded packages.
file(GLOB entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(entry IN LISTS entries)
  if(entry MATCHES "^(\\.|build$)" OR EXISTS ${SOURCE_DIR}/${entry}/CMakeCache.txt)
    continue()
  endif()
  file(COPY ${SOURCE_DIR}/${entry} DESTINATION ${copy} PATTERN node_modules EXCLUDE)
endforeach()

# Runs the configuration or the build of the copy and checks whether it
# failed as expected; the output is left in output.
function(run step expect_failure)
  if(step STREQUAL "configure")
    set(command ${CMAKE_COMMAND} -S ${copy} -B ${build} -G ${GENERATOR}
        -DCMAKE_CXX_COMPILER=${COMPILER} -DTELM_GUI=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
  else()
    set(command ${CMAKE_COMMAND} --build ${build} -j 4 --target telm_promo telm_display_link_check)
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  set(output "${output}" PARENT_SCOPE)
  if(expect_failure AND status EQUAL 0)
    message(FATAL_ERROR "the ${step} succeeded but should have failed:\n${output}")
  elseif(NOT expect_failure AND NOT status EQUAL 0)
    message(FATAL_ERROR "the ${step} of the scratch copy failed:\n${output}")
  endif()
endfunction()

function(expect_in output text probe)
  string(FIND "${output}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${probe}: the output does not say\n  ${text}\nIt was:\n${output}")
  endif()
  message(STATUS "${probe}: fails, saying \"${text}\"")
endfunction()

# Untouched, the copy builds: what fails below fails for the probe.
run(configure FALSE)
run(build FALSE)

# The display calls the engine through a declaration of its own, with no
# include the check could see: the display's link check leaves the symbol
# undefined.
file(WRITE ${copy}/display/layer_probe.cpp [[
#include <cstdint>
#include <string_view>

namespace telm {
struct IntegerReading {
    std::int32_t value = 0;
    std::size_t errorPosition = 0;
};
IntegerReading textToInteger(std::string_view text);
int probeValue() { return textToInteger("12").value; }
}  // namespace telm
]])
file(READ ${copy}/display/CMakeLists.txt display_lists)
file(APPEND ${copy}/display/CMakeLists.txt "target_sources(telm_display PRIVATE layer_probe.cpp)\n")
run(build TRUE)
expect_in("${output}" "undefined reference to `telm::textToInteger" "display calling the engine")
file(WRITE ${copy}/display/CMakeLists.txt "${display_lists}")
file(REMOVE ${copy}/display/layer_probe.cpp)

# Includes the panel may not make, each in a new file that no CMakeLists
# names: the check reads the folder.
foreach(header window/form1.h engine/expansion.h)
  file(WRITE ${copy}/promo/layer_probe.cpp "#include \"promo/date_test.h\"\n#include \"${header}\"\n")
  run(build TRUE)
  expect_in("${output}" "promo/layer_probe.cpp:2: error: #include \"${header}\" breaks the layer rules"
            "promo including ${header}")
  expect_in("${output}" "promo/layer_probe.cpp is in the layer 'promo', which may include only: "
            "promo including ${header}")
  file(REMOVE ${copy}/promo/layer_probe.cpp)
endforeach()

# A folder the layer table does not name.
file(WRITE ${copy}/layerless/probe.h "#pragma once\n")
run(build TRUE)
expect_in("${output}" "layerless/probe.h: error: this file is in no layer" "a folder of no layer")
file(REMOVE_RECURSE ${copy}/layerless)

# A link the table does not allow stops the configuration.
file(APPEND ${copy}/display/CMakeLists.txt "target_link_libraries(telm_display PRIVATE telm_engine)\n")
run(configure TRUE)
expect_in("${output}" "telm_display (layer 'display') links the layer 'engine', which"
          "display linking the engine")
file(WRITE ${copy}/display/CMakeLists.txt "${display_lists}")

# Mended again, the copy builds.
run(configure FALSE)
run(build FALSE)
