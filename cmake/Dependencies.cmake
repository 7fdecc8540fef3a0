# The libraries we build on. scripts/packages.txt names their Debian packages.

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Sql Network Charts SerialPort Test)
# Qt would put the build folder on every test's command line, and so defeat the compiler cache.
set_target_properties(Qt5::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(FFmpeg REQUIRED IMPORTED_TARGET libavformat libavcodec libavdevice libavfilter libavutil libswscale)
pkg_check_modules(glog REQUIRED IMPORTED_TARGET libglog)

# Debian ships OpenCV's CMake files only with the package that pulls in every module, so we find ours one by one.
find_path(OpenCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
foreach(module core imgproc features2d flann calib3d stitching videoio imgcodecs)
    find_library(OpenCV_${module}_LIBRARY opencv_${module} REQUIRED)
    add_library(OpenCV::${module} UNKNOWN IMPORTED)
    set_target_properties(OpenCV::${module} PROPERTIES
        IMPORTED_LOCATION ${OpenCV_${module}_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES ${OpenCV_INCLUDE_DIR})
endforeach()
