# The real-mode DOS build: the same program sources compiled with g++ for
# 16-bit real mode (sys/dos16/compile_flags.txt, also used by
# tools/check-portability.sh), linked by sys/dos16/program.ld with the sys
# layer of sys/dos16/, and made into MZ executables by tools/build/mz_exe.
#
# kel_add_dos_program(<name> OUTPUT <file> [DISK] [MAIN <ProgramInfo> HEADER <header>]
#                     SOURCES <sources>...)
# builds the DOS program file <file> (e.g. build/dos/KEL_EM.EXE), target
# <name>, and with DISK puts a copy on the disk (build/disk). Its program is
# the one a source names with SYS_MAIN_PROGRAM, or the ProgramInfo <MAIN>
# declared in <HEADER>.

file(STRINGS ${PROJECT_SOURCE_DIR}/sys/dos16/compile_flags.txt KEL_DOS16_FLAGS)
set(KEL_DOS16_DIR ${CMAKE_BINARY_DIR}/dos)
set(KEL_DOS16_OBJECTS ${CMAKE_BINARY_DIR}/dos16-objects)
file(MAKE_DIRECTORY ${KEL_DOS16_DIR})

# One object per source, with its header dependencies, in the object
# directory of the program (a source that two programs share, such as the
# sys layer's, is compiled for each).
function(kel_dos16_object source program out_var)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${source})
  string(REPLACE "/" "_" stem ${rel})
  set(obj ${KEL_DOS16_OBJECTS}/${program}/${stem}.o)
  if(source MATCHES "\\.S$")
    set(flags -m16)
  else()
    set(flags ${KEL_DOS16_FLAGS} -Wall -Wextra -Werror)
  endif()
  add_custom_command(
    OUTPUT ${obj}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KEL_DOS16_OBJECTS}/${program}
    COMMAND ${CMAKE_CXX_COMPILER} ${flags} -I${PROJECT_SOURCE_DIR}/sys/include
            -I${PROJECT_SOURCE_DIR} -MD -MF ${obj}.d -c ${source} -o ${obj}
    DEPENDS ${source}
    DEPFILE ${obj}.d
    COMMENT "DOS: ${rel}"
    VERBATIM)
  set(${out_var} ${obj} PARENT_SCOPE)
endfunction()

set(KEL_DOS16_SYS_SOURCES ${PROJECT_SOURCE_DIR}/sys/dos16/start.S
                          ${PROJECT_SOURCE_DIR}/sys/dos16/sys_dos16.cpp)

function(kel_add_dos_program name)
  # The fuzzing build is clang's, for the native machine only.
  if(KEL_FUZZ OR NOT KEL_DOS_BUILD)
    return()
  endif()
  cmake_parse_arguments(P "DISK" "OUTPUT;MAIN;HEADER" "SOURCES" ${ARGN})
  set(main_source)
  if(P_MAIN)
    set(main_source ${CMAKE_CURRENT_BINARY_DIR}/${name}_main.cpp)
    file(GENERATE OUTPUT ${main_source}
         CONTENT "#include \"${P_HEADER}\"\n\nSYS_MAIN_PROGRAM(${P_MAIN})\n")
  endif()
  set(objects)
  foreach(source ${KEL_DOS16_SYS_SOURCES} ${P_SOURCES} ${main_source})
    kel_dos16_object(${source} ${name} obj)
    list(APPEND objects ${obj})
  endforeach()
  set(elf ${CMAKE_CURRENT_BINARY_DIR}/${name}.elf)
  add_custom_command(
    OUTPUT ${elf}
    COMMAND ld -m elf_i386 -nostdlib -T ${PROJECT_SOURCE_DIR}/sys/dos16/program.ld ${objects}
            -o ${elf}
    DEPENDS ${objects} ${PROJECT_SOURCE_DIR}/sys/dos16/program.ld
    COMMENT "DOS: linking ${name}"
    VERBATIM)
  add_custom_command(
    OUTPUT ${P_OUTPUT}
    COMMAND mz_exe ${elf} ${P_OUTPUT}
    DEPENDS mz_exe ${elf}
    COMMENT "DOS: ${P_OUTPUT}"
    VERBATIM)
  set(outputs ${P_OUTPUT})
  if(P_DISK)
    get_filename_component(file ${P_OUTPUT} NAME)
    add_custom_command(
      OUTPUT ${KEL_DISK_DIR}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${P_OUTPUT} ${KEL_DISK_DIR}/${file}
      DEPENDS ${P_OUTPUT}
      COMMENT "DOS: ${file} on the disk"
      VERBATIM)
    list(APPEND outputs ${KEL_DISK_DIR}/${file})
  endif()
  add_custom_target(${name} ALL DEPENDS ${outputs})
endfunction()
