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
# (one a line; "#" starts a comment). A line "name: folder ..." names the library's
# folders under src/ ("**" is any run of folders); a plain name is its own top-level
# folder; the lines "folders name: ..." (folders in order inside a library), "hidden name:
# ..." and "allow name: ..." (what a library may not include) only the layer check reads. Each library's folders land in DINER_LAYER_FOLDERS_<name>. Editing
# the file reconfigures the build.
function(diner_read_layers out)
  set(_file "${CMAKE_SOURCE_DIR}/src/layers.txt")
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_file}")
  file(STRINGS "${_file}" _lines)
  set(_names "")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "#.*" "" _line "${_line}")
    string(STRIP "${_line}" _line)
    if(_line MATCHES "^(folders|hidden|allow|rules)[ \t]")
      continue()
    elseif(_line MATCHES "^([A-Za-z0-9_]+)[ \t]*:(.*)$")
      set(_name "${CMAKE_MATCH_1}")
      separate_arguments(_folders UNIX_COMMAND "${CMAKE_MATCH_2}")
    elseif(_line)
      set(_name "${_line}")
      set(_folders "${_line}")
    else()
      continue()
    endif()
    list(APPEND _names "${_name}")
    set(DINER_LAYER_FOLDERS_${_name} "${_folders}" PARENT_SCOPE)
  endforeach()
  set(${out} "${_names}" PARENT_SCOPE)
endfunction()

# Sorts the .cpp files under src/ among the libraries as scripts/check-layers.py does:
# a file goes to the library whose folder holding it is the deepest. Sets
# DINER_LAYER_SOURCES_<name> for every library of `layers`.
function(diner_layer_sources layers)
  foreach(_name IN LISTS layers)
    set(_sources_${_name} "")
  endforeach()
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp")
  foreach(_src IN LISTS _all)
    file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}/src" "${_src}")
    set(_owner "")
    set(_depth -1)
    foreach(_name IN LISTS layers)
      foreach(_folder IN LISTS DINER_LAYER_FOLDERS_${_name})
        string(REPLACE "**/" "([^/]+/)*" _pattern "${_folder}/")
        string(REGEX MATCH "^${_pattern}" _match "${_rel}")
        string(LENGTH "${_match}" _length)
        if(_match AND _length GREATER _depth)
          set(_owner "${_name}")
          set(_depth ${_length})
        endif()
      endforeach()
    endforeach()
    if(_owner)
      list(APPEND _sources_${_owner} "${_src}")
    endif()
  endforeach()
  foreach(_name IN LISTS layers)
    set(DINER_LAYER_SOURCES_${_name} "${_sources_${_name}}" PARENT_SCOPE)
  endforeach()
endfunction()

# One test program of SOURCES linking LIBRARIES; ctest runs each of its tests apart. With
# COST, ctest starts its tests before the cheaper ones. Each test has a time limit,
# DINER_TEST_TIMEOUT seconds unless TIMEOUT gives the program's own, so a hang fails the
# run and names the test instead of running into CI's limit.
function(diner_test_program name)
  cmake_parse_arguments(PARSE_ARGV 1 _arg "" "COST;TIMEOUT" "SOURCES;LIBRARIES")
  if(NOT _arg_TIMEOUT)
    set(_arg_TIMEOUT ${DINER_TEST_TIMEOUT})
  endif()
  math(EXPR _arg_TIMEOUT "${_arg_TIMEOUT} * ${DINER_TEST_TIMEOUT_SCALE}")
  add_executable(${name} ${_arg_SOURCES} "${CMAKE_SOURCE_DIR}/tests/test_main.cpp")
  target_link_libraries(${name} PRIVATE ${_arg_LIBRARIES} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${DINER_TESTS_UNITY_BATCH})
  # The code under test keeps the build type's optimisation and debug information.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:${DINER_TESTS_CXX_FLAGS}>
                                         $<$<CONFIG:Debug>:${DINER_TESTS_DEBUG_CXX_FLAGS}>)
  target_compile_definitions(${name} PRIVATE
    DINER_CONTENT_DIR="${DINER_CONTENT_DIR}"
    DINER_GENERATED_CONTENT_DIR="${DINER_GENERATED_CONTENT_DIR}"
    DINER_TESTS_DIR="${CMAKE_SOURCE_DIR}/tests")
  include(GoogleTest)
  # Labelled with the program's name: `ctest -L engine_tests` runs one program's tests.
  # (test_main.cpp picks SDL's dummy drivers itself.)
  # Listing a program's tests takes a moment, longer on a loaded machine than the default allows.
  if(_arg_COST)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                         PROPERTIES LABELS ${name} COST ${_arg_COST} TIMEOUT ${_arg_TIMEOUT})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                         PROPERTIES LABELS ${name} TIMEOUT ${_arg_TIMEOUT})
  endif()
endfunction()

# One test program per library: every source under dir but those named after EXCLUDE
# (relative to dir), linking the libraries that follow.
function(diner_tests name dir)
  cmake_parse_arguments(PARSE_ARGV 2 _arg "" "" "EXCLUDE")
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(_excluded IN LISTS _arg_EXCLUDE)
    list(REMOVE_ITEM _srcs "${dir}/${_excluded}")
  endforeach()
  if(NOT _srcs)
    return()
  endif()
  diner_test_program(${name} SOURCES ${_srcs} LIBRARIES ${_arg_UNPARSED_ARGUMENTS})
endfunction()
