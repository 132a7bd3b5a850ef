# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix threads), against the
# libraries that scripts/build-deps.sh puts into MUNYOPE_DEPS_PREFIX (build/windows/prefix).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT MUNYOPE_DEPS_PREFIX)
  set(MUNYOPE_DEPS_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/windows/prefix")
endif()
get_filename_component(MUNYOPE_DEPS_PREFIX "${MUNYOPE_DEPS_PREFIX}" ABSOLUTE)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MUNYOPE_DEPS_PREFIX)

# Libraries, headers and packages come from the prefix and MinGW's own folder, never the host's.
set(CMAKE_FIND_ROOT_PATH "${MUNYOPE_DEPS_PREFIX}" /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR}
    "${MUNYOPE_DEPS_PREFIX}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Programs carry the C and C++ run time and the thread library inside them: beside them go only
# the libraries' own DLLs. The libraries' DLLs carry libgcc.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc")
