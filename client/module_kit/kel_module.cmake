# kel_add_module(<target> FILE <file name> SOURCES <sources>...)
#
# Builds an activity module for both targets from its sources (which
# include client/module_kit/module.h and their own folder's headers), with
# kel_add_portable_program (cmake/programs.cmake):
#   - DOS: the real-mode program <target>_dos, build/dos/<file name>, beside
#     build/dos/kel.BAB, and on the disk (build/disk) under that name, the
#     module_file of its catalogue entries;
#   - native: the program <target>, on the native disk (build/native-disk)
#     under the same name.
# One source names the module's program with SYS_MAIN_PROGRAM. Both link
# the binding, the module kit's own sources and the shared library api/.
#
# Each module is recorded: the global property KEL_MODULES lists the targets
# in the order they were added, and each target's KEL_MODULE_FILE is its
# file name, so that the tests run every module without naming one.
set(KEL_MODULE_KIT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/block_check.cpp
                           ${CMAKE_CURRENT_LIST_DIR}/character_pen.cpp
                           ${CMAKE_CURRENT_LIST_DIR}/module_text.cpp
                           ${CMAKE_CURRENT_LIST_DIR}/tune.cpp)
function(kel_add_module target)
  cmake_parse_arguments(M "" "FILE" "SOURCES" ${ARGN})
  if(NOT M_FILE OR NOT M_SOURCES)
    message(FATAL_ERROR "kel_add_module(${target}): FILE and SOURCES are needed")
  endif()
  kel_add_portable_program(${target} DOS_FILE ${M_FILE} DISK
                           SOURCES ${M_SOURCES} ${KEL_MODULE_KIT_SOURCES}
                           LIBRARIES kel_binding)
  set_target_properties(${target} PROPERTIES KEL_MODULE_FILE ${M_FILE})
  set_property(GLOBAL APPEND PROPERTY KEL_MODULES ${target})
endfunction()
