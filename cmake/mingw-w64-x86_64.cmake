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

# Hardened as far as this toolchain goes, freeglut as much as the program:
# stack protector and fortified string and memory calls (both from GCC's
# libssp, linked in statically), on top of what the linker does by default
# (ASLR with high-entropy addresses, no executable data). The image says it
# is Terminal Server aware, and asks for Windows 7's subsystem version, the
# oldest Windows the manifest names: a higher one would keep it from
# starting there. docs/windows.md says what cannot be had.
set(CMAKE_C_FLAGS_INIT "-fstack-protector-strong -D_FORTIFY_SOURCE=2")
set(CMAKE_CXX_FLAGS_INIT "-fstack-protector-strong -D_FORTIFY_SOURCE=2")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-Wl,--tsaware -Wl,--major-subsystem-version,6 -Wl,--minor-subsystem-version,1 -Wl,--major-os-version,6 -Wl,--minor-os-version,1")
