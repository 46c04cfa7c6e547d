// The cases of the MO5 note rule (services 22 and 24): a note code, the
// octave value, the tempo and the note length, the frequency the table
// gives and how long the note lasts. The services' own test plays them in
// the host's process; kelcall plays the octave rule's edge cases, a rest and
// the shortest note through a whole run of kel_em.
#pragma once

#include <cstdint>
#include <vector>

namespace test_support {

inline constexpr uint16_t kNoPitch = 0;

// Which tests play a note.
enum NoteTests : uint8_t { kInProcess = 1, kThroughKelcall = 2, kBoth = 3 };

struct Note {
  const char* name;
  uint8_t code;
  uint16_t octave, tempo, length;
  uint16_t hz;  // the table's frequency, or kNoPitch for silence
  double ms;
  NoteTests tests;
};

inline constexpr Note kNotes[] = {
    // Tempo 5 and length 24, the client's settings: 250 ms.
    {"a_octave_4", ':', 4, 5, 24, 440, 250, kBoth},
    {"a_octave_8", ':', 8, 5, 24, 220, 250, kBoth},
    {"a_octave_1", ':', 1, 5, 24, 1760, 250, kBoth},
    {"c_octave_16", '1', 16, 5, 24, 65, 250, kBoth},
    {"b_octave_1", '<', 1, 5, 24, 1976, 250, kBoth},
    {"e_octave_4", '5', 4, 5, 24, 330, 250, kInProcess},
    // Between powers of two the highest bit counts.
    {"a_octave_3_as_2", ':', 3, 5, 24, 880, 250, kBoth},
    {"a_octave_5_as_4", ':', 5, 5, 24, 440, 250, kInProcess},
    {"a_octave_6_as_4", ':', 6, 5, 24, 440, 250, kThroughKelcall},
    {"a_octave_7_as_4", ':', 7, 5, 24, 440, 250, kInProcess},
    {"a_octave_9_as_8", ':', 9, 5, 24, 220, 250, kInProcess},
    {"a_octave_12_as_8", ':', 12, 5, 24, 220, 250, kThroughKelcall},
    {"a_octave_15_as_8", ':', 15, 5, 24, 220, 250, kInProcess},
    {"a_octave_17_as_16", ':', 17, 5, 24, 110, 250, kInProcess},
    {"a_octave_31_as_16", ':', 31, 5, 24, 110, 250, kBoth},
    {"rest", '0', 4, 5, 24, kNoPitch, 250, kBoth},
    // Before the client sets them the parameters are 0: started and
    // stopped at once, at the pitch of octave value 1.
    {"parameters_all_0", ':', 0, 0, 0, 1760, 0, kInProcess},
    {"tempo_1_length_1", ':', 4, 1, 1, 440, 2, kBoth},
    {"integer_quotient", ':', 4, 3, 7, 440, 43, kInProcess},  // 1050 / 24 = 43.75
    // Outside the table: a rest of the note's duration.
    {"code_before_c", '/', 4, 5, 24, kNoPitch, 250, kInProcess},
    {"code_after_b", '=', 4, 5, 24, kNoPitch, 250, kInProcess},
    {"code_0x00", 0x00, 1, 5, 24, kNoPitch, 250, kInProcess},
    {"octave_32", ':', 32, 5, 24, kNoPitch, 250, kBoth},
    {"octave_negative", ':', 0x8000, 5, 24, kNoPitch, 250, kInProcess},
    {"octave_ffff", '1', 0xFFFF, 5, 24, kNoPitch, 250, kInProcess},
    // Durations are limited to 65535 ms.
    {"longest_exact", ':', 4, 31457, 1, 440, 65535, kInProcess},
    {"longer_limited", ':', 4, 200, 200, 440, 65535, kInProcess},
    {"largest_limited", '0', 4, 0xFFFF, 0xFFFF, kNoPitch, 65535, kInProcess},
};

// The notes that `test` plays, in the table's order.
inline std::vector<Note> notes_for(NoteTests test) {
  std::vector<Note> notes;
  for (const Note& n : kNotes) {
    if ((n.tests & test) != 0) notes.push_back(n);
  }
  return notes;
}

}  // namespace test_support
