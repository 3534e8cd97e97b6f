# Precompiled headers: the standard library, Qt, GoogleTest and Google Benchmark headers that most
# batches of a unity build parse again each, parsed once per kind of target instead. A kind is what
# a target uses of them (found in what it links) and whether its code is position-independent for
# an executable or a library: the compiler takes a precompiled header only with the same
# settings. Each kind has one small host target that builds its header; every target of the kind
# reuses it. Only headers from outside the tree go in, so a file that forgets an include of the
# tree's own still fails in every build. At -O2 GCC's false array-bounds warning on a short
# string's buffer, quiet for the standard library's own code, then falls on a line that builds the
# string from a temporary (`std::string(n, c) + c`); such strings are built in place instead.
# Off by default: GCC 12 loses, for code it takes from a precompiled header, that the code came
# from a system header, and so warns of the standard library's own code where it is inlined at -O1
# (std::optional's "may be used uninitialized" in a test's comparison of two requests), which the
# test programs at -O1 and the thread stage's build would stop on. It measured a tenth less
# compile time on the release build at -O2.
option(FERROX_PCH "Precompile the outside headers once per kind of target" OFF)

# The compiler cache hashes a precompiled header's users with the header's own content only when
# GCC prints where it takes it in, and Clang's header must not hold its build time.
if(FERROX_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-Xclang -fno-pch-timestamp)
  endif()
endif()

set(FERROX_PCH_STD
  <algorithm> <array> <atomic> <chrono> <condition_variable> <cstdint> <deque> <fstream> <functional>
  <map> <memory> <mutex> <optional> <set> <span> <sstream> <string> <string_view> <thread>
  <unordered_map> <vector>)
set(FERROX_PCH_QT
  <QAbstractButton> <QAbstractItemView> <QApplication> <QColor> <QFont> <QIcon> <QImage> <QLineEdit>
  <QPainter> <QPixmap> <QString> <QTimer> <QTreeView> <QWidget>)
set(FERROX_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)
set(FERROX_PCH_BENCH <benchmark/benchmark.h>)

# The libraries a target links, and theirs, by name (generator expressions other than LINK_ONLY
# are left out: none of them names one of the headers' libraries here).
function(ferrox_pch_closure target out)
  set(seen ${${out}})
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    set(libs)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND libs ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND libs ${iface})
    endif()
    foreach(l IN LISTS libs)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      if(NOT l MATCHES "\\$<")
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# ferrox_pch(TARGET): gives TARGET the precompiled header of its kind.
function(ferrox_pch target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  if(NOT srcs MATCHES "\\.(cpp|cxx)(;|$)")
    return()
  endif()
  set(closure)
  ferrox_pch_closure(${target} closure)
  set(kind)
  set(headers ${FERROX_PCH_STD})
  set(libs Threads::Threads)
  # Qt's own compile options make its users' code position-independent for a library, executables
  # too; the others' executables are compiled for an executable.
  if("Qt6::Widgets" IN_LIST closure)
    string(APPEND kind qt)
    list(APPEND headers ${FERROX_PCH_QT})
    list(APPEND libs Qt6::Widgets)
  elseif(type STREQUAL "EXECUTABLE")
    string(APPEND kind pie)
  endif()
  if("GTest::gtest" IN_LIST closure OR "GTest::gtest_main" IN_LIST closure OR "GTest::gmock" IN_LIST closure)
    string(APPEND kind _gtest)
    list(APPEND headers ${FERROX_PCH_GTEST})
    list(APPEND libs GTest::gtest GTest::gmock)
  endif()
  if("benchmark::benchmark" IN_LIST closure)
    string(APPEND kind _bench)
    list(APPEND headers ${FERROX_PCH_BENCH})
    list(APPEND libs benchmark::benchmark)
  endif()
  set(host ferrox_pch_host${kind})
  if(NOT TARGET ${host})
    set(src ${CMAKE_BINARY_DIR}/pch/${host}.cpp)
    file(WRITE ${src} "")
    add_library(${host} OBJECT ${src})
    target_link_libraries(${host} PRIVATE ${libs})
    if(kind MATCHES "^pie")
      set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${host} PRIVATE -fPIE)
    endif()
    target_precompile_headers(${host} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

# Every target defined below DIR.
function(ferrox_pch_targets dir out)
  get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
  get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    ferrox_pch_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once every target is defined.
function(ferrox_pch_all)
  if(NOT FERROX_PCH)
    return()
  endif()
  ferrox_pch_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    if(NOT t MATCHES "^ferrox_pch_host")
      ferrox_pch(${t})
    endif()
  endforeach()
endfunction()
