# Delay-loaded imports for the Windows build. Windows looks for a DLL that is
# not one of its KnownDLLs in the program's own folder first, so a file of
# that name waiting beside the download would be loaded in place of the
# system's. The DLLs named here are imported through libraries whose calls
# go through the delay-load helper, and windows/system_dlls.cpp has the
# helper load them from the system folder only. The program's other imports
# (kernel32, user32, gdi32, advapi32, msvcrt) are KnownDLLs, which Windows
# always takes from the system.

# tintpair_delay_import_library(NAME DLL OUT_VAR): a delay-load import
# library for DLL with every function the sysroot's import library libNAME.a
# has, made at configure time. The cache entry OUT_VAR receives its path
# (FindOpenGL's own entries among them, which it then keeps).
function(tintpair_delay_import_library name dll out_var)
  find_library(TINTPAIR_IMPORT_LIBRARY_${name} NAMES lib${name}.a REQUIRED NO_DEFAULT_PATH
               PATHS ${CMAKE_SYSROOT}/usr/${TINTPAIR_MINGW_HOST}/lib ${CMAKE_FIND_ROOT_PATH} PATH_SUFFIXES lib)
  find_program(TINTPAIR_MINGW_NM ${TINTPAIR_MINGW_HOST}-nm REQUIRED)
  find_program(TINTPAIR_MINGW_DLLTOOL ${TINTPAIR_MINGW_HOST}-dlltool REQUIRED)
  set(library ${TINTPAIR_IMPORT_LIBRARY_${name}})
  execute_process(COMMAND ${TINTPAIR_MINGW_NM} -g ${library} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  # A function has its stub (T) beside its import slot; data has only the
  # slot, and is left out: a delay-loaded import cannot reach data (a use of
  # it would fail to link).
  string(REGEX MATCHALL "[^\n]* T [^\n]*" functions "${symbols}")
  list(TRANSFORM functions REPLACE ".* T " "")
  list(REMOVE_DUPLICATES functions)
  list(SORT functions)
  list(JOIN functions "\n" exports)
  set(dir ${PROJECT_BINARY_DIR}/delay-load)
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/${name}.def "LIBRARY \"${dll}\"\nEXPORTS\n${exports}\n")
  # Made in its folder, so its objects' names, which dlltool makes from the
  # library's path, are the same in every build tree.
  execute_process(COMMAND ${TINTPAIR_MINGW_DLLTOOL} --input-def ${name}.def --dllname ${dll}
                          --output-delaylib lib${name}_delay.a
                  WORKING_DIRECTORY ${dir} COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${library})
  # Its descriptor, which windows/system_dlls.cpp binds at start.
  set_property(GLOBAL APPEND PROPERTY TINTPAIR_DELAY_LOAD_DESCRIPTORS __DELAY_IMPORT_DESCRIPTOR_lib${name}_delay_a)
  set(${out_var} ${dir}/lib${name}_delay.a CACHE FILEPATH "The delay-load import library of ${dll}" FORCE)
endfunction()

# tintpair_delay_load_header(FILE): writes FILE, a header that declares the
# descriptors of every library made above and lists them as
# TINTPAIR_DELAY_LOAD_DESCRIPTORS.
function(tintpair_delay_load_header file)
  get_property(descriptors GLOBAL PROPERTY TINTPAIR_DELAY_LOAD_DESCRIPTORS)
  set(text "// Made by cmake/TintpairDelayLoad.cmake: the delay-loaded DLLs' descriptors.\n")
  set(list "")
  foreach(descriptor IN LISTS descriptors)
    string(APPEND text "extern \"C\" const ImgDelayDescr ${descriptor};\n")
    list(APPEND list "&${descriptor}")
  endforeach()
  list(JOIN list ", " list)
  string(APPEND text "#define TINTPAIR_DELAY_LOAD_DESCRIPTORS ${list}\n")
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()
