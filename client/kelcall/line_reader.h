// The lines of kelcall's input file, read from DOS a chunk at a time.
#pragma once

#include <cstdint>

#include "client/kelcall/kelcall_data.h"

namespace kelcall {

struct LineReader {
  uint16_t handle = 0;
  uint16_t next = 0;    // in the chunk
  uint16_t filled = 0;  // bytes of the chunk that the last read gave
  bool at_end = false;
};

enum class LineRead : uint8_t { kLine, kEnd, kTooLong, kUnreadable };

// The next line into the far data's `line`, its line end (LF or CR LF) left
// out; a last line may have none.
LineRead read_line(KelcallData& d, LineReader& reader, uint16_t& length);

}  // namespace kelcall
