#include "front/runner/script_recorder.h"

#include <cinttypes>
#include <cstdio>

#include "front/i18n/tr.h"
#include "front/runner/script.h"
#include "pc/input/key_codes.h"
#include "pc/video/cp437.h"

namespace front {

namespace {

// The UTF-8 text of a code page 437 character.
std::string utf8_of(uint8_t cp437) {
  const char32_t c = pc::cp437::to_unicode(cp437);
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

}  // namespace

bool ScriptRecorder::start(const std::filesystem::path& file, std::string* error) {
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    *error = tr("%s cannot be written", file);
    out_.close();
    return false;
  }
  file_ = file;
  last_ns_ = 0;
  mouse_x_ = mouse_y_ = -1;
  out_ << "# kel_em's recording of the window's keys and mouse: replay it with\n"
          "# KEL_EM_SCRIPT. Waits are machine time from the machine's start.\n";
  return true;
}

bool ScriptRecorder::stop(std::string* error) {
  if (!out_.is_open()) return true;
  out_.flush();
  const bool written = bool(out_);
  out_.close();
  if (!written) *error = tr("%s could not be written whole", file_);
  return written;
}

void ScriptRecorder::wait_to(int64_t now_ns) {
  if (now_ns <= last_ns_) return;
  const int64_t d = now_ns - last_ns_;
  char line[48];
  // Whole nanoseconds, which the script's reader gives back exactly.
  std::snprintf(line, sizeof line, "wait %" PRId64 ".%09" PRId64 "\n", d / 1'000'000'000,
                d % 1'000'000'000);
  out_ << line;
  last_ns_ = now_ns;
}

void ScriptRecorder::key(int64_t now_ns, uint16_t key, uint8_t shifts) {
  if (!recording()) return;
  wait_to(now_ns);
  const std::string name = script_key(key, shifts);
  if (name.empty()) {
    char text[64];
    std::snprintf(text, sizeof text, "# a key the script has no name for: %04Xh\n", key);
    out_ << text;
    return;
  }
  out_ << "key " << name << "\n";
}

void ScriptRecorder::character(int64_t now_ns, uint8_t cp437) {
  if (!recording()) return;
  wait_to(now_ns);
  // A blank at the end of a line would not survive every editor.
  if (cp437 == ' ') {
    out_ << "key Space\n";
  } else {
    out_ << "type " << utf8_of(cp437) << "\n";
  }
}

void ScriptRecorder::mouse(int64_t now_ns, int x, int y) {
  if (!recording() || (x == mouse_x_ && y == mouse_y_)) return;
  wait_to(now_ns);
  mouse_x_ = x;
  mouse_y_ = y;
  out_ << "mouse " << x << " " << y << "\n";
}

void ScriptRecorder::button(int64_t now_ns, int button, bool pressed) {
  if (!recording()) return;
  wait_to(now_ns);
  out_ << (pressed ? "press " : "release ") << (button == 0 ? "left" : "right") << "\n";
}

void ScriptRecorder::shot(int64_t now_ns, const std::string& name) {
  if (!recording()) return;
  wait_to(now_ns);
  const std::filesystem::path p(name);
  out_ << "shot "
       << (p.parent_path() / (p.stem().string() + "-replay" + p.extension().string())).string()
       << "\n";
}

}  // namespace front
