# The three kinds of target that the folders declare.

include(GoogleTest)

# The name of the program folder, and where the build gathers all that it holds besides the executable.
set(MONITOR_FOLDER_NAME zad-ORO)
set(MONITOR_PROGRAM_FILES ${CMAKE_BINARY_DIR}/program-files)

function(monitor_add_folders parent)
    foreach(folder ${ARGN})
        if(EXISTS ${CMAKE_SOURCE_DIR}/${parent}/${folder}/CMakeLists.txt)
            add_subdirectory(${parent}/${folder})
        endif()
    endforeach()
endfunction()

# monitor_library(<name> <libraries>...): all sources in and below the current folder.
function(monitor_library name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h *.qrc)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
    if(NOT name STREQUAL vision)
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    endif()
endfunction()

# monitor_tests(<name> <libraries>...): the program <name>_tests. CTest runs each case in a process of its own.
function(monitor_tests name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE ${ARGN} testmain)
    target_compile_options(${name}_tests PRIVATE -O0)
    gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# monitor_bench(<name> <libraries>...): the program bench_<name> from <name>.cpp, which scripts/bench runs.
function(monitor_bench name)
    add_executable(bench_${name} ${name}.cpp)
    target_link_libraries(bench_${name} PRIVATE ${ARGN} benchmark::benchmark)
endfunction()

# monitor_long_bench(<name> <libraries>...): the same for one that takes minutes, and that only scripts/bench --long runs.
function(monitor_long_bench)
    monitor_bench(${ARGV})
endfunction()
