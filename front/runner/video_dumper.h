// KEL_EM_VIDEO_DUMP: before every key read of a program (INT 16h function 00h
// or 10h), the display adapter's memory and palette (pc/video/video_dump.h)
// go into the next file VM000.BIN, VM001.BIN, ... of a directory, as the DOS
// test tool VDUMP writes them on a real PC. A dump that cannot be written is
// lost output (the machine's log says it once; the run's status shows it).
#pragma once

#include <filesystem>

#include "pc/machine.h"

namespace front {

class VideoDumper {
 public:
  VideoDumper(pc::Machine& machine, std::filesystem::path directory);

 private:
  void dump();

  pc::Machine& machine_;
  std::filesystem::path directory_;
  int count_ = 0;
  bool failed_ = false;
};

}  // namespace front
