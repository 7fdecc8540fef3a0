# How everything is compiled and linked.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1 -fno-omit-frame-pointer")

add_compile_options(-Wall -Wextra -Werror -fno-semantic-interposition)
add_compile_definitions(QT_MESSAGELOGCONTEXT)

set(MONITOR_SANITIZERS "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
if(MONITOR_SANITIZERS)
    add_compile_options(-fsanitize=${MONITOR_SANITIZERS} -fno-sanitize-recover=all -Wno-maybe-uninitialized)
    add_link_options(-fsanitize=${MONITOR_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # With relative paths, every checkout of the project shares one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

# A fast linker. Not mold 1.10: now and then, by the layout of the code, it puts thread-local data outside every
# loadable segment, and the program it links does not load.
find_program(LLD ld.lld)
if(LLD)
    add_link_options(-fuse-ld=lld)
endif()
add_link_options(LINKER:--as-needed)
