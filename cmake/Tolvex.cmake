# Shared build settings and helpers for the project's own targets.

# The fuzz build instruments every library for coverage, so the fuzzers see inside the code they drive.
if(TOLVEX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(TOLVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# FreeLibrary of a plug-in's or program's last use must unload it, so that one loaded again starts with
# fresh statics, as a DLL did. GCC marks inline variables and the static locals of inline functions as
# unique symbols (some come from the standard headers in unoptimised builds), and glibc never unloads an
# object that has one. Modules, and the static libraries compiled into them, are built without; the
# platform's shared libraries stay as they are, loaded once per session.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(
    "$<$<IN_LIST:$<TARGET_PROPERTY:TYPE>,MODULE_LIBRARY;STATIC_LIBRARY>:-fno-gnu-unique>")
endif()

# Warnings are errors in our own code only; third-party headers come in as system includes.
# GCC 12's flow-based buffer warnings misfire inside the standard library's inlined vector code at -O2,
# so they stay warnings there (the sanitizer pass checks the real thing).
function(tolvex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=stringop-overflow -Wno-error=array-bounds
                                             -Wno-error=restrict)
  endif()
endfunction()

# tolvex_library(name [SHARED|STATIC] SOURCES ... [INCLUDE dirs] [LIBS libs])
function(tolvex_library name)
  cmake_parse_arguments(A "SHARED;STATIC;MODULE" "" "SOURCES;INCLUDE;LIBS" ${ARGN})
  set(kind STATIC)
  if(A_SHARED)
    set(kind SHARED)
  elseif(A_MODULE)
    set(kind MODULE)
  endif()
  add_library(${name} ${kind} ${A_SOURCES})
  tolvex_warnings(${name})
  if(A_INCLUDE)
    target_include_directories(${name} PUBLIC ${A_INCLUDE})
  endif()
  if(A_LIBS)
    target_link_libraries(${name} PUBLIC ${A_LIBS})
  endif()
endfunction()

# tolvex_test(name SOURCES ... [LIBS ...] [LABELS unit|e2e ...] [TIMEOUT s])
# Unit tests carry the label "unit" (they also run under the sanitizers); tests that need real
# peers (snmpd, snmptrap, Xvfb, network namespaces) carry "e2e". A program that skipped tests
# (GTEST_SKIP) and failed none answers 77 from tests/main/test_main.cpp: CTest shows it as not run.
function(tolvex_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  tolvex_warnings(${name})
  if(NOT TARGET tolvex_test_main)
    add_library(tolvex_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/main/test_main.cpp)
    tolvex_warnings(tolvex_test_main)
    target_link_libraries(tolvex_test_main PUBLIC GTest::gtest)
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS} tolvex_test_main GTest::gtest GTest::gmock)
  if(NOT A_LABELS)
    set(A_LABELS unit)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}" TIMEOUT ${A_TIMEOUT} SKIP_RETURN_CODE 77)
endfunction()

# tolvex_fuzz(name SOURCES ... [LIBS ...] [CORPUS dir] [SECONDS n])
# A libFuzzer target, built only with clang and TOLVEX_FUZZ; the test runs it briefly over its corpus.
function(tolvex_fuzz name)
  cmake_parse_arguments(A "" "CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT TOLVEX_FUZZ)
    return()
  endif()
  if(NOT A_SECONDS)
    set(A_SECONDS 20)
  endif()
  add_executable(${name} ${A_SOURCES})
  tolvex_warnings(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${work})
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${A_SECONDS} -timeout=10 -rss_limit_mb=2048 ${work} ${A_CORPUS})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
  set_property(GLOBAL APPEND PROPERTY TOLVEX_FUZZERS ${name})
endfunction()

# tolvex_bench(name SOURCES ... [LIBS ...]): a Google Benchmark program, built with TOLVEX_BENCH.
function(tolvex_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TOLVEX_BENCH)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  tolvex_warnings(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
