// A small MS-DOS 3.30 for the simulated PC: INT 21h and its companions
// (INT 20h, the INT 22h/23h/24h vectors), the memory arena, PSPs, handles
// over a system file table, the current drive mapped onto a host directory,
// the console through the BIOS, and EXEC through a ProgramLauncher.
//
// The runner builds one Dos per machine, calls install(), then starts the
// first program with start_program(). A program that EXECs another goes
// through the launcher given to the constructor.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pc/dos/console_device.h"
#include "pc/dos/directory_search.h"
#include "pc/dos/drive.h"
#include "pc/dos/memory_arena.h"
#include "pc/dos/printer_device.h"
#include "pc/dos/program_launcher.h"
#include "pc/dos/system_file_table.h"
#include "sys/regs.h"

namespace pc {

class Machine;

class Dos {
 public:
  static constexpr char kDriveLetter = 'C';
  static constexpr uint8_t kMajorVersion = 3;
  static constexpr uint8_t kMinorVersion = 30;
  // DOS's own data (the device headers) lies below the arena.
  static constexpr uint16_t kDataSegment = 0x0060;
  static constexpr uint16_t kFirstMcb = 0x0070;
  static constexpr uint16_t kArenaEnd = 0xA000;

  // How a program ended, as function 4Dh reports it in AH.
  enum Termination : uint8_t { kNormal = 0, kCtrlC = 1, kCriticalError = 2, kResident = 3 };

  Dos(Machine& machine, std::filesystem::path drive_directory, ProgramLauncher& launcher);
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // Points INT 20h-24h, 28h and 2Fh at DOS, lays out the arena and creates
  // DOS's own PSP (the parent of the first program), whose handles 0-4 are
  // the standard devices CON, CON, CON, AUX and PRN.
  void install();

  // Every character written through CON, in code page 437.
  void set_console_mirror(std::function<void(uint8_t)> mirror);

  // An EXEC that failed: the name the program asked for, the file of the
  // drive directory it leads to (where it would be), and the DOS error.
  struct ExecFailure {
    std::string name;
    std::filesystem::path host;
    uint16_t error = 0;
  };
  void set_exec_failure_listener(std::function<void(const ExecFailure&)> listener) {
    exec_failure_listener_ = std::move(listener);
  }

  // Runs the first program as EXEC runs a child of DOS's own PSP, with an
  // environment built from `environment` ("NAME=value" strings) and
  // `dos_path` ("C:\NAME.EXT") after it; `host_path` is what `launcher`
  // knows the program by. Returns when the program has ended; dos_error is
  // 8, 10 or 11 when it could not start. Throws
  // std::invalid_argument for a command tail over 126 characters.
  LaunchResult start_program(ProgramLauncher& launcher, const std::string& host_path,
                             const std::string& dos_path, const std::string& command_tail,
                             const std::vector<std::string>& environment);

  uint16_t current_psp() const { return current_psp_; }
  // The file name of the program running now ("kel.BAB"); empty before the
  // first one starts and after it has ended.
  std::string running_program() const { return running_.empty() ? std::string() : running_.back(); }
  uint16_t root_psp() const { return root_psp_; }
  const dos::Drive& drive() const { return drive_; }
  dos::MemoryArena& arena() { return arena_; }
  int open_files() const { return files_.in_use(); }

 private:
  struct ProgramStart {
    std::string host_path;
    std::string dos_path;
    std::vector<uint8_t> environment_strings;
    std::vector<uint8_t> command_tail;  // the 128 bytes for PSP:80h
    std::vector<uint8_t> fcb1;          // drive, name and extension: 12 bytes
    std::vector<uint8_t> fcb2;
  };
  // The ending that function 4Ch (or INT 20h, or Ctrl+C) recorded for a PSP.
  struct Ending {
    bool recorded = false;
    uint16_t psp = 0;
    uint8_t code = 0;
    uint8_t type = kNormal;
  };

  // dos.cpp
  void int21(sys::Regs& f);
  void unknown_function(sys::Regs& f);
  static void fail(sys::Regs& f, uint16_t error);
  static void succeed(sys::Regs& f) { f.set_carry(false); }
  void install_device_headers();
  sys::FarPtr device_header(dos::Device device) const;

  // dos_character_io_calls.cpp
  uint8_t read_char(bool echo, bool check_break);
  void control_c();
  // DOS's check for Ctrl+C and Ctrl-Break at the start of a call: the
  // character I/O calls but 06h and 07h, and with BREAK ON every call but those
  // that end a program or only read or set the state.
  bool checks_break(uint8_t function) const;
  void check_break();
  void buffered_input(sys::Regs& f);
  void direct_console_io(sys::Regs& f);
  void input_status(sys::Regs& f);
  bool console_input(sys::Regs& f, uint8_t function);
  void flush_and_read(sys::Regs& f);
  void write_string(sys::Regs& f);

  // dos_file_calls.cpp
  int add_handle(dos::OpenFile file, uint16_t& error);
  dos::OpenFile* file_of(uint16_t handle);
  void open_standard_handles();
  void create_file(sys::Regs& f);
  void open_file(sys::Regs& f);
  void close_handle(sys::Regs& f);
  void read_handle(sys::Regs& f);
  void write_handle(sys::Regs& f);
  void delete_file(sys::Regs& f);
  void seek_handle(sys::Regs& f);
  void ioctl(sys::Regs& f);
  void duplicate_handle(sys::Regs& f);
  void force_duplicate_handle(sys::Regs& f);
  void find_first(sys::Regs& f);
  void find_next(sys::Regs& f);

  // dos_device_io.cpp
  uint32_t read_device(dos::OpenFile& file, sys::FarPtr to, uint16_t count);
  uint16_t write_device(dos::OpenFile& file, sys::FarPtr from, uint16_t count, uint16_t& written);
  uint8_t critical_error(dos::Device device, uint8_t error_code);

  // dos_memory_calls.cpp
  void allocate_memory(sys::Regs& f);
  void free_memory(sys::Regs& f);
  void resize_memory(sys::Regs& f);

  // dos_process.cpp
  void exec(sys::Regs& f);
  LaunchResult launch(ProgramLauncher& launcher, const ProgramStart& start);
  void end_child(uint16_t child, uint16_t parent);
  void close_all_handles(uint16_t psp);
  [[noreturn]] void terminate(uint8_t code, Termination type);
  void return_code(sys::Regs& f);

  Machine& machine_;
  ProgramLauncher& launcher_;
  dos::Drive drive_;
  dos::MemoryArena arena_;
  dos::SystemFileTable files_;
  dos::ConsoleDevice console_;
  dos::PrinterDevice printer_;
  dos::DirectorySearch search_;

  uint16_t root_psp_ = 0;
  uint16_t current_psp_ = 0;
  sys::FarPtr dta_;
  sys::FarPtr terminate_address_;
  // Function 33h's flag, BREAK: off, DOS checks for Ctrl+C and Ctrl-Break at
  // the character I/O calls and the cooked console device only; on, at every call.
  bool break_checking_ = false;
  Ending ending_;
  uint8_t last_code_ = 0;
  uint8_t last_termination_ = kNormal;
  // What a CON read has not yet handed over.
  std::string console_line_;
  // The registers of the INT 21h call in progress, for INT 23h and INT 24h.
  sys::Regs break_regs_;
  std::function<void(const ExecFailure&)> exec_failure_listener_;
  std::vector<std::string> running_;  // the programs started and not ended, the last one running
  // The vectors install() set, and the routines they lead to.
  std::vector<std::pair<uint8_t, sys::FarPtr>> installed_;
};

}  // namespace pc
