/*
 * Turns input events into timed script lines. One key press is held back in pending_ until the
 * next events show whether a plain key line will do or the key must be written as held. The other
 * events flush that press first, then let wait_to write the machine time passed, then add their
 * own line, so the lines stay in time order. The open stream is itself the recording flag: events
 * before start or after stop are dropped.
 */
#include "front/runner/script_recorder.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "front/i18n/tr.h"
#include "front/runner/script.h"
#include "pc/core/bios_data_area.h"
#include "pc/input/key_codes.h"
#include "pc/video/cp437.h"

namespace front {

namespace {

// The UTF-8 text of a code page 437 character.
std::string utf8_of(uint8_t cp437) {
  // Three bytes are the most needed, as the characters of code page 437 lie below U+10000. For
  // example é, U+00E9, takes the middle branch and gives C3 A9.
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
  pending_.reset();
  held_.clear();
  // No position yet, so the first mouse report is written even when it is at 0, 0.
  mouse_x_ = mouse_y_ = -1;
  out_ << "# kel_em's recording of the window's keys and mouse: replay it with\n"
          "# KEL_EM_SCRIPT. Waits are machine time from the machine's start.\n";
  return true;
}

bool ScriptRecorder::stop(std::string* error) {
  if (!out_.is_open()) return true;
  // A key still down when the recording ends is written as held.
  flush_press();
  held_.clear();
  out_.flush();
  // The flush brings out a write error still waiting in the buffer; an earlier one has stayed in
  // the stream's state.
  const bool written = bool(out_);
  out_.close();
  if (!written) *error = tr("%s could not be written whole", file_);
  return written;
}

void ScriptRecorder::wait_to(int64_t now_ns) {
  // A time at or before the last one writes no wait and leaves last_ns_ alone, so the script's
  // clock never runs back. From 1'500'000'000 to 3'750'000'000 the line is "wait 2.250000000".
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
  const std::string name = script_key(key, shifts);
  if (name.empty()) {
    flush_press();
    wait_to(now_ns);
    char text[64];
    std::snprintf(text, sizeof text, "# a key the script has no name for: %04Xh\n", key);
    out_ << text;
    return;
  }
  // Pressed again while held: the keyboard's repeat.
  if (pending_ && pending_->key == key) flush_press();
  // A repeated press that was still pending has just moved into held_, so this loop finds it and
  // writes the second down line at the repeat's own time.
  for (const auto& held : held_) {
    if (held.first == key) {
      wait_to(now_ns);
      out_ << "down " << name << "\n";
      return;
    }
  }
  flush_press();
  pending_ = Press{now_ns, key, name};
}

void ScriptRecorder::release(int64_t now_ns, uint16_t key) {
  if (!recording()) return;
  if (pending_ && pending_->key == key) {
    // The line carries the time of the press. The time until the release is not lost: last_ns_
    // stays at the press, so the next wait includes it.
    wait_to(pending_->at_ns);
    out_ << "key " << pending_->name << "\n";
    pending_.reset();
    return;
  }
  const auto is_key = [key](const std::pair<uint16_t, std::string>& h) { return h.first == key; };
  if (std::find_if(held_.begin(), held_.end(), is_key) == held_.end()) return;
  // Another key pressed since goes before this release.
  flush_press();
  // Searched again because flush_press may have added to held_, which can move its elements and
  // leave an earlier iterator dangling.
  const auto held = std::find_if(held_.begin(), held_.end(), is_key);
  wait_to(now_ns);
  out_ << "up " << held->second << "\n";
  held_.erase(held);
}

void ScriptRecorder::flush_press() {
  if (!pending_) return;
  wait_to(pending_->at_ns);
  out_ << "down " << pending_->name << "\n";
  held_.emplace_back(pending_->key, script_key(pending_->key, 0));
  pending_.reset();
}

void ScriptRecorder::character(int64_t now_ns, uint8_t cp437, uint16_t key, uint8_t shifts) {
  if (!recording()) return;
  // The character of a US keyboard's key with these shifts: a key line
  // gives it back, held as it was held.
  constexpr uint8_t kShift = pc::bda::kLeftShiftDown | pc::bda::kRightShiftDown;
  if (key != 0 && cp437 >= ' ' && cp437 < 0x7F) {
    const std::optional<ScriptCommand> as_key = parse_key(std::string(1, char(cp437)));
    // Either Shift key will do, but Ctrl, Alt or another bit in `shifts` leads to the type line.
    if (as_key && as_key->key == key && (as_key->shifts != 0) == ((shifts & kShift) != 0) &&
        (shifts & ~kShift) == 0) {
      this->key(now_ns, key, shifts);
      return;
    }
  }
  flush_press();
  wait_to(now_ns);
  // A blank at the end of a line would not survive every editor.
  if (cp437 == ' ') {
    out_ << "key Space\n";
  } else {
    out_ << "type " << utf8_of(cp437) << "\n";
  }
}

void ScriptRecorder::mouse(int64_t now_ns, int x, int y) {
  // An unmoved mouse returns before the flush, so it does not split a press and its release into
  // down and up lines.
  if (!recording() || (x == mouse_x_ && y == mouse_y_)) return;
  flush_press();
  wait_to(now_ns);
  mouse_x_ = x;
  mouse_y_ = y;
  out_ << "mouse " << x << " " << y << "\n";
}

void ScriptRecorder::button(int64_t now_ns, int button, bool pressed) {
  if (!recording()) return;
  flush_press();
  wait_to(now_ns);
  out_ << (pressed ? "press " : "release ") << (button == 0 ? "left" : "right") << "\n";
}

void ScriptRecorder::shot(int64_t now_ns, const std::string& name) {
  if (!recording()) return;
  flush_press();
  wait_to(now_ns);
  // A name such as shots/a.png becomes shots/a-replay.png.
  const std::filesystem::path p(name);
  out_ << "shot "
       << (p.parent_path() / (p.stem().string() + "-replay" + p.extension().string())).string()
       << "\n";
}

}  // namespace front
