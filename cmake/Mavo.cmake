# Sources are found by folder so that a new file in a subsystem folder needs no
# edit of a shared build file.

# mavo_module_sources(<target> <dir>): every .cpp below <dir>, except tests/.
function(mavo_module_sources target dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  target_sources(${target} PRIVATE ${srcs})
endfunction()

# mavo_module_keeps_static_libraries_inside(<target>): a module that links a
# static library of helpers (the automation helpers the editor control also
# carries) keeps that copy to itself. Exported, two modules' copies of one
# class would bind to one vtable in a process that loads both.
function(mavo_module_keeps_static_libraries_inside target)
  target_link_options(${target} PRIVATE "LINKER:--exclude-libs,ALL")
endfunction()

# mavo_test_compile_options(<target>): a test program's own code is compiled
# for the compiler's speed. Its work is in the libraries it calls, which keep
# their optimisation; optimising test bodies of hundreds of assertions cost
# three times the compile for nothing the tests need.
function(mavo_test_compile_options target)
  target_compile_options(${target} PRIVATE -O0)
  # In a unity batch a test file is an included file, and g++ warns of a
  # test whose fixture is in the file's unnamed namespace as it would of a
  # header's; in a source file that is as it should be.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# A test program's files are compiled in batches of this many (one source
# including them, tools/unity-batches): the test framework and the control's
# headers are read once a batch. 1 compiles each file alone.
set(MAVO_UNITY_BATCH 8 CACHE STRING "Test files compiled together in one unity source (1: each alone)")

# mavo_unity_sources(<program> <out-var> <sources...>): the sources to compile
# for a test program: its unity batches, with its own files kept in the
# target for editors but not compiled on their own.
function(mavo_unity_sources program out)
  list(LENGTH ARGN count)
  if(MAVO_UNITY_BATCH LESS_EQUAL 1 OR count LESS 2)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/unity-batches ${PROJECT_SOURCE_DIR}
            ${CMAKE_BINARY_DIR}/unity ${program} ${MAVO_UNITY_BATCH} ${ARGN}
    OUTPUT_VARIABLE batches RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "tools/unity-batches failed for ${program}")
  endif()
  set_source_files_properties(${ARGN} PROPERTIES HEADER_FILE_ONLY ON)
  set(${out} ${batches} ${ARGN} PARENT_SCOPE)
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
    mavo_unity_sources(${name} compiled ${srcs})
    add_executable(${name} ${compiled})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} mavotestsupport GTest::gmock GTest::gtest_main)
    mavo_test_compile_options(${name})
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
      PROPERTIES ENVIRONMENT "${MAVO_TEST_ENVIRONMENT}")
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
      "${MAVO_TEST_ENVIRONMENT};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()
