# The optional parts beside the program: the tests, the gallery and the
# benchmark. Each option takes AUTO (the default: built when what it needs is
# found), ON (required: a missing dependency stops the configure) or OFF.
# The program itself needs only freeglut, GLU and OpenGL; so does the stroke
# font tool, which makes the browser build's font table (web/font), a plain
# option ON by default.

set(TINTPAIR_PARTS TESTS GALLERY BENCH)
set(TINTPAIR_PART_NAME_TESTS "the tests")
set(TINTPAIR_PART_NAME_GALLERY "the gallery")
set(TINTPAIR_PART_NAME_BENCH "the benchmark")

foreach(part IN LISTS TINTPAIR_PARTS)
  set(TINTPAIR_BUILD_${part} AUTO CACHE STRING "Build ${TINTPAIR_PART_NAME_${part}}: AUTO, ON (required) or OFF")
  set_property(CACHE TINTPAIR_BUILD_${part} PROPERTY STRINGS AUTO ON OFF)
  # Any of CMake's true or false words counts as ON or OFF.
  string(TOUPPER "${TINTPAIR_BUILD_${part}}" choice)
  if(choice STREQUAL "AUTO")
    set(TINTPAIR_CHOICE_${part} AUTO)
  elseif(choice MATCHES "^(1|ON|YES|TRUE|Y)$")
    set(TINTPAIR_CHOICE_${part} ON)
  elseif(choice MATCHES "^(0|OFF|NO|FALSE|N)$")
    set(TINTPAIR_CHOICE_${part} OFF)
  else()
    message(FATAL_ERROR "TINTPAIR_BUILD_${part} is \"${TINTPAIR_BUILD_${part}}\"; use AUTO, ON or OFF")
  endif()
endforeach()

# Looked for only when some part may use it, and quietly: the status line
# below says what is missing.
set(TINTPAIR_ANY_PART OFF)
foreach(part IN LISTS TINTPAIR_PARTS)
  if(NOT TINTPAIR_CHOICE_${part} STREQUAL "OFF")
    set(TINTPAIR_ANY_PART ON)
  endif()
endforeach()

set(TINTPAIR_MISSING_HARNESS "")
if(TINTPAIR_ANY_PART)
  # Every part drives the real program through the X server.
  find_package(X11 QUIET)
  find_package(Threads QUIET)
  if(NOT X11_FOUND)
    list(APPEND TINTPAIR_MISSING_HARNESS "Xlib (libx11-dev)")
  endif()
  if(NOT TARGET X11::Xtst)
    list(APPEND TINTPAIR_MISSING_HARNESS "XTest (libxtst-dev)")
  endif()
  if(NOT Threads_FOUND)
    list(APPEND TINTPAIR_MISSING_HARNESS "threads")
  endif()
endif()

# What a part needs beyond the harness: a target, from a package looked for
# (quietly) only when the part may be built. TINTPAIR_MISSING_<part> names
# what the harness lacks and, when the target is not there, label.
function(tintpair_part_needs part package target label)
  set(missing ${TINTPAIR_MISSING_HARNESS})
  if(NOT TINTPAIR_CHOICE_${part} STREQUAL "OFF")
    if(package)
      find_package(${package} QUIET)
    endif()
    if(NOT TARGET ${target})
      list(APPEND missing "${label}")
    endif()
  endif()
  set(TINTPAIR_MISSING_${part} ${missing} PARENT_SCOPE)
endfunction()

tintpair_part_needs(TESTS GTest GTest::gtest_main "GoogleTest (libgtest-dev)")
tintpair_part_needs(GALLERY PNG PNG::PNG "libpng (libpng-dev)")
# Damage comes with the harness's own find_package(X11).
tintpair_part_needs(BENCH "" X11::Xdamage "Damage (libxdamage-dev)")

option(TINTPAIR_BUILD_FONT_TOOL "Build the tool that makes web/roman_stroke_data.inc from freeglut" ON)

set(TINTPAIR_BUILT "the program")
set(TINTPAIR_SKIPPED "")
foreach(part IN LISTS TINTPAIR_PARTS)
  set(TINTPAIR_WITH_${part} OFF)
  set(name "${TINTPAIR_PART_NAME_${part}}")
  list(JOIN TINTPAIR_MISSING_${part} ", " missing)
  if(TINTPAIR_CHOICE_${part} STREQUAL "OFF")
    list(APPEND TINTPAIR_SKIPPED "${name} (TINTPAIR_BUILD_${part}=OFF)")
  elseif(missing STREQUAL "")
    set(TINTPAIR_WITH_${part} ON)
    list(APPEND TINTPAIR_BUILT "${name}")
  elseif(TINTPAIR_CHOICE_${part} STREQUAL "ON")
    message(FATAL_ERROR "TINTPAIR_BUILD_${part}=ON, but not found for ${name}: ${missing}. "
                        "Install what is missing, or configure with -DTINTPAIR_BUILD_${part}=AUTO to go without.")
  else()
    list(APPEND TINTPAIR_SKIPPED "${name} (not found: ${missing})")
  endif()
endforeach()
if(TINTPAIR_BUILD_FONT_TOOL)
  list(APPEND TINTPAIR_BUILT "the stroke font tool")
else()
  list(APPEND TINTPAIR_SKIPPED "the stroke font tool (TINTPAIR_BUILD_FONT_TOOL=OFF)")
endif()

list(JOIN TINTPAIR_BUILT ", " built)
if(TINTPAIR_SKIPPED)
  list(JOIN TINTPAIR_SKIPPED "; " skipped)
  message(STATUS "tintpair: building ${built}; skipping ${skipped}")
else()
  message(STATUS "tintpair: building ${built}")
endif()

set(TINTPAIR_WITH_HARNESS OFF)
if(TINTPAIR_WITH_TESTS OR TINTPAIR_WITH_GALLERY OR TINTPAIR_WITH_BENCH)
  set(TINTPAIR_WITH_HARNESS ON)
endif()
