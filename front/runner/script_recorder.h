// Writes what a person does at the window as an input script (script.h):
// each key, typed character, mouse move and button, and each screenshot,
// after a wait of the machine time since the one before, counted from the
// machine's start. KEL_EM_SCRIPT plays it back on the virtual clock, where
// each event comes at the machine time it came at, and so to the same
// pictures; a recorded screenshot becomes a shot of its own file name with
// -replay before the extension, so the replay leaves the original alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace front {

class ScriptRecorder {
 public:
  // Starts writing into `file` (created anew); false, and *error says why,
  // when it cannot be written.
  bool start(const std::filesystem::path& file, std::string* error);
  // Ends the file; false when something of it could not be written.
  bool stop(std::string* error);
  bool recording() const { return out_.is_open(); }
  const std::filesystem::path& file() const { return file_; }

  // A key (make code) pressed with the shift bits of 0040:0017.
  void key(int64_t now_ns, uint16_t key, uint8_t shifts);
  // A code page 437 character typed through the desktop's layout.
  void character(int64_t now_ns, uint8_t cp437);
  // The mouse moved to (x, y) in the driver's coordinates.
  void mouse(int64_t now_ns, int x, int y);
  void button(int64_t now_ns, int button, bool pressed);
  // A screenshot written as `name`.
  void shot(int64_t now_ns, const std::string& name);

 private:
  void wait_to(int64_t now_ns);

  std::ofstream out_;
  std::filesystem::path file_;
  int64_t last_ns_ = 0;
  int mouse_x_ = -1;
  int mouse_y_ = -1;
};

}  // namespace front
