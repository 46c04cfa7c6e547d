// The window's recording as a script: a key let go before anything else
// happens is a key line; one held (repeated, or outlasting another event)
// is down lines and an up line, so that the replay holds it as it was held.
#include "front/runner/script_recorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "front/runner/script.h"
#include "pc/core/bios_data_area.h"
#include "pc/input/key_codes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace key = pc::key;

struct Event {
  enum Kind { kKey, kRelease, kCharacter, kMouse } kind;
  int64_t ms;
  uint16_t key = 0;
  uint8_t shifts = 0;
  uint8_t cp437 = 0;
};

struct Case {
  const char* name;
  std::vector<Event> events;
  std::vector<std::string> lines;  // the script's lines but its comments and waits
};

std::vector<std::string> commands_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line.rfind("wait ", 0) == 0) continue;
    lines.push_back(line);
  }
  return lines;
}

TEST(ScriptRecorder, WritesAHeldKeyAsHeldAndATapAsAKey) {
  constexpr uint8_t kShift = pc::bda::kLeftShiftDown;
  const Case cases[] = {
      {"a tap", {{Event::kKey, 10, key::kDown}, {Event::kRelease, 90, key::kDown}}, {"key Down"}},
      {"a key held with repeats",
       {{Event::kKey, 10, key::kBackspace},
        {Event::kKey, 510, key::kBackspace},
        {Event::kKey, 543, key::kBackspace},
        {Event::kRelease, 560, key::kBackspace}},
       {"down Backspace", "down Backspace", "down Backspace", "up Backspace"}},
      {"a key held over a move of the mouse",
       {{Event::kKey, 10, key::kRight}, {Event::kMouse, 20}, {Event::kRelease, 30, key::kRight}},
       {"down Right", "mouse 5 6", "up Right"}},
      {"a letter typed as its key",
       {{Event::kCharacter, 10, key::kQ, 0, 'q'}, {Event::kRelease, 40, key::kQ}},
       {"key q"}},
      {"a letter held",
       {{Event::kCharacter, 10, key::kQ, 0, 'q'},
        {Event::kCharacter, 510, key::kQ, 0, 'q'},
        {Event::kRelease, 600, key::kQ}},
       {"down q", "down q", "up q"}},
      {"a capital with Shift",
       {{Event::kCharacter, 10, key::kQ, kShift, 'Q'}, {Event::kRelease, 40, key::kQ}},
       {"key Shift+q"}},
      // The desktop's layout gave another character than a US keyboard's key
      // would: only the character can say it.
      {"a layout's letter",
       {{Event::kCharacter, 10, key::kQ, 0, 'a'}, {Event::kRelease, 40, key::kQ}},
       {"type a"}},
      {"an accented letter",
       {{Event::kCharacter, 10, key::k2, 0, 0x82}, {Event::kRelease, 40, key::k2}},
       {"type \xC3\xA9"}},
      {"two keys held across each other",
       {{Event::kKey, 10, key::kLeft},
        {Event::kKey, 20, key::kRight},
        {Event::kRelease, 30, key::kLeft},
        {Event::kRelease, 40, key::kRight}},
       {"down Left", "down Right", "up Left", "up Right"}},
      {"a key still down at the end", {{Event::kKey, 10, key::kUp}}, {"down Up"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir("script_recorder_test");
    front::ScriptRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.start(dir.path() / "rec.txt", &error)) << error;
    for (const Event& e : c.events) {
      const int64_t ns = e.ms * 1'000'000;
      switch (e.kind) {
        case Event::kKey:
          recorder.key(ns, e.key, e.shifts);
          break;
        case Event::kRelease:
          recorder.release(ns, e.key);
          break;
        case Event::kCharacter:
          recorder.character(ns, e.cp437, e.key, e.shifts);
          break;
        case Event::kMouse:
          recorder.mouse(ns, 5, 6);
          break;
      }
    }
    ASSERT_TRUE(recorder.stop(&error)) << error;
    const std::string text = test_support::read_file(dir.path() / "rec.txt");
    EXPECT_EQ(commands_of(text), c.lines) << text;
    // What is written is a script that replays.
    EXPECT_TRUE(front::parse_script(text, &error).has_value()) << error << "\n" << text;
  }
}

}  // namespace
