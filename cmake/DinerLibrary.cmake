# One static library per top-level folder; sources are picked up by glob so that
# adding a file never means editing a list.
function(diner_library name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _srcs)
    # A folder whose code is still headers only.
    set(_stub "${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp")
    file(WRITE "${_stub}" "")
    set(_srcs "${_stub}")
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/src")
  set(_links ${ARGN})
  if(_links)
    target_link_libraries(${name} ${_links})
  endif()
endfunction()

# The libraries of the game in their order, bottom first, as src/layers.txt lists them
# (one name a line; "#" starts a comment). Editing the file reconfigures the build.
function(diner_read_layers out)
  set(_file "${CMAKE_SOURCE_DIR}/src/layers.txt")
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_file}")
  file(STRINGS "${_file}" _lines)
  set(_names "")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "#.*" "" _line "${_line}")
    string(STRIP "${_line}" _line)
    if(_line)
      list(APPEND _names "${_line}")
    endif()
  endforeach()
  set(${out} "${_names}" PARENT_SCOPE)
endfunction()

# One test executable per library, run by ctest.
function(diner_tests name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs} "${CMAKE_SOURCE_DIR}/tests/test_main.cpp")
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  # The code under test keeps the build type's optimisation and debug information.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:${DINER_TESTS_CXX_FLAGS}>)
  target_compile_definitions(${name} PRIVATE
    DINER_CONTENT_DIR="${DINER_CONTENT_DIR}"
    DINER_GENERATED_CONTENT_DIR="${DINER_GENERATED_CONTENT_DIR}"
    DINER_TESTS_DIR="${CMAKE_SOURCE_DIR}/tests")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
