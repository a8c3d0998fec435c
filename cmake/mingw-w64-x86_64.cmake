# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix
# thread model: g++-mingw-w64-x86-64-posix). Used for freeglut and for the
# program, so both come from the same compilers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TINTPAIR_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TINTPAIR_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TINTPAIR_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${TINTPAIR_MINGW_HOST}-windres)

# Libraries and headers come from the mingw sysroot and the roots given in
# CMAKE_FIND_ROOT_PATH (scripts/windows: freeglut), never from /usr.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TINTPAIR_MINGW_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
