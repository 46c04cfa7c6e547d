#include "front/runner/video_dumper.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "front/i18n/tr.h"
#include "pc/bios/keyboard_bios.h"
#include "pc/video/video_dump.h"

namespace front {

VideoDumper::VideoDumper(pc::Machine& machine, std::filesystem::path directory)
    : machine_(machine), directory_(std::move(directory)) {
  machine_.keyboard_bios().set_read_observer([this] { dump(); });
}

void VideoDumper::dump() {
  char name[16];
  std::snprintf(name, sizeof name, "VM%03d.BIN", count_++ % 1000);
  const std::vector<uint8_t> bytes = pc::video_dump(machine_);
  std::ofstream out(directory_ / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Lost output, as a printer's file or the sound log is: the run's status
  // says so. Once: the dumps that follow fail alike.
  if (!out && !failed_) {
    failed_ = true;
    machine_.log().write_lost_output(
        tr("KEL_EM_VIDEO_DUMP: %s cannot be written", directory_ / name));
  }
}

}  // namespace front
