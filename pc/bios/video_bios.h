// The video BIOS: INT 10h on the machine's adapter.
#pragma once

#include "sys/regs.h"

namespace pc {

class Machine;
class VideoAdapter;

class VideoBios {
 public:
  VideoBios(Machine& machine, VideoAdapter& adapter);
  // Points INT 10h at the BIOS and sets the start-up mode: 7 on Hercules,
  // 3 on the others.
  void install();

 private:
  void video_service(sys::Regs& frame);

  Machine& machine_;
  VideoAdapter& adapter_;
};

}  // namespace pc
