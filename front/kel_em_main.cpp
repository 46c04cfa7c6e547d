// kel_em: boots the simulated PC on the settings of the environment and shows
// its start-up text screen. Headless, the screen's text goes to standard
// output; KEL_EM_SCREENSHOT names a PNG file for its picture.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "front/png/png_writer.h"
#include "front/runner/machine_settings.h"
#include "front/runner/screen_text.h"
#include "pc/machine.h"
#include "pc/video/video_adapter.h"

namespace {

void teletype(pc::Machine& m, const std::string& text) {
  for (const char c : text) {
    sys::Regs r;
    r.ah() = 0x0E;
    r.al() = uint8_t(c);
    m.int86(0x10, r);
  }
}

const char* adapter_title(pc::AdapterKind kind) {
  switch (kind) {
    case pc::AdapterKind::kCga: return "Color Graphics Adapter";
    case pc::AdapterKind::kEga: return "Enhanced Graphics Adapter";
    case pc::AdapterKind::kVga: return "Video Graphics Array";
    case pc::AdapterKind::kHercules: return "Hercules Graphics Card";
  }
  return "?";
}

}  // namespace

int main() {
  std::string error;
  const auto config = front::read_machine_settings(std::getenv, &error);
  if (!config) {
    std::fprintf(stderr, "kel_em: %s\n", error.c_str());
    return 2;
  }
  pc::Machine machine(*config);
  teletype(machine, std::string("kel_em simulated IBM PC\r\n") + adapter_title(config->adapter) +
                        "\r\n640K conventional memory\r\n\r\n");
  std::fputs(front::screen_text(machine).c_str(), stdout);

  if (const char* shot = std::getenv("KEL_EM_SCREENSHOT"); shot != nullptr && *shot != '\0') {
    pc::Picture picture;
    machine.video().render(picture);
    if (!front::write_png(picture, shot, &error)) {
      std::fprintf(stderr, "kel_em: %s\n", error.c_str());
      return 2;
    }
  }
  return 0;
}
