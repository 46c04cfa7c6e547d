// How DOS runs a program file that EXEC has found: the part of EXEC that
// depends on what a program is on this machine (a native executable started
// as a child process linked to the machine, or a program of the machine's
// own process).
#pragma once

#include <cstdint>
#include <string>

namespace pc {

struct LaunchResult {
  // 0 when the program ran, else the DOS error EXEC returns: 8 not enough
  // memory (the program needs more than its block), 11 not a program file.
  uint16_t dos_error = 0;
  uint8_t return_code = 0;
  // How it ended, as function 4Dh reports it in AH: 0 normally, 1 by Ctrl+C,
  // 2 by a critical error, 3 resident. A program that dies or breaks the link
  // ends as a normal termination with return code FFh.
  uint8_t termination = 0;
};

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;

  // Whether the file at host_path is a program this machine can run.
  virtual bool is_program(const std::string& host_path) = 0;

  // Runs the program in its memory block, whose PSP DOS has filled; the
  // block holds block_paragraphs paragraphs from the PSP on. Returns when the
  // program has ended, however it ended.
  virtual LaunchResult run(const std::string& host_path, uint16_t psp_segment,
                           uint16_t block_paragraphs) = 0;
};

}  // namespace pc
