// What the DOS tests share: a temporary drive directory, a launcher that runs
// programs written as test functions inside the machine, and a machine with
// DOS installed and a scratch block of memory for the test's own data.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"
#include "sys/regs.h"
#include "tests/support/temp_dir.h"

namespace dos_test {

using sys::FarPtr;
using sys::Regs;

// Runs the program registered under a host file's name as a function of the
// machine's own process, its far data after the PSP.
class FakeLauncher : public pc::ProgramLauncher {
 public:
  explicit FakeLauncher(pc::Machine& m) : runtime_(m) {}

  void add(const std::string& file_name, std::function<int()> body) {
    programs_[file_name] = std::move(body);
  }

  bool is_program(const std::string& host_path) override {
    return programs_.count(std::filesystem::path(host_path).filename().string()) != 0;
  }

  pc::LaunchResult run(const std::string& host_path, uint16_t psp_segment,
                       uint16_t block_paragraphs) override {
    ++runs;
    last_psp = psp_segment;
    last_paragraphs = block_paragraphs;
    if (refuse_with != 0) return {refuse_with};
    const std::string name = std::filesystem::path(host_path).filename().string();
    const pc::ProgramResult r =
        runtime_.run_function(name, programs_.at(name), psp_segment, uint16_t(psp_segment + 16));
    return {0, uint8_t(r.code), 0};
  }

  uint16_t refuse_with = 0;  // a DOS error run() gives instead of running
  int runs = 0;
  uint16_t last_psp = 0;
  uint16_t last_paragraphs = 0;

 private:
  pc::ProgramRuntime runtime_;
  std::map<std::string, std::function<int()>> programs_;
};

class DosTest : public ::testing::Test {
 protected:
  static constexpr uint16_t kScratchParagraphs = 0x100;

  DosTest() : launcher(m), dos(m, dir.path(), launcher) {}

  void SetUp() override {
    dos.install();
    Regs r;
    r.ah() = 0x48;
    r.bx = kScratchParagraphs;
    m.int86(0x21, r);
    ASSERT_FALSE(r.carry());
    scratch = r.ax;
  }

  // INT 21h with the registers given, AH set to `function`.
  Regs call(uint8_t function, Regs r = {}) {
    r.ah() = function;
    m.int86(0x21, r);
    return r;
  }

  // An ASCIIZ string in the scratch block, at `offset`.
  FarPtr put_string(const std::string& text, uint16_t offset = 0) {
    uint8_t* at = m.memory().bytes() + FarPtr{offset, scratch}.linear();
    std::memcpy(at, text.data(), text.size());
    at[text.size()] = 0;
    return FarPtr{offset, scratch};
  }
  void put_bytes(FarPtr at, const std::vector<uint8_t>& bytes) {
    std::memcpy(m.memory().bytes() + at.linear(), bytes.data(), bytes.size());
  }
  std::string get_string(FarPtr at, size_t n) {
    return std::string(reinterpret_cast<const char*>(m.memory().bytes() + at.linear()), n);
  }

  // Functions taking DS:DX.
  Regs call_with_name(uint8_t function, const std::string& name, Regs r = {}) {
    const FarPtr at = put_string(name, 0xF00);
    r.ds = at.seg;
    r.dx = at.off;
    return call(function, r);
  }
  Regs open(const std::string& name, uint8_t mode = 2) {
    Regs r;
    r.al() = mode;
    return call_with_name(0x3D, name, r);
  }
  Regs create(const std::string& name, uint16_t attributes = 0) {
    Regs r;
    r.cx = attributes;
    return call_with_name(0x3C, name, r);
  }
  Regs close(uint16_t handle) {
    Regs r;
    r.bx = handle;
    return call(0x3E, r);
  }
  Regs write(uint16_t handle, const std::string& data) {
    const FarPtr at = put_string(data, 0x400);
    Regs r;
    r.bx = handle;
    r.cx = uint16_t(data.size());
    r.ds = at.seg;
    r.dx = at.off;
    return call(0x40, r);
  }
  // Reads up to `count` bytes; the bytes read come back in `out`.
  Regs read(uint16_t handle, uint16_t count, std::string& out) {
    Regs r;
    r.bx = handle;
    r.cx = count;
    r.ds = scratch;
    r.dx = 0x800;
    r = call(0x3F, r);
    out = r.carry() ? "" : get_string(FarPtr{0x800, scratch}, r.ax);
    return r;
  }

  test_support::TempDir dir;
  pc::Machine m;
  FakeLauncher launcher;
  pc::Dos dos;
  uint16_t scratch = 0;
};

}  // namespace dos_test
