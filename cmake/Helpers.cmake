# ferrox_lib(NAME DIR TYPE [INCLUDE dir] [DEPS ...]): a library of every .cpp below DIR.
# Each layer owns its folder, so a new source file needs no CMake edit. A folder that has
# no sources yet gives an interface target, so dependants link already.
function(ferrox_glob_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

function(ferrox_lib name dir type)
  cmake_parse_arguments(A "" "INCLUDE" "DEPS" ${ARGN})
  ferrox_glob_sources(srcs "${dir}")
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

function(ferrox_static_lib name dir)
  ferrox_lib(${name} ${dir} STATIC ${ARGN})
endfunction()

function(ferrox_shared_lib name dir)
  ferrox_lib(${name} ${dir} SHARED ${ARGN})
endfunction()

# ferrox_test(NAME DIR LIBS...): one GoogleTest executable of every .cpp below DIR.
function(ferrox_test name dir)
  ferrox_glob_sources(srcs "${dir}")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} ferrox_testsupport GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)
endfunction()
