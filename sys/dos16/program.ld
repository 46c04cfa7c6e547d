/* A real-mode DOS program in the small model: the code segment at paragraph
   0 of the load module, the data segment (constants, the sys layer's own
   state, then at run time the far data and the stack) at __text_paras.
   Both segments start at offset 0, so that near pointers are offsets in
   their segment. mz_exe turns the result into an MZ executable. */
OUTPUT_FORMAT("elf32-i386")
ENTRY(_start)
SECTIONS
{
  .text 0 : AT(0) { *(.text.start) *(.text .text.*) }
  __text_paras = (SIZEOF(.text) + 15) / 16;

  .rodata 0 : AT(__text_paras * 16) { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  __load_end = __text_paras * 16 + SIZEOF(.rodata) + SIZEOF(.data);

  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss.sys)
    __bss_programs = .;
    *(.bss .bss.* COMMON)
    __bss_programs_end = .;
    __bss_end = .;
  }
  .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }

  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.debug*) }
}
/* A program keeps all it changes in its far data, built when it starts:
   no initialised data, no mutable statics, no static constructors. */
ASSERT(SIZEOF(.data) == 0, "a DOS program has initialised data outside its far data")
ASSERT(__bss_programs_end == __bss_programs, "a DOS program has mutable statics outside its far data")
ASSERT(SIZEOF(.init_array) == 0, "a DOS program has static constructors")
ASSERT(__load_end <= __text_paras * 16 + 0xFFFF, "a DOS program's constants fill its data segment")
