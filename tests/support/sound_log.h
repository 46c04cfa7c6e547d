// The sound log of a kel_em run (KEL_EM_SOUND_LOG): a line for each change
// of the speaker, the time in milliseconds on the machine's clock and the
// frequency in hertz, 0 for silence.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "pc/devices/speaker.h"

namespace test_support {

struct LoggedSound {
  double ms;    // when the speaker changed; in notes_heard, how long it sounded
  unsigned hz;  // 0: silent
};

inline std::vector<LoggedSound> read_sound_log(const std::string& text) {
  std::vector<LoggedSound> events;
  std::istringstream in(text);
  LoggedSound e{};
  while (in >> e.ms >> e.hz) events.push_back(e);
  return events;
}

// The notes heard, each with how long it sounded.
inline std::vector<LoggedSound> notes_heard(const std::string& text) {
  const std::vector<LoggedSound> events = read_sound_log(text);
  std::vector<LoggedSound> notes;
  for (size_t i = 0; i + 1 < events.size(); ++i) {
    if (events[i].hz != 0) notes.push_back({events[i + 1].ms - events[i].ms, events[i].hz});
  }
  return notes;
}

// What the speaker sounds for a note of `hz`: the PIT's 1193182 Hz over the
// divisor that the host computes as 1193181 / hz.
inline unsigned heard(unsigned hz) {
  return pc::Speaker::kTimerHz / (1193181u / hz);
}

}  // namespace test_support
