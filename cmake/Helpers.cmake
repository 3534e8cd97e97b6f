# ferrox_lib(NAME DIRS TYPE [INCLUDE dir] [DEPS ...]): a library of every .cpp below the folders
# DIRS (one folder, or a list of them). Each layer owns its folders, so a new source file needs no
# CMake edit. A folder that has no sources yet gives an interface target, so dependants link
# already.
function(ferrox_glob_sources out dirs)
  set(srcs)
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND srcs ${found})
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

function(ferrox_lib name dirs type)
  cmake_parse_arguments(A "" "INCLUDE" "DEPS" ${ARGN})
  ferrox_glob_sources(srcs "${dirs}")
  if(srcs)
    add_library(${name} ${type} ${srcs})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    if(A_INCLUDE)
      target_include_directories(${name} PUBLIC ${A_INCLUDE})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    if(A_INCLUDE)
      target_include_directories(${name} INTERFACE ${A_INCLUDE})
    endif()
  endif()
endfunction()

function(ferrox_static_lib name dirs)
  ferrox_lib(${name} "${dirs}" STATIC ${ARGN})
endfunction()

function(ferrox_shared_lib name dirs)
  ferrox_lib(${name} "${dirs}" SHARED ${ARGN})
endfunction()

# ferrox_publish_headers(TARGET SPELLING DIR): makes the headers that lie directly in DIR visible
# to TARGET and its users as <SPELLING/name.h>, and nothing else: sub-folders of DIR hold the
# library's inside, and the neighbours that share DIR's parent stay out of sight. The published
# folder holds links to the sources, so an edited header needs no new configure run.
function(ferrox_publish_headers target spelling dir)
  string(MAKE_C_IDENTIFIER "${target}" id)
  set(root ${CMAKE_BINARY_DIR}/published/${id})
  file(GLOB headers CONFIGURE_DEPENDS "${dir}/*.h")
  # Start empty so that a removed or moved header is gone from the published folder as well.
  file(REMOVE_RECURSE ${root}/${spelling})
  file(MAKE_DIRECTORY ${root}/${spelling})
  foreach(h IN LISTS headers)
    get_filename_component(n ${h} NAME)
    file(CREATE_LINK ${h} ${root}/${spelling}/${n} SYMBOLIC)
  endforeach()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# ferrox_test(NAME DIR LIBS...): one GoogleTest executable of every .cpp below DIR.
# ferrox_test(NAME DIR [SERIAL] [COST SECONDS [OF FILTER]] LIBS...): SERIAL runs the program's tests
# alone, for tests whose peer is an outside process with time-outs of its own that a fully loaded
# machine would starve. COST is what one of its tests (with OF, one of the tests that the GoogleTest
# filter FILTER names) takes at most on the real clock: ctest starts the costliest first, so a
# fresh build's run does not end waiting on them alone; the others are ordered by their measured
# times. Test names leave out the printed parameter values, which may hold addresses: a name is
# the same in every build, so the times measured in one build order the next.
function(ferrox_test name dir)
  cmake_parse_arguments(FT "SERIAL" "COST;OF" "" ${ARGN})
  ferrox_glob_sources(srcs "${dir}")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${FT_UNPARSED_ARGUMENTS} ferrox_testsupport GTest::gtest_main GTest::gmock)
  target_compile_options(${name} PRIVATE ${FERROX_TEST_CXX_FLAGS})
  set(props TIMEOUT ${FERROX_TEST_TIMEOUT})
  if(FT_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  if(FT_COST AND FT_OF)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_FILTER "${FT_OF}"
      PROPERTIES ${props} COST ${FT_COST})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_FILTER "-${FT_OF}" PROPERTIES ${props})
    return()
  endif()
  if(FT_COST)
    list(APPEND props COST ${FT_COST})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES ${props})
endfunction()
