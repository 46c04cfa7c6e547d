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
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

  // A key (make code) pressed with the shift bits of 0040:0017, or pressed
  // again while held (the keyboard's repeat). A press let go before anything
  // else happens is written as a key line; one that repeats or outlasts
  // another event as down lines and an up line at its release, so that the
  // replay holds it as the person did (a program may tell a held key from
  // one pressed again).
  void key(int64_t now_ns, uint16_t key, uint8_t shifts);
  // `key` let go.
  void release(int64_t now_ns, uint16_t key);
  // A code page 437 character typed through the desktop's layout by `key`
  // with `shifts`: as that key when a US keyboard's key gives the character
  // so, else as a type line.
  void character(int64_t now_ns, uint8_t cp437, uint16_t key = 0, uint8_t shifts = 0);
  // The mouse moved to (x, y) in the driver's coordinates.
  void mouse(int64_t now_ns, int x, int y);
  void button(int64_t now_ns, int button, bool pressed);
  // A screenshot written as `name`.
  void shot(int64_t now_ns, const std::string& name);

 private:
  void wait_to(int64_t now_ns);
  // A press not yet written goes out as a down line: something else came
  // before its release.
  void flush_press();

  std::ofstream out_;
  // The last press, not yet written: when it came, its key and its name.
  struct Press {
    int64_t at_ns;
    uint16_t key;
    std::string name;
  };
  std::optional<Press> pending_;
  // Keys written as down lines and not let go: each key and its name
  // without modifiers, for its up line.
  std::vector<std::pair<uint16_t, std::string>> held_;
  std::filesystem::path file_;
  int64_t last_ns_ = 0;
  int mouse_x_ = -1;
  int mouse_y_ = -1;
};

}  // namespace front
