// The load step of EXEC for DOS programs: a .COM file or an MZ executable
// put into the block that DOS has given the program, as MS-DOS 3.30 loads
// them, and the registers the program starts with.
//
// A file is an MZ executable when it starts with "MZ" (or "ZM"), whatever its
// name; any other file is loaded as a .COM image, as DOS does, except an
// empty file and a native executable (an ELF file), which are not DOS
// programs.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/core/memory.h"
#include "sys/regs.h"

namespace pc::dos {

enum class ProgramKind : uint8_t { kNotAProgram, kCom, kMz, kNative };

ProgramKind program_kind(const std::vector<uint8_t>& file);

struct LoadedProgram {
  uint16_t error = 0;  // 8 (not enough memory) or 11 (bad format); 0 when loaded
  sys::FarPtr entry;   // CS:IP
  sys::FarPtr stack;   // SS:SP
  // The paragraphs the block keeps from the PSP on, as the header's maximum
  // allocation asks (at most the whole block).
  uint16_t block_paragraphs = 0;
};

// The most a .COM file may hold: a segment less the PSP and the word that DOS
// pushes on the stack.
constexpr uint32_t kMaxComBytes = 0x10000 - 0x100 - 2;

// Loads `file` for the program whose PSP is at `psp_segment`, in a block of
// `block_paragraphs` paragraphs from the PSP on; memory is not touched when
// it fails.
LoadedProgram load_program(Memory& memory, const std::vector<uint8_t>& file, uint16_t psp_segment,
                           uint16_t block_paragraphs);

}  // namespace pc::dos
