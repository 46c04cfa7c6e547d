#include "pc/dos/program_image.h"

#include <algorithm>

#include "pc/dos/dos_error.h"
#include "pc/dos/psp.h"

namespace pc::dos {

namespace {

// The MZ header (MS-DOS Programmer's Reference, "EXE file header"): words.
constexpr uint32_t kLastPageBytes = 0x02;
constexpr uint32_t kPages = 0x04;
constexpr uint32_t kRelocations = 0x06;
constexpr uint32_t kHeaderParagraphs = 0x08;
constexpr uint32_t kMinAllocation = 0x0A;
constexpr uint32_t kMaxAllocation = 0x0C;
constexpr uint32_t kInitialSs = 0x0E;
constexpr uint32_t kInitialSp = 0x10;
constexpr uint32_t kInitialIp = 0x14;
constexpr uint32_t kInitialCs = 0x16;
constexpr uint32_t kRelocationTable = 0x18;
constexpr uint32_t kMinHeaderBytes = 0x1C;
constexpr uint32_t kPageBytes = 512;

uint16_t word_at(const std::vector<uint8_t>& f, uint32_t at) {
  return at + 1 < f.size() ? uint16_t(f[at] | (f[at + 1] << 8)) : 0;
}

LoadedProgram failed(uint16_t error) {
  LoadedProgram p;
  p.error = error;
  return p;
}

uint32_t paragraphs_for(uint32_t bytes) {
  return (bytes + 15) / 16;
}

LoadedProgram load_com(Memory& memory, const std::vector<uint8_t>& file, uint16_t psp,
                       uint16_t block) {
  // The image, the PSP before it and a stack word after it must fit.
  const uint32_t needed = paragraphs_for(psp::kParagraphs * 16 + uint32_t(file.size()) + 2);
  if (file.size() > kMaxComBytes || needed > block) return failed(kErrorNotEnoughMemory);
  const uint32_t base = sys::FarPtr{0x100, psp}.linear();
  for (uint32_t i = 0; i < file.size(); ++i) memory.write8(base + i, file[i]);
  // SP at the top of the segment, or of the block where that is smaller,
  // with a zero word pushed: a RET at the end leads to the INT 20h at PSP:0.
  const uint32_t top = std::min<uint32_t>(0x10000, uint32_t{block} * 16);
  const uint16_t sp = uint16_t(top - 2);
  memory.write16(sys::FarPtr{sp, psp}.linear(), 0);
  LoadedProgram p;
  p.entry = sys::FarPtr{0x100, psp};
  p.stack = sys::FarPtr{sp, psp};
  p.block_paragraphs = block;
  return p;
}

LoadedProgram load_mz(Memory& memory, const std::vector<uint8_t>& file, uint16_t psp,
                      uint16_t block) {
  if (file.size() < kMinHeaderBytes) return failed(kErrorBadFormat);
  const uint32_t header_bytes = uint32_t{word_at(file, kHeaderParagraphs)} * 16;
  const uint32_t pages = word_at(file, kPages);
  const uint32_t last = word_at(file, kLastPageBytes);
  if (pages == 0) return failed(kErrorBadFormat);
  // The last page holds `last` bytes; 0 (and, as DOS takes it, anything past
  // a page) means a full one.
  uint32_t image_end =
      pages * kPageBytes - (last == 0 || last >= kPageBytes ? 0 : kPageBytes - last);
  if (header_bytes < kMinHeaderBytes || header_bytes > image_end) return failed(kErrorBadFormat);
  // A file shorter than its header says is loaded as far as it goes.
  image_end = std::min<uint32_t>(image_end, uint32_t(file.size()));
  if (header_bytes > image_end) return failed(kErrorBadFormat);
  const uint32_t image_bytes = image_end - header_bytes;

  const uint32_t relocations = word_at(file, kRelocations);
  const uint32_t table = word_at(file, kRelocationTable);
  if (relocations > 0 && uint64_t{table} + 4ull * relocations > file.size())
    return failed(kErrorBadFormat);

  const uint32_t load_paragraphs = paragraphs_for(image_bytes);
  const uint32_t min_block = psp::kParagraphs + load_paragraphs + word_at(file, kMinAllocation);
  if (min_block > block) return failed(kErrorNotEnoughMemory);
  // Every fix-up must lie inside the load module, or it would patch memory
  // the program does not own.
  for (uint32_t i = 0; i < relocations; ++i) {
    const uint32_t at =
        uint32_t{word_at(file, table + 4 * i)} + uint32_t{word_at(file, table + 4 * i + 2)} * 16;
    if (at + 2 > image_bytes) return failed(kErrorBadFormat);
  }

  const uint16_t load_segment = uint16_t(psp + psp::kParagraphs);
  const uint32_t base = uint32_t{load_segment} * 16;
  for (uint32_t i = 0; i < image_bytes; ++i) memory.write8(base + i, file[header_bytes + i]);
  for (uint32_t i = 0; i < relocations; ++i) {
    const uint32_t at =
        base + word_at(file, table + 4 * i) + uint32_t{word_at(file, table + 4 * i + 2)} * 16;
    memory.write16(at, uint16_t(memory.read16(at) + load_segment));
  }

  LoadedProgram p;
  p.entry =
      sys::FarPtr{word_at(file, kInitialIp), uint16_t(load_segment + word_at(file, kInitialCs))};
  p.stack =
      sys::FarPtr{word_at(file, kInitialSp), uint16_t(load_segment + word_at(file, kInitialSs))};
  const uint32_t wanted = psp::kParagraphs + load_paragraphs + word_at(file, kMaxAllocation);
  p.block_paragraphs = uint16_t(std::clamp<uint32_t>(wanted, min_block, block));
  return p;
}

}  // namespace

ProgramKind program_kind(const std::vector<uint8_t>& file) {
  if (file.empty()) return ProgramKind::kNotAProgram;
  if (file.size() >= 4 && file[0] == 0x7F && file[1] == 'E' && file[2] == 'L' && file[3] == 'F') {
    return ProgramKind::kNative;
  }
  if (file.size() >= 2 &&
      ((file[0] == 'M' && file[1] == 'Z') || (file[0] == 'Z' && file[1] == 'M'))) {
    return ProgramKind::kMz;
  }
  return ProgramKind::kCom;
}

LoadedProgram load_program(Memory& memory, const std::vector<uint8_t>& file, uint16_t psp_segment,
                           uint16_t block_paragraphs) {
  switch (program_kind(file)) {
    case ProgramKind::kCom:
      return load_com(memory, file, psp_segment, block_paragraphs);
    case ProgramKind::kMz:
      return load_mz(memory, file, psp_segment, block_paragraphs);
    default:
      return failed(kErrorBadFormat);
  }
}

}  // namespace pc::dos
