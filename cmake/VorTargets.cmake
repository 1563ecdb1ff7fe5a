# Shared compile settings and the helpers that make the project's targets.
# The presets build with clang: g++ 12 destroys some temporaries of a co_await expression twice,
# which routines cannot live with.

add_library(vor_settings INTERFACE)
target_compile_options(vor_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
  $<$<CXX_COMPILER_ID:GNU>:-fcoroutines>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  message(WARNING "g++ ${CMAKE_CXX_COMPILER_VERSION} miscompiles coroutines; use the presets (clang)")
endif()
if(VOR_SANITIZE)
  string(REPLACE ";" "," _san "${VOR_SANITIZE}")
  target_compile_options(vor_settings INTERFACE -fsanitize=${_san} -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(vor_settings INTERFACE -fsanitize=${_san})
endif()
# lld links the large sanitized programs several times faster than the default linker.
find_program(VOR_LLD ld.lld)
if(VOR_LLD AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_link_options(vor_settings INTERFACE -fuse-ld=lld)
endif()

# vor_module(<target> DIR <folder> [DEPS ...]): a static library made of every
# source file in <folder> (recursively); the include root is the repository.
function(vor_module target)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  file(GLOB_RECURSE _hdr CONFIGURE_DEPENDS ${M_DIR}/*.h)
  if(NOT _src)  # headers only (or a module just begun)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE vor_settings ${M_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${_src} ${_hdr})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC vor_settings ${M_DEPS})
endfunction()

# vor_tests(<target> DIR <folder> [EXCLUDE <regex>] DEPS ...): one GoogleTest program of every
# test source in <folder> (but those matching <regex>); each test case becomes a CTest test.
function(vor_tests target)
  cmake_parse_arguments(T "" "DIR;EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(T_EXCLUDE)
    list(FILTER _src EXCLUDE REGEX "${T_EXCLUDE}")
  endif()
  if(NOT _src)
    return()
  endif()
  add_executable(${target} ${_src})
  target_link_libraries(${target} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main PkgConfig::HTTPLIB
    vor_certificate_maker)
  target_compile_definitions(${target} PRIVATE
    VOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VOR_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}")
  include(GoogleTest)
  # Each case is a CTest test named "<program>.<suite>.<case>"; the presets select by that name
  # (the thread tests for ThreadSanitizer) and set the environment.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${target}.")
endfunction()
