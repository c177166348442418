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
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "MAVO_HOME=${MAVO_TEST_SETTINGS_DIR}")
  endforeach()
endfunction()
