# A program of both targets from one list of sources.
#
# kel_add_portable_program(<target> DOS_FILE <file name> [DISK]
#                          SOURCES <sources>... [LIBRARIES <libraries>...])
# builds
#   - native: the program <target> (kel_add_program, sys/CMakeLists.txt),
#     linked with <libraries>;
#   - DOS: the real-mode program <target>_dos, build/dos/<file name>
#     (kel_add_dos_program, cmake/dos16.cmake), from the same sources and
#     those of <libraries> and of the libraries they link, which the DOS
#     build compiles into the program file.
# With DISK both builds are programs of a disk under <file name>: the DOS one
# is copied to the disk (build/disk), the native one is made on the native
# disk (build/native-disk).
#
# The libraries are program code (the binding, the shared library api/, the
# catalogue): every source of a static library among them is compiled for
# real mode. An interface library (sys/'s headers) has none.

# The sources of `libraries` and of the libraries they link, each library
# once, nearest first.
function(kel_program_library_sources out_var)
  set(sources)
  set(seen)
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending library)
    if(NOT TARGET ${library} OR library IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${library})
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(dir ${library} SOURCE_DIR)
    get_target_property(own ${library} SOURCES)
    foreach(source ${own})
      if(source MATCHES "\\.(cpp|S)$")
        get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${dir})
        list(APPEND sources ${absolute})
      endif()
    endforeach()
    get_target_property(linked ${library} LINK_LIBRARIES)
    if(linked)
      list(APPEND pending ${linked})
    endif()
  endwhile()
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

function(kel_add_portable_program target)
  cmake_parse_arguments(P "DISK" "DOS_FILE" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT P_DOS_FILE OR NOT P_SOURCES)
    message(FATAL_ERROR "kel_add_portable_program(${target}): DOS_FILE and SOURCES are needed")
  endif()
  set(sources)
  foreach(source ${P_SOURCES})
    get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND sources ${absolute})
  endforeach()

  kel_add_program(${target} ${sources})
  if(P_LIBRARIES)
    target_link_libraries(${target} PRIVATE ${P_LIBRARIES})
  endif()
  set(disk)
  if(P_DISK)
    set_target_properties(${target} PROPERTIES
      OUTPUT_NAME ${P_DOS_FILE}
      RUNTIME_OUTPUT_DIRECTORY ${KEL_NATIVE_DISK_DIR})
    set(disk DISK)
  endif()

  kel_program_library_sources(library_sources ${P_LIBRARIES})
  kel_add_dos_program(${target}_dos OUTPUT ${KEL_DOS16_DIR}/${P_DOS_FILE} ${disk}
    SOURCES ${sources} ${library_sources})
endfunction()
