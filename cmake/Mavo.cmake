# Sources are found by folder so that a new file in a subsystem folder needs no
# edit of a shared build file.

# mavo_module_sources(<target> <dir>): every .cpp below <dir>, except tests/.
function(mavo_module_sources target dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  target_sources(${target} PRIVATE ${srcs})
endfunction()

# mavo_module_tests(<root> <prefix> LIBS ... [EXCLUDE regex]): one test program
# for every tests/ folder below <root>, at any depth, named
# <prefix>_<folder path>_test.
function(mavo_module_tests root prefix)
  cmake_parse_arguments(ARG "" "EXCLUDE" "LIBS" ${ARGN})
  if(NOT MAVO_TESTS)
    return()
  endif()
  file(GLOB_RECURSE test_srcs CONFIGURE_DEPENDS ${root}/*.cpp)
  list(FILTER test_srcs INCLUDE REGEX "/tests/[^/]+\\.cpp$")
  if(ARG_EXCLUDE)
    list(FILTER test_srcs EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(dirs "")
  foreach(src IN LISTS test_srcs)
    get_filename_component(d ${src} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d IN LISTS dirs)
    file(RELATIVE_PATH rel ${root} ${d})
    string(REGEX REPLACE "/?tests$" "" rel "${rel}")
    string(REPLACE "/" "_" rel "${rel}")
    if(rel STREQUAL "")
      set(name ${prefix}_test)
    else()
      set(name ${prefix}_${rel}_test)
    endif()
    file(GLOB srcs CONFIGURE_DEPENDS ${d}/*.cpp)
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE MAVO_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    mavo_add_gtest(${name} ${srcs})
  endforeach()
endfunction()

# With it on, CTest lists every test case on its own (a process each, found by
# running the program): handy with `ctest -R Case`, slow for the whole suite.
option(MAVO_TEST_PER_CASE "One CTest entry (and process) per test case" OFF)
# Cases a shard of a test program runs in one process, about.
set(MAVO_CASES_PER_SHARD 40 CACHE STRING "Test cases per CTest shard of a test program")

# mavo_add_gtest(<program> <sources...>): registers a GoogleTest program with
# CTest. By default the program runs in a few shards, each one process with
# its share of the cases, so that the suite's time is the tests' work and not
# the start-up of a sanitized process per case; the shard count follows the
# number of cases its sources declare.
function(mavo_add_gtest name)
  if(MAVO_TEST_PER_CASE)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
      PROPERTIES ENVIRONMENT "MAVO_HOME=${MAVO_TEST_SETTINGS_DIR}")
    return()
  endif()
  set(cases 0)
  foreach(src IN LISTS ARGN)
    file(STRINGS ${src} lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    list(LENGTH lines n)
    math(EXPR cases "${cases} + ${n}")
  endforeach()
  math(EXPR shards "(${cases} + ${MAVO_CASES_PER_SHARD} - 1) / ${MAVO_CASES_PER_SHARD}")
  if(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    if(shards EQUAL 1)
      set(test ${name})
    else()
      math(EXPR n "${i} + 1")
      set(test ${name}.${n}of${shards})
    endif()
    add_test(NAME ${test} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT
      "MAVO_HOME=${MAVO_TEST_SETTINGS_DIR};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()
