# kel_add_module(<target> FILE <file name> SOURCES <sources>...)
#
# Builds an activity module for both targets from its sources (which
# include client/module_kit/module.h and their own folder's headers):
#   - DOS: the real-mode program <target>_dos, build/dos/<file name>, beside
#     build/dos/kel.BAB, and on the disk (build/disk) under that name, the
#     module_file of its catalogue entries;
#   - native: the program <target>, on the native disk (build/native-disk)
#     under the same name.
# One source names the module's program with SYS_MAIN_PROGRAM. Both link
# the binding, the module kit's own sources and the shared library api/.
set(KEL_MODULE_KIT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/module_text.cpp)
function(kel_add_module target)
  cmake_parse_arguments(M "" "FILE" "SOURCES" ${ARGN})
  if(NOT M_FILE OR NOT M_SOURCES)
    message(FATAL_ERROR "kel_add_module(${target}): FILE and SOURCES are needed")
  endif()
  set(sources)
  foreach(source ${M_SOURCES})
    get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND sources ${absolute})
  endforeach()
  kel_add_program(${target} ${sources} ${KEL_MODULE_KIT_SOURCES})
  target_link_libraries(${target} PRIVATE kel_binding)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${M_FILE}
    RUNTIME_OUTPUT_DIRECTORY ${KEL_NATIVE_DISK_DIR})
  kel_add_dos_program(${target}_dos OUTPUT ${KEL_DOS16_DIR}/${M_FILE} DISK
    SOURCES ${sources} ${KEL_MODULE_KIT_SOURCES} ${KEL_CLIENT_BINDING_SOURCES} ${KEL_API_SOURCES})
endfunction()
