// mo5type: prints the file named by the environment variable MO5TYPE_FILE,
// unchanged, as MO5 text on kel_em's emulated screen, waits for a key, and
// ends. Run by kel_em as its client (the file kel.BAB).
#pragma once

#include "sys/program.h"

namespace mo5type {

// Return codes.
enum Status : int {
  kShown = 0,
  kNoFileNamed = 1,    // MO5TYPE_FILE is not set, or too long for a DOS name
  kFileNotRead = 2,    // DOS could not open or read the file
  kFileTooLong = 3,    // larger than kTextCapacity
  kNoTextChannel = 4,  // DOS refused to create "nul"
};

extern const sys::ProgramInfo kMo5Type;

}  // namespace mo5type
