/*
 * Saves the adapter's state from a callback that the constructor gives to the keyboard BIOS. The
 * callback holds this object's address, so the object must stay in place while it can be called.
 */
#include "front/runner/video_dumper.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "pc/bios/keyboard_bios.h"
#include "pc/video/video_dump.h"

namespace front {

VideoDumper::VideoDumper(pc::Machine& machine, std::filesystem::path directory,
                         std::ostream& errors)
    : machine_(machine), directory_(std::move(directory)), errors_(errors) {
  machine_.keyboard_bios().set_read_observer([this] { dump(); });
}

void VideoDumper::dump() {
  char name[16];
  // After VM999.BIN the number returns to 000 and the oldest dump is overwritten.
  std::snprintf(name, sizeof name, "VM%03d.BIN", count_++ % 1000);
  const std::vector<uint8_t> bytes = pc::video_dump(machine_);
  std::ofstream out(directory_ / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out)
    errors_ << "kel_em: KEL_EM_VIDEO_DUMP: " << (directory_ / name).string()
            << " cannot be written\n";
}

}  // namespace front
