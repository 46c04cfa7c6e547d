// mz_exe: makes a DOS program file (an MZ executable without relocations)
// from a real-mode program linked as a 32-bit ELF file by sys/dos16/program.ld.
//
// The ELF file's loadable segments are laid out by their load addresses:
// the code segment at 0, the data segment at __text_paras paragraphs. The
// EXE's load module is those bytes; its header starts the program at _start
// with SS at the data segment and the whole 64 KiB data segment allocated
// (the start-up code gives back what it does not need).
//
// Usage: mz_exe PROGRAM.elf OUT.EXE
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

struct Elf {
  std::vector<uint8_t> bytes;
  template <class T>
  T at(size_t offset) const {
    T v{};
    if (offset + sizeof v <= bytes.size()) std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
  }
};

bool fail(const std::string& why) {
  std::fprintf(stderr, "mz_exe: %s\n", why.c_str());
  return false;
}

// The values of the symbols of the ELF file's symbol tables.
std::map<std::string, uint32_t> symbols_of(const Elf& e) {
  std::map<std::string, uint32_t> out;
  const uint32_t shoff = e.at<uint32_t>(0x20);
  const uint16_t shentsize = e.at<uint16_t>(0x2E);
  const uint16_t shnum = e.at<uint16_t>(0x30);
  for (uint16_t i = 0; i < shnum; ++i) {
    const size_t sh = shoff + size_t{i} * shentsize;
    if (e.at<uint32_t>(sh + 4) != 2) continue;  // SHT_SYMTAB
    const uint32_t offset = e.at<uint32_t>(sh + 0x10);
    const uint32_t size = e.at<uint32_t>(sh + 0x14);
    const uint32_t link = e.at<uint32_t>(sh + 0x18);
    const size_t strtab = e.at<uint32_t>(shoff + size_t{link} * shentsize + 0x10);
    for (uint32_t s = offset; s + 16 <= offset + size; s += 16) {
      const uint32_t name = e.at<uint32_t>(s);
      const size_t from = strtab + name;
      if (from >= e.bytes.size()) continue;
      const char* text = reinterpret_cast<const char*>(e.bytes.data() + from);
      out[std::string(text, strnlen(text, e.bytes.size() - from))] = e.at<uint32_t>(s + 4);
    }
  }
  return out;
}

bool make_exe(const Elf& e, std::vector<uint8_t>& exe) {
  if (e.bytes.size() < 52 || std::memcmp(e.bytes.data(),
                                         "\x7F"
                                         "ELF\x01\x01",
                                         6) != 0) {
    return fail("not a 32-bit little-endian ELF file");
  }
  const auto syms = symbols_of(e);
  for (const char* needed : {"_start", "__text_paras", "__load_end"}) {
    if (syms.count(needed) == 0) return fail(std::string("the symbol ") + needed + " is missing");
  }
  const uint32_t text_paras = syms.at("__text_paras");
  const uint32_t load_end = syms.at("__load_end");
  const uint32_t entry = syms.at("_start");
  if (text_paras > 0x1000 || load_end > text_paras * 16 + 0x10000 || entry >= text_paras * 16) {
    return fail("the code or the data is larger than a segment");
  }
  std::vector<uint8_t> image(load_end, 0);
  // Program headers: copy each PT_LOAD segment's file bytes to its load address.
  const uint32_t phoff = e.at<uint32_t>(0x1C);
  const uint16_t phentsize = e.at<uint16_t>(0x2A);
  const uint16_t phnum = e.at<uint16_t>(0x2C);
  for (uint16_t i = 0; i < phnum; ++i) {
    const size_t ph = phoff + size_t{i} * phentsize;
    if (e.at<uint32_t>(ph) != 1) continue;  // PT_LOAD
    const uint32_t offset = e.at<uint32_t>(ph + 4);
    const uint32_t paddr = e.at<uint32_t>(ph + 0x0C);
    const uint32_t filesz = e.at<uint32_t>(ph + 0x10);
    if (filesz == 0) continue;
    if (paddr + filesz > image.size() || offset + filesz > e.bytes.size()) {
      return fail("a loadable segment lies outside the load module");
    }
    std::memcpy(image.data() + paddr, e.bytes.data() + offset, filesz);
  }
  // The header: 32 bytes, two paragraphs, no relocations.
  constexpr uint32_t kHeaderBytes = 32;
  const uint32_t total = kHeaderBytes + load_end;
  const uint32_t data_image = load_end - text_paras * 16;
  const uint32_t extra_paras = (0x10000 - data_image + 15) / 16;
  const uint16_t header[14] = {
      0x5A4D,                         // "MZ"
      uint16_t(total % 512),          // bytes in the last page
      uint16_t((total + 511) / 512),  // pages
      0,                              // relocations
      kHeaderBytes / 16,              // header paragraphs
      uint16_t(extra_paras),          // minimum allocation: the rest of the data segment
      0xFFFF,                         // maximum allocation
      uint16_t(text_paras),           // SS, relative to the load module
      0xFFFE,                         // SP
      0,                              // checksum
      uint16_t(entry),                // IP
      0,                              // CS
      0x1C,                           // relocation table offset
      0,                              // overlay
  };
  exe.assign(kHeaderBytes, 0);
  std::memcpy(exe.data(), header, sizeof header);
  exe.insert(exe.end(), image.begin(), image.end());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mz_exe PROGRAM.elf OUT.EXE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return fail(std::string("cannot read ") + argv[1]) ? 0 : 1;
  Elf e;
  e.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::vector<uint8_t> exe;
  if (!make_exe(e, exe)) return 1;
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(exe.data()), std::streamsize(exe.size()));
  if (!out) return fail(std::string("cannot write ") + argv[2]) ? 0 : 1;
  return 0;
}
